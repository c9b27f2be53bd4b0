import '../test-support/globals.js';
import './functions/index.js';
import test from 'node:test';
import assert from 'node:assert';
import fs from 'node:fs';
import { SEP_ARG, fnArgs, fnN, fnNom, fnSig, formuleLoc } from './formula-locale.js';
import { FBYNAME, FLIST } from './functions/catalogue.js';
import { inLanguage } from '../i18n/lang.js';

const LANGUES = ['fr', 'en', 'es', 'de', 'pt'];

test('function names and the argument separator follow the language', () => {
  const somme = FBYNAME.SOMME;
  const attendus = { fr: ['SOMME', ';'], en: ['SUM', ','], es: ['SUM', ';'], de: ['SUM', ';'], pt: ['SUM', ';'] };
  for (const langue of LANGUES) {
    inLanguage(langue, () => {
      assert.deepStrictEqual([fnNom(somme), SEP_ARG()], attendus[langue], langue);
      assert.strictEqual(fnN('sum'), attendus[langue][0], langue);
      assert.strictEqual(fnN('SOMME'), attendus[langue][0], langue);
      assert.strictEqual(fnN('PASUNEFONCTION'), 'PASUNEFONCTION', langue);
    });
  }
});

test('signatures with translated argument words', () => {
  const cas = [
    ['fr', 'SOMME', 'SOMME(nombre1; [nombre2]; …)'],
    ['en', 'SOMME', 'SUM(number1, [number2], …)'],
    ['de', 'SUM', 'SUM(Zahl1; [Zahl2]; …)'],
    ['fr', 'SUMIF', 'SOMME.SI(plage; critère; [plage_somme])'],
    ['en', 'SOMME.SI', 'SUMIF(range, criterion, [sum_range])'],
    ['es', 'SOMME.SI', 'SUMIF(rango; criterio; [rango_suma])'],
    ['de', 'SOMME.SI', 'SUMIF(Bereich; Kriterium; [Summenbereich])'],
    ['pt', 'SOMME.SI', 'SUMIF(intervalo; critério; [intervalo_soma])'],
    ['en', 'SI', 'IF(test, value_if_true, [value_if_false])'],
    ['en', 'PI', 'PI()'],
    ['fr', 'ALEA', 'ALEA()'],
  ];
  for (const [langue, nom, attendu] of cas) {
    assert.strictEqual(inLanguage(langue, () => fnSig(FBYNAME[nom])), attendu, `${langue} ${nom}`);
  }
  assert.deepStrictEqual(inLanguage('en', () => fnArgs(FBYNAME.PI)), []);
});

// A function added with a new argument word must bring its translations.
test('every argument word of the catalogue has its four translations, and no other is listed', () => {
  const mots = new Set();
  for (const f of FLIST) {
    const dedans = f.sig.slice(f.sig.indexOf('(') + 1, f.sig.lastIndexOf(')'));
    for (const m of dedans.matchAll(/[\p{L}_]+/gu)) mots.add(m[0]);
  }
  const table = fs.readFileSync(new URL('../i18n/translations.js', import.meta.url), 'utf8');
  const groupe = table.split('// — mots des arguments\n')[1].split('\n// — ')[0];
  const cles = groupe.split('\n').filter(Boolean).map((ligne) => JSON.parse('{' + ligne.replace(/,$/, '') + '}'));
  assert.deepStrictEqual(cles.map((e) => Object.keys(e)[0]).sort(), [...mots].sort());
  for (const e of cles) {
    const [cle, valeurs] = Object.entries(e)[0];
    assert.strictEqual(valeurs.length, 4, cle);
    for (const v of valeurs) assert.match(v, /^[\p{L}_]+$/u, cle);
  }
});

test('formuleLoc localises the built-in formulas', () => {
  const cas = [
    ['fr', '=SI(A1>0;"Texte";"Finance")', '=SI(A1>0;"Texte";"Finance")'],
    ['en', '=SI(A1>0;"Texte";"Finance")', '=IF(A1>0,"Text","Financial")'],
    ['de', '=SOMME(A1;B1)', '=SUM(A1;B1)'],
    ['en', '=SOMME (Ventes!B2:B9)*TAUX_TAXES', '=SUM (Ventes!B2:B9)*TAX_RATE'],
    ['es', '=TOTAL_VENTES*(1+TAUX_TAXES)', '=TOTAL_VENTAS*(1+TASA_IMPUESTOS)'],
    ['en', '=NBVAL(A1:A9;"inconnu;pas traduit")', '=COUNTA(A1:A9,"inconnu;pas traduit")'],
    ['en', '=SOMME(\'a;b(SI\'!A1;1)', '=SUM(\'a;b(SI\'!A1,1)'],
    ['en', '=PASUNEFONCTION(1;2)', '=PASUNEFONCTION(1,2)'],
    ['en', '="a""b"&"Texte"', '="a""b"&"Text"'],
  ];
  for (const [langue, x, attendu] of cas) assert.strictEqual(inLanguage(langue, () => formuleLoc(x)), attendu, `${langue} ${x}`);
});
