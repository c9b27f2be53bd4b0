// The demonstration workbook in each interface language, and the rule that
// tells an untouched demonstration workbook from one the user changed.
import '../test-support/globals.js';
import '../engine/functions/index.js';
import test from 'node:test';
import assert from 'node:assert';
import { cellValue, clearCaches } from '../engine/evaluator.js';
import { formatValue } from '../engine/formats.js';
import { parseDate, parseNum } from '../engine/literals.js';
import { setWorkbook, wb } from '../engine/open-workbook.js';
import { A1, XErr } from '../engine/values.js';
import { estDemoIntacte, sampleWorkbook } from './demo.js';
import { newSheet } from './workbook.js';
import { LANG, inLanguage, setLang } from '../i18n/lang.js';

const LANGUES = ['fr', 'en', 'es', 'de', 'pt'];

// Every cell's shown value in the current language, errors as their code.
function affichage() {
  setWorkbook(sampleWorkbook());
  clearCaches();
  const out = {};
  wb.sheets.forEach((sh, si) => {
    for (const k of Object.keys(sh.cells)) {
      const [r, c] = k.split(',').map(Number);
      const v = cellValue(si, r, c);
      out[si + '!' + A1(r, c)] = v instanceof XErr ? v.code : formatValue(v, sh.cells[k].s);
    }
  });
  return { out, title: wb.title, sheets: wb.sheets.map((sh) => sh.name), names: wb.names, valid: wb.sheets[0].valid[0].src };
}

const ATTENDU = {
  fr: { title: 'Classeur de démonstration', sheets: ['Ventes', 'Budget T1', 'Prêt auto'], total: 'TOTAL_VENTES', goal: 'Atteint', last: '1 novembre 2031', sep: ';' },
  en: { title: 'Demo workbook', sheets: ['Sales', 'Q1 budget', 'Car loan'], total: 'TOTAL_SALES', goal: 'Reached', last: 'November 1, 2031', sep: ',' },
  es: { title: 'Libro de demostración', sheets: ['Ventas', 'Presupuesto T1', 'Préstamo de coche'], total: 'TOTAL_VENTAS', goal: 'Alcanzado', last: '2031-11-01', sep: ';' },
  de: { title: 'Demo-Arbeitsmappe', sheets: ['Umsatz', 'Budget Q1', 'Autokredit'], total: 'UMSATZ_GESAMT', goal: 'Erreicht', last: '1. November 2031', sep: ';' },
  pt: { title: 'Pasta de trabalho de demonstração', sheets: ['Vendas', 'Orçamento T1', 'Financiamento de carro'], total: 'TOTAL_VENDAS', goal: 'Atingida', last: '2031-11-01', sep: ';' },
};

test('the demonstration workbook in each language computes without an error', async (t) => {
  for (const langue of LANGUES) {
    await t.test(langue, () => {
      const d = inLanguage(langue, affichage);
      const a = ATTENDU[langue];
      assert.strictEqual(d.title, a.title);
      assert.deepStrictEqual(d.sheets, a.sheets);
      assert.deepStrictEqual(Object.keys(d.names)[0], a.total);
      assert.match(Object.values(d.names)[0], /^('[^']+'|[^' ]+)!\$E\$11$/);
      const erreurs = Object.entries(d.out).filter(([, v]) => /^#/.test(v));
      assert.deepStrictEqual(erreurs, []);
      assert.strictEqual(d.out['0!I9'], a.goal);
      assert.strictEqual(d.out['2!B11'], a.last);
      assert.strictEqual(d.valid.split(';').length, 3);
      const formules = inLanguage(langue, () => sampleWorkbook().sheets[1].cells['10,1'].v);
      assert.ok(formules.includes(a.sep + '0)'), formules);
    });
  }
});

test('every text of the demonstration workbook has its four translations', () => {
  const w = sampleWorkbook();
  const textes = new Set([w.title, ...Object.keys(w.names), ...w.sheets.map((sh) => sh.name)]);
  for (const sh of w.sheets) {
    for (const cell of Object.values(sh.cells)) {
      if (cell.note) textes.add(cell.note);
      if (cell.v.startsWith('=')) for (const m of cell.v.matchAll(/"([^"]*)"/g)) textes.add(m[1]);
      else if (cell.v && parseNum(cell.v) === null && parseDate(cell.v) === null) textes.add(cell.v);
    }
  }
  assert.deepStrictEqual([...textes].filter((x) => !Object.hasOwn(GRIVO_TRADUCTIONS, x)), []);
});

test('the untouched demonstration workbook is recognised in its own language only', () => {
  for (const langue of LANGUES) {
    const w = inLanguage(langue, () => JSON.stringify(sampleWorkbook()));
    const reconnu = LANGUES.filter((l) => estDemoIntacte(JSON.parse(w), l));
    assert.deepStrictEqual(reconnu, [langue]);
  }
  assert.strictEqual(LANG, 'fr');
});

// Each change is applied to the French demonstration workbook `w`.
const CHANGEMENTS = [
  ['a selection', (w) => { w.sheets[0].sel = { ar: 3, ac: 2, er: 4, ec: 2 }; }, true],
  ['the merges', (w) => { w.sheets[2].merges = []; }, true],
  ['chart identifiers', (w) => { w.sheets[0].charts[0].id = 'zzz'; }, true],
  ['the order of the cells', (w) => { w.sheets[0].cells = Object.fromEntries(Object.entries(w.sheets[0].cells).reverse()); }, true],
  ['a cell', (w) => { w.sheets[0].cells['1,3'].v = '6'; }, false],
  ['a style', (w) => { w.sheets[0].cells['0,0'].s.bg = 'vert'; }, false],
  ['a column width', (w) => { w.sheets[1].colW[0] = 221; }, false],
  ['a chart position', (w) => { w.sheets[0].charts[0].x += 10; }, false],
  ['a rule', (w) => { w.sheets[1].cf.pop(); }, false],
  ['a hidden row', (w) => { w.sheets[0].hiddenRows[4] = true; }, false],
  ['the gridlines', (w) => { w.sheets[2].noGrid = true; }, false],
  ['a new sheet', (w) => { w.sheets.push(newSheet('Feuille 4')); }, false],
  ['the title', (w) => { w.title = 'Mes ventes'; }, false],
  ['a defined name', (w) => { w.names.TAUX = 'Ventes!$A$1'; }, false],
];

test('only the selection, merges and chart identifiers may change', () => {
  for (const [quoi, changement, intact] of CHANGEMENTS) {
    const w = sampleWorkbook();
    changement(w);
    assert.strictEqual(estDemoIntacte(w, 'fr'), intact, quoi);
  }
});

test('a malformed record is no demonstration workbook and the language comes back', () => {
  setLang('en');
  try {
    for (const w of ['null', '{}', '{ "title": "Classeur de démonstration" }', '{ "title": "Classeur de démonstration", "sheets": [null] }']) {
      assert.strictEqual(estDemoIntacte(JSON.parse(w), 'fr'), false, w);
      assert.strictEqual(LANG, 'en');
    }
  } finally {
    setLang('fr');
  }
});
