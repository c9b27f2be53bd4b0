#!/usr/bin/env node
// Time of full evaluations, after the value caches are cleared, as a render does.
// Two workloads carry aims:
//  - the mixed sheet: one 200 × 30 sheet of formulas (a chain, growing sums
//    from the first row, exact RECHERCHEV over 200 rows, NB.SI over a column,
//    SI, ARRONDI, MOYENNE and MAX of whole columns), trees already parsed;
//  - the first evaluation: five such sheets, 30,000 distinct formulas, with
//    the tree cache emptied first, so parsing is included.
// Then a workbook of 5 sheets whose 6,000 cells all hold formulas (relative
// references, sums over whole columns, lookups, references to the previous
// sheet, one chain of 1,000 links through column A of every sheet): the first
// evaluation, then the best, median and 95th percentile of later ones, for the
// five sheets and for one sheet. In Node and in headless Chromium. On a busy
// machine the best run is the figure closest to the evaluator's own cost.
// A benchmark: it never fails.
//   node bench/evaluate.js            Node and Chromium
//   node bench/evaluate.js node       Node only
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const TOURS = 30;
const FEUILLES = 5;
const TOURS_MIXTE = 40;
const TOURS_PREMIERE = 7;
const BUT_MIXTE_MS = 16;
const BUT_MIXTE_EXIGEANT_MS = 8;
const BUT_PREMIERE_MS = 200;

const lettre = (c) => String.fromCharCode(65 + c);

// The formula of a cell by its column: each block of columns exercises one kind of work.
function formule(k, r, c) {
  const n = r + 1;
  const prec = 'F' + (k === 0 ? FEUILLES : k);
  if (c === 0) {
    if (r > 0) return `=A${n - 1}+1`;
    return k === 0 ? '=1' : `=F${k}!A200+1`;
  }
  if (c < 10) return `=${lettre(c - 1)}${n}+${c}`;
  if (c < 14) {
    const x = lettre(c - 9);
    return `=SOMME(${x}$1:${x}$200)-${x}${n}`;
  }
  const autres = [
    `=RECHERCHEV(A${n};$A$1:$C$200;3;FAUX)`,
    `=INDEX($B$1:$B$200;EQUIV(A${n};$A$1:$A$200;0))`,
    `=RECHERCHEV(B${n};$B$1:$D$200;2;VRAI)`,
    `=NB.SI($C$1:$C$200;">"&C${n})`,
    `=${prec}!B${n}*2`,
    `=${prec}!C${n}-C${n}`,
    `=SOMME(${prec}!B${n}:E${n})`,
    `=MAX(${prec}!K${n};K${n})`,
    `=SI(B${n}>100;C${n};D${n})`,
    `=MOYENNE(B${n}:J${n})`,
    `=ARRONDI(K${n}/7;2)`,
    `=B${n}&" u"`,
    `=SIERREUR(1/(A${n}-${n});0)`,
    `=MAX(B${n}:F${n})-MIN(B${n}:F${n})`,
    `=ET(B${n}>0;C${n}>0)`,
    `=ANNEE(DATE(2024;1;${n}))`,
  ];
  return autres[c - 14];
}

// The mixed sheet, column by column; k changes a constant in every formula so
// that the sheets of the first-evaluation workload share no formula text.
function formuleMixte(k, r, c) {
  const n = r + 1;
  const d = k + 1;
  const modeles = [
    () => (n === 1 ? `=${d}` : `=A${n - 1}+${d}`),
    () => `=MOD(A${n}*7;200)+${d}`,
    () => `=A${n}*${d + 2}`,
    () => `=SOMME($A$1:A${n})-${k}`,
    () => `=SOMME($C$1:C${n})/${d}`,
    () => `=RECHERCHEV(B${n};$A$1:$C$200;3;FAUX)+${k}`,
    () => `=SIERREUR(RECHERCHEV(A${n}+${d};$A$1:$E$200;5;FAUX);${k})`,
    () => `=NB.SI($B$1:$B$200;">"&B${n})+${k}`,
    () => `=NB.SI($B$1:$B$200;B${n})*${d}`,
    () => `=SI(B${n}>100;C${n};D${n}-${k})`,
    () => `=ARRONDI(E${n}/7;${d % 4})`,
    () => `=MOYENNE($C$1:$C$200)+${k}-A${n}`,
    () => `=MAX($D$1:$D$200)-${k}*A${n}`,
    () => `=MAX(A${n}:M${n})+${k}`,
    () => `=SOMME($B$1:B${n})*${d}`,
    () => `=SIERREUR(RECHERCHEV(B${n}+1;$B$1:$D$200;2;FAUX);${k})`,
    () => `=NB.SI($C$1:$C$200;"<"&C${n})-${k}`,
    () => `=SI(ET(A${n}>50;B${n}<100);"haut";"bas${k}")`,
    () => `=ARRONDI(MOYENNE($E$1:$E$200)/${d + 6};3)+B${n}`,
    () => `=MAX($F$1:$F$200)+F${n}*${d}`,
    () => `=P${n}+Q${n}-${k}`,
    () => `=SOMME($F$1:F${n})+${k}`,
    () => `=RECHERCHEV(H${n};$H$1:$K$200;4;FAUX)*${d}`,
    () => `=NB.SI($H$1:$H$200;">="&H${n})+${k}`,
    () => `=SI(X${n}>100;W${n};V${n}/${d})`,
    () => `=SIERREUR(ARRONDI(V${n}/W${n};2);${k})`,
    () => `=MOYENNE($V$1:$V$200)-${k}+C${n}`,
    () => `=MAX(N${n}:Z${n})+${k}`,
    () => `=AB${n}-AA${n}+${d}`,
    () => `=SOMME($AC$1:AC${n})*${d}`,
  ];
  return modeles[c]();
}

