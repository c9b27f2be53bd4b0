#!/usr/bin/env node
// Cost of reading formulas: nanoseconds per character of tokenize, of
// tokenize + parse, and of the reference rewriting (shiftFormula), over a set
// of typical formulas (the best of several runs). The engine's modules are
// imported into Node itself, not run in a vm context, which would measure the
// sandbox instead. A benchmark: it never fails.
//   node bench/parse.js
'use strict';

const TOURS = 4000;
const CHAUFFE = 2000;
// The best of several runs: the figure is the code's cost, not the machine's other load.
const ESSAIS = 7;

const FORMULES = [
  'SOMME(B2:B9)',
  'B2*C2',
  'SI(D2>1000;"Élevé";"Normal")',
  'TOTAL_VENTES*(1+TAUX_TAXES)',
  'MOYENNE(Ventes!E2:E9)/NB(Ventes!E2:E9)',
  'VPM(B3/12;B4*12;-B2)',
  "SOMME.SI('Ventes 2024'!$A$2:$A$100;\"Mobilier\";'Ventes 2024'!$E$2:$E$100)",
  'RECHERCHEV(A2;Produits!$A$2:$C$50;3;FAUX)',
  'SIERREUR(INDEX(C2:C20;EQUIV(MAX(D2:D20);D2:D20;0));"")',
  'ARRONDI((E2-E3)/E3*100;1)&" %"',
  '-2^2+50%*(A1+A2+A3+A4+A5)',
  'SI(ET(A2>=0;A2<=10);"ok";SI(A2<0;"négatif";"grand"))',
];

async function charger() {
  await import('../page/test-support/globals.js');
  const { tokenize } = await import('../page/engine/tokens.js');
  const { parse } = await import('../page/engine/parser.js');
  const { shiftFormula } = await import('../page/engine/rewrite.js');
  return { tokenize, parse, shiftFormula };
}

function nsParCaractere(action, textes) {
  const caracteres = textes.reduce((n, s) => n + s.length, 0);
  for (let i = 0; i < CHAUFFE; i++) for (const s of textes) action(s);
  let meilleur = Infinity;
  for (let e = 0; e < ESSAIS; e++) {
    const debut = process.hrtime.bigint();
    for (let i = 0; i < TOURS; i++) for (const s of textes) action(s);
    meilleur = Math.min(meilleur, Number(process.hrtime.bigint() - debut) / (TOURS * caracteres));
  }
  return meilleur;
}

async function main() {
  const { tokenize, parse, shiftFormula } = await charger();
  const avecEgal = FORMULES.map((f) => '=' + f);
  const moyenne = FORMULES.reduce((n, s) => n + s.length, 0) / FORMULES.length;
  console.log(`${FORMULES.length} typical formulas, ${moyenne.toFixed(0)} characters on average, best of ${ESSAIS} runs of ${TOURS} rounds`);
  console.log(`  tokenize:          ${nsParCaractere(tokenize, FORMULES).toFixed(1)} ns/char`);
  console.log(`  tokenize + parse:  ${nsParCaractere(parse, FORMULES).toFixed(1)} ns/char`);
  console.log(`  shiftFormula(1,1): ${nsParCaractere((f) => shiftFormula(f, 1, 1), avecEgal).toFixed(1)} ns/char`);
}

main().catch((e) => { console.error(e); process.exit(1); });