function classeurMixte(feuilles) {
  const sheets = [];
  for (let k = 0; k < feuilles; k++) {
    const cells = {};
    for (let r = 0; r < 200; r++) for (let c = 0; c < 30; c++) cells[r + ',' + c] = { v: formuleMixte(k, r, c) };
    sheets.push({ name: 'M' + (k + 1), cells });
  }
  return { title: 'Mixte', sheets, active: 0, names: {} };
}

function classeurDeBanc() {
  const sheets = [];
  for (let k = 0; k < FEUILLES; k++) {
    const cells = {};
    for (let r = 0; r < 200; r++) for (let c = 0; c < 30; c++) cells[r + ',' + c] = { v: formule(k, r, c) };
    sheets.push({ name: 'F' + (k + 1), cells });
  }
  return { title: 'Banc', sheets, active: 0, names: {} };
}

// Runs where the page's modules run, in Node or in the page, on their
// diagnostic surface `g`.
function mesurer(g, [texte, tours, feuilles, mixte, toursMixte, toursPremiere]) {
  const { COLS, K, ROWS, XErr, astCache, cellValue, clearCaches } = g;
  const evaluerFeuille = (si) => {
    const sh = g.wb.sheets[si];
    for (let r = 0; r < ROWS; r++) for (let c = 0; c < COLS; c++) if (sh.cells[K(r, c)]) cellValue(si, r, c);
  };
  const toutes = () => { for (let si = 0; si < g.wb.sheets.length; si++) evaluerFeuille(si); };
  const chrono = (f) => { clearCaches(); const t0 = performance.now(); f(); return performance.now() - t0; };
  const compterErreurs = () => {
    let n = 0;
    for (let si = 0; si < g.wb.sheets.length; si++) for (const v of g.caches[si].values()) if (v instanceof XErr) n++;
    return n;
  };
  g.wb = JSON.parse(mixte);
  const premieres = [];
  for (let i = 0; i < toursPremiere; i++) premieres.push((astCache.clear(), chrono(toutes)));
  const erreursMixte = compterErreurs();
  const mixtes = [];
  for (let i = 0; i < toursMixte; i++) mixtes.push(chrono(() => evaluerFeuille(0)));
  g.wb = JSON.parse(texte);
  astCache.clear();
  const premiere = chrono(toutes);
  const erreurs = compterErreurs();
  const cinq = [];
  const une = [];
  for (let i = 0; i < tours; i++) {
    cinq.push(chrono(toutes));
    une.push(chrono(() => evaluerFeuille(1)));
  }
  const chaine = (clearCaches(), cellValue(feuilles - 1, ROWS - 1, 0));
  return { premieres, erreursMixte, mixtes, premiere, cinq, une, erreurs, chaine };
}

function quantile(liste, q) {
  const tri = [...liste].sort((x, y) => x - y);
  return tri[Math.min(tri.length - 1, Math.ceil(q * tri.length) - 1)];
}

function rapport(ou, r) {
  const chiffres = (l) => `best ${Math.min(...l).toFixed(1)} ms, median ${quantile(l, 0.5).toFixed(1)} ms, p95 ${quantile(l, 0.95).toFixed(1)} ms`;
  console.log(`${ou}
  mixed 200 × 30 sheet, trees parsed:  ${chiffres(r.mixtes)}   aim < ${BUT_MIXTE_MS} ms (demanding < ${BUT_MIXTE_EXIGEANT_MS} ms)
  first evaluation, 30,000 distinct:   ${chiffres(r.premieres)}   aim < ${BUT_PREMIERE_MS} ms
    (the very first of them ${r.premieres[0].toFixed(1)} ms; error cells in the mixed sheets: ${r.erreursMixte})
  first evaluation (parsing included): ${r.premiere.toFixed(1)} ms
  five sheets, 30,000 formulas:        ${chiffres(r.cinq)}
  one sheet (and what it pulls):       ${chiffres(r.une)}
  error cells: ${r.erreurs}; end of the 1,000-link chain: ${r.chaine}`);
}

// The engine's modules imported into Node itself: a vm context would measure the sandbox.
async function dansNode(texte) {
  await import('../page/test-support/globals.js');
  await import('../page/engine/functions/index.js');
  const { surface } = await import('../page/surface.js');
  const g = surface({
    values: await import('../page/engine/values.js'),
    openWorkbook: await import('../page/engine/open-workbook.js'),
    evaluator: await import('../page/engine/evaluator.js'),
  });
  return mesurer(g, parametres(texte));
}

async function dansChromium(texte) {
  const { chromium } = require('playwright-core');
  const { assembler } = await import('../page/assemble.js');
  const { CHROMIUM, ARGS_CHROMIUM } = require('../e2e/harness');
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'grivo-banc-'));
  const fichier = path.join(dossier, 'index.html');
  fs.writeFileSync(fichier, assembler());
  const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS_CHROMIUM });
  try {
    const page = await navigateur.newPage();
    await page.goto('file://' + fichier);
    await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.wb !== null);
    return await page.evaluate(`(${mesurer})(grivo, ${JSON.stringify(parametres(texte))})`);
  } finally {
    await navigateur.close();
    fs.rmSync(dossier, { recursive: true, force: true });
  }
}

function parametres(texte) {
  return [texte, TOURS, FEUILLES, JSON.stringify(classeurMixte(FEUILLES)), TOURS_MIXTE, TOURS_PREMIERE];
}

async function main() {
  const texte = JSON.stringify(classeurDeBanc());
  rapport(`Node ${process.version}`, await dansNode(texte));
  if (process.argv[2] !== 'node') rapport('Chromium (headless)', await dansChromium(texte));
}

main().catch((e) => { console.error(e); process.exit(1); });
