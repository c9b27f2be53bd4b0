// The sheet and workbook normaliser: defaults, upgrades of older records, and
// stored or opened records that are odd or hostile, which must come out as a
// workbook every other part of the page can rely on.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { setWorkbook, wb } from '../engine/open-workbook.js';
import { sampleWorkbook } from './demo.js';
import { cur, getCell, newSheet, normalizeSheet, normalizeWorkbook } from './workbook.js';

// Records reach the normaliser as JSON text, as they do from storage and
// files; values JSON cannot carry (NaN, Infinity) are written by the test itself.
const normaliserFeuille = (sh) => JSON.parse(JSON.stringify(normalizeSheet(JSON.parse(JSON.stringify(sh)))));
const normaliserClasseur = (texte) => {
  const w = normalizeWorkbook(JSON.parse(texte));
  return w === null ? null : JSON.parse(JSON.stringify(w));
};

const DEFAUTS = {
  cells: {}, colW: {}, rowH: {}, cf: [], charts: [], merges: [], valid: [],
  hiddenRows: {}, hiddenCols: {}, filter: null, freeze: { r: 0, c: 0 },
};

test('older and odd sheet records get every member, upgraded', () => {
  const cas = [
    [{ name: 'A', cells: {}, freezeRow: true }, { name: 'A', ...DEFAUTS, freeze: { r: 1, c: 0 } }],
    [{ name: 'A', freeze: { r: 2, c: 0 }, freezeCol: true }, { name: 'A', ...DEFAUTS, freeze: { r: 2, c: 0 } }],
    [{ name: 'A', freezeCol: 1, freezeRow: 0 }, { name: 'A', ...DEFAUTS, freeze: { r: 0, c: 1 } }],
    [{ name: 'A', cells: null, colW: 0, rowH: '', cf: false, charts: null, merges: 0, valid: '', hiddenRows: false, hiddenCols: null, freeze: null },
      { name: 'A', ...DEFAUTS }],
    [{ name: 'A', cells: 'abc', colW: [1, 2], rowH: 5, cf: 'x', charts: {}, merges: 5, valid: true, hiddenRows: 'oui', hiddenCols: [true], filter: 'x', freeze: 'x', sel: 'x', noGrid: 'oui' },
      { name: 'A', ...DEFAUTS }],
    [{ name: 'A', filter: null, sel: { ar: 3, ac: 2, er: 5, ec: 4 }, noGrid: true }, { name: 'A', ...DEFAUTS, sel: { ar: 3, ac: 2, er: 5, ec: 4 }, noGrid: true }],
    [{ name: 'A', sel: { ar: 3, ac: 2, er: 500, ec: 4 } }, { name: 'A', ...DEFAUTS }],
    [{ name: 'A', freeze: { r: 500, c: -2 } }, { name: 'A', ...DEFAUTS, freeze: { r: 199, c: 0 } }],
    [{ name: 'A', freeze: { r: 1.7, c: '2' } }, { name: 'A', ...DEFAUTS, freeze: { r: 1, c: 0 } }],
  ];
  for (const [avant, apres] of cas) assert.deepStrictEqual(normaliserFeuille(avant), apres, JSON.stringify(avant));
});

test('cells outside the grid, odd keys and odd cell records are dropped or mended', () => {
  const cells = {
    '0,0': { v: 'garde' }, '199,29': { v: '=A1' },
    '200,0': { v: 'x' }, '0,30': { v: 'x' }, '-1,0': { v: 'x' }, '01,2': { v: 'x' }, 'a,b': { v: 'x' },
    '1,2,3': { v: 'x' }, '1.5,2': { v: 'x' }, constructor: { v: 'x' }, '': { v: 'x' },
    '1,0': 'texte', '1,1': null, '1,2': [1], '1,3': 5,
    '2,0': { v: 12.5 }, '2,1': {}, '2,2': { v: { a: 1 } }, '2,3': { v: true, autre: 1, note: '' },
    '3,0': { v: 'n', note: 'Une note' }, '3,1': { v: 'n', note: 7 },
  };
  const texte = JSON.stringify({ name: 'A', cells }).replace('"constructor"', '"__proto__"');
  const sh = JSON.parse(JSON.stringify(normalizeSheet(JSON.parse(texte))));
  assert.deepStrictEqual(sh.cells, {
    '0,0': { v: 'garde' }, '199,29': { v: '=A1' },
    '2,0': { v: '12.5' }, '2,1': { v: '' }, '2,2': { v: '' }, '2,3': { v: '' },
    '3,0': { v: 'n', note: 'Une note' }, '3,1': { v: 'n' },
  });
  assert.strictEqual(Object.getPrototypeOf(normalizeSheet(JSON.parse(texte)).cells), Object.prototype);
});

test('style values outside their lists never reach the style sheet', () => {
  const cas = [
    [{ b: true, i: true, u: true, st: true, wrap: true, al: 'c', va: 't', ind: 3, bg: 'jaune', col: 'rouge', fs: 18, ff: 'Georgia', bt: 2, bb: 1, bl: 1, br: 2, bd: 1, link: 'https://exemple.ca', fmt: 'currency', dec: 0 }, 'same'],
    [{ bg: 'url(https://x.test/a.png)', col: 'red;background:url(x)', ff: 'Comic Sans"; }', al: 'justify', va: 'm' }, undefined],
    [{ b: 'true', i: 1, u: false, st: null, wrap: 'oui' }, undefined],
    [{ fs: '20px' }, undefined],
    [{ fs: 1e9, ind: 15, dec: 12 }, { fs: 96, ind: 10, dec: 10 }],
    [{ fs: 13, ind: 0, dec: -1 }, { dec: 0 }],
    [{ fs: 2, ind: 2.7, dec: 1.2 }, { fs: 6, ind: 2, dec: 1 }],
    [{ ind: -3, bt: 3, bb: '1', bd: 2, link: 5, fmt: 'money' }, undefined],
    [{ b: true, inconnu: 'x', __proto__x: 1, onclick: 'alert(1)' }, { b: true }],
    ['gras', undefined],
    [[1, 2], undefined],
  ];
  for (const [s, attendu] of cas) {
    const sh = normaliserFeuille({ name: 'A', cells: { '0,0': { v: 'x', s } } });
    assert.deepStrictEqual(sh.cells['0,0'].s, attendu === 'same' ? s : attendu, JSON.stringify(s));
  }
  const nonFinis = normalizeSheet({ name: 'A', cells: { '0,0': { v: '', s: { fs: NaN, ind: Infinity, dec: -Infinity, b: true } } } }).cells['0,0'].s;
  assert.deepStrictEqual(JSON.parse(JSON.stringify(nonFinis)), { b: true });
});

test('sizes, hidden marks, rules, charts, validations and filters are checked', () => {
  const sh = normaliserFeuille({
    name: 'A',
    colW: { 0: 120, 1: -5, 2: '50', 40: 100, 3: 0, x: 9 },
    rowH: { 0: 30, 199: 22.5, 200: 20 },
    hiddenRows: { 3: true, 4: 1, 500: true },
    hiddenCols: { 2: true, 30: true },
    cf: [{ range: 'A1:A5', type: 'gt', v: '10', color: 'vert' }, { range: 'B1', type: 'gt', v: 5, color: 'x);--y:z' },
      { range: 'C1', type: 'inconnu' }, 'règle', { type: 'bars' }],
    charts: [{ id: 'abc1234', type: 'pie', range: 'A1:B3', x: 10, y: 20, w: 300, h: 200 },
      { id: '<b>x</b>', type: 'bar', range: 'A1:B3', x: 'a', y: null, w: -4, h: 0 },
      { id: 'z', type: 'radar', range: 'A1' }, null],
    merges: ['A1:B1', 7, null],
    valid: [{ range: 'B2:B9', src: 'Oui;Non' }, { range: 'C1' }, 'x'],
    filter: { range: 'A1:C5', hide: { 0: ['a'], 99: ['b'], 1: 'x', 2: [1] } },
  });
  assert.deepStrictEqual(sh.colW, { 0: 120 });
  assert.deepStrictEqual(sh.rowH, { 0: 30, 199: 22.5 });
  assert.deepStrictEqual(sh.hiddenRows, { 3: true });
  assert.deepStrictEqual(sh.hiddenCols, { 2: true });
  assert.deepStrictEqual(sh.cf, [{ range: 'A1:A5', type: 'gt', v: '10', color: 'vert' }, { range: 'B1', type: 'gt', v: '5' }]);
  assert.strictEqual(sh.charts.length, 2);
  assert.deepStrictEqual(sh.charts[0], { id: 'abc1234', type: 'pie', range: 'A1:B3', x: 10, y: 20, w: 300, h: 200 });
  const { id, ...reste } = sh.charts[1];
  assert.match(id, /^[0-9a-z]{1,7}$/);
  assert.deepStrictEqual(reste, { type: 'bar', range: 'A1:B3', x: 0, y: 30, w: 420, h: 280 });
  assert.deepStrictEqual(sh.merges, ['A1:B1']);
  assert.deepStrictEqual(sh.valid, [{ range: 'B2:B9', src: 'Oui;Non' }]);
  assert.deepStrictEqual(sh.filter, { range: 'A1:C5', hide: { 0: ['a'] } });
});

test('a valid record comes through unchanged, member order included', () => {
  const demo = JSON.stringify(sampleWorkbook());
  const w = JSON.parse(demo);
  w.sheets[0].sel = { ar: 1, ac: 1, er: 2, ec: 2 };
  w.sheets[1].noGrid = true;
  w.sheets[2].filter = { range: 'A13:F25', hide: { 1: ['x'] } };
  const texte = JSON.stringify(w);
  assert.strictEqual(JSON.stringify(normalizeWorkbook(JSON.parse(texte))), texte);
});

test('workbook records without a usable sheet are refused', () => {
  for (const texte of ['null', '[]', '"x"', '5', '{}', '{"sheets":"x"}', '{"sheets":[]}', '{"sheets":[1,"a",null,[]]}', '{"sheets":{"0":{"name":"A"}}}']) {
    assert.strictEqual(normaliserClasseur(texte), null, texte);
  }
});

test('sheet names are present, usable in references and unique', () => {
  const w = normaliserClasseur(JSON.stringify({
    sheets: [{}, { name: 'Ventes' }, { name: 'ventes' }, { name: 'a/b:c!' }, { name: 'x'.repeat(40) },
      { name: 5 }, { name: '   ' }, { name: 'Ventes (2)' }, 'pas une feuille', { name: '[]' }],
  }));
  assert.deepStrictEqual(w.sheets.map((sh) => sh.name), ['Feuille 1', 'Ventes', 'ventes (2)', 'a b c', 'x'.repeat(31),
    'Feuille 6', 'Feuille 7', 'Ventes (2) (2)', 'Feuille 9']);
});

test('title, active sheet and defined names', () => {
  const cas = [
    [{ active: 7 }, { title: 'Classeur sans titre', active: 2, names: {} }],
    [{ active: -1, title: 'Budget', names: null }, { title: 'Budget', active: 0, names: {} }],
    [{ active: '2', title: 5, names: [] }, { title: 'Classeur sans titre', active: 0, names: {} }],
    [{ active: 1.9, title: '  ' }, { title: 'Classeur sans titre', active: 1, names: {} }],
    [{ names: { TAUX: 'A!$A$1', taux: 'A!$A$2', A1: 'A!$A$1', VRAI: 'A!$A$1', OK: 5, 'BON_NOM.2': 'A!$B$2', 'DEUX MOTS': 'A!$A$1', ÉTÉ: "'A'!$A$1" } },
      { title: 'Classeur sans titre', active: 0, names: { TAUX: 'A!$A$1', 'BON_NOM.2': 'A!$B$2', ÉTÉ: "'A'!$A$1" } }],
  ];
  for (const [membres, attendu] of cas) {
    const w = normaliserClasseur(JSON.stringify({ sheets: [{ name: 'A' }, { name: 'B' }, { name: 'C' }], ...membres }));
    assert.deepStrictEqual({ title: w.title, active: w.active, names: w.names }, attendu, JSON.stringify(membres));
  }
  const w = normaliserClasseur('{"sheets":[{"name":"A"}],"names":{"__proto__":"A!$A$1","TAUX":"A!$A$1"}}');
  assert.deepStrictEqual(Object.keys(w.names), ['TAUX']);
});

// What every later part relies on, checked independently of how it was reached.
function fautesDuClasseur(w) {
  const fautes = [];
  const exiger = (ok, quoi) => { if (!ok) fautes.push(quoi); };
  exiger(typeof w.title === 'string' && w.title.trim() !== '', 'title');
  exiger(Array.isArray(w.sheets) && w.sheets.length > 0, 'sheets');
  exiger(Number.isInteger(w.active) && w.active >= 0 && w.active < w.sheets.length, 'active');
  exiger(w.names && typeof w.names === 'object' && Object.values(w.names).every((x) => typeof x === 'string'), 'names');
  const noms = new Set();
  for (const sh of w.sheets) {
    exiger(typeof sh.name === 'string' && sh.name.length >= 1 && sh.name.length <= 31 && !/[[\]:*?/\\!]/.test(sh.name), 'name ' + sh.name);
    noms.add(String(sh.name).toLowerCase());
    for (const k of ['cells', 'colW', 'rowH', 'hiddenRows', 'hiddenCols']) exiger(sh[k] && typeof sh[k] === 'object' && !Array.isArray(sh[k]), k);
    for (const k of ['cf', 'charts', 'merges', 'valid']) exiger(Array.isArray(sh[k]), k);
    exiger(sh.filter === null || (typeof sh.filter === 'object' && typeof sh.filter.range === 'string'), 'filter');
    exiger(Number.isInteger(sh.freeze.r) && Number.isInteger(sh.freeze.c) && sh.freeze.r >= 0 && sh.freeze.c >= 0 && sh.freeze.r < 200 && sh.freeze.c < 30, 'freeze');
    exiger(!('freezeRow' in sh) && !('freezeCol' in sh), 'older freeze');
    for (const [k, cell] of Object.entries(sh.cells)) {
      const [r, c] = k.split(',').map(Number);
      exiger(k === `${r},${c}` && r >= 0 && r < 200 && c >= 0 && c < 30, 'key ' + k);
      exiger(typeof cell.v === 'string', 'v');
      if (cell.s) {
        exiger(Object.values(cell.s).every((x) => ['boolean', 'number', 'string'].includes(typeof x) && (typeof x !== 'number' || Number.isFinite(x))), 'style');
        exiger(cell.s.bg === undefined || ['jaune', 'vert', 'bleu', 'rouge', 'violet', 'gris'].includes(cell.s.bg), 'bg');
      }
    }
    for (const v of [...Object.values(sh.colW), ...Object.values(sh.rowH)]) exiger(Number.isFinite(v) && v > 0, 'size');
  }
  exiger(noms.size === w.sheets.length, 'unique names');
  return fautes;
}

const ODD_VALUES = [null, true, false, 0, -1, 1e308, 'x', '', '<img src=x onerror=alert(1)>', [], [1, 'a'], {}, { a: 1 }, { v: 1 }];

test('wrong types in every member of every record load without exception into a sound workbook', () => {
  const base = () => ({
    title: 'T', active: 0, names: { N: 'A!$A$1' },
    sheets: [{ name: 'A', cells: { '0,0': { v: '=1', s: { b: true }, note: 'n' } }, colW: { 0: 80 }, rowH: { 0: 20 },
      cf: [{ range: 'A1', type: 'neg' }], charts: [{ id: 'a', type: 'bar', range: 'A1:B2', x: 0, y: 0, w: 10, h: 10 }],
      merges: ['A1:B1'], valid: [{ range: 'A1', src: 'a;b' }], hiddenRows: { 1: true }, hiddenCols: { 1: true },
      filter: { range: 'A1:B2', hide: {} }, freeze: { r: 1, c: 1 }, sel: { ar: 0, ac: 0, er: 0, ec: 0 } }],
  });
  const chemins = [
    ['title'], ['active'], ['names'], ['names', 'N'], ['sheets', 0], ['sheets', 0, 'name'],
    ...['cells', 'colW', 'rowH', 'cf', 'charts', 'merges', 'valid', 'hiddenRows', 'hiddenCols', 'filter', 'freeze', 'sel'].map((k) => ['sheets', 0, k]),
    ['sheets', 0, 'cells', '0,0'], ['sheets', 0, 'cells', '0,0', 'v'], ['sheets', 0, 'cells', '0,0', 's'], ['sheets', 0, 'cells', '0,0', 'note'],
    ['sheets', 0, 'cells', '0,0', 's', 'b'], ['sheets', 0, 'colW', '0'], ['sheets', 0, 'cf', 0], ['sheets', 0, 'charts', 0],
    ['sheets', 0, 'charts', 0, 'x'], ['sheets', 0, 'filter', 'hide'], ['sheets', 0, 'freeze', 'r'],
  ];
  const fautes = [];
  for (const chemin of chemins) {
    for (const odd of ODD_VALUES) {
      const w = base();
      let o = w;
      for (const k of chemin.slice(0, -1)) o = o[k];
      o[chemin.at(-1)] = odd;
      const texte = JSON.stringify(w);
      let resultat;
      try {
        resultat = normaliserClasseur(texte);
      } catch (e) {
        fautes.push(`${chemin.join('.')} = ${JSON.stringify(odd)}: ${e.message}`);
        continue;
      }
      if (resultat === null) {
        if (chemin.join('.') !== 'sheets.0') fautes.push(`${chemin.join('.')} = ${JSON.stringify(odd)}: refused`);
        continue;
      }
      for (const f of fautesDuClasseur(resultat)) fautes.push(`${chemin.join('.')} = ${JSON.stringify(odd)}: ${f}`);
    }
  }
  assert.deepStrictEqual(fautes, []);
});

test('cur and getCell read the active sheet by default', () => {
  setWorkbook(normalizeWorkbook({ sheets: [{ name: 'A', cells: { '0,0': { v: 'a' } } }, { name: 'B', cells: { '2,1': { v: 'b' } } }], active: 1 }));
  assert.strictEqual(cur().name, 'B');
  assert.strictEqual(getCell(2, 1).v, 'b');
  assert.strictEqual(getCell(0, 0, wb.sheets[0]).v, 'a');
  assert.strictEqual(getCell(0, 0), undefined);
  assert.deepStrictEqual(JSON.parse(JSON.stringify(newSheet('Nouvelle'))), { name: 'Nouvelle', ...DEFAUTS });
  assert.deepStrictEqual(Object.keys(newSheet('N')), ['name', ...Object.keys(DEFAUTS)]);
});

test('a map of cells put in place of a checked one is checked too', () => {
  const sh = normalizeSheet({ name: 'A', cells: { '0,0': { v: 'a' } } });
  sh.cells = { '0,0': { v: 'b', s: { bg: 'url(x)' } }, '999,0': { v: 'loin' } };
  assert.deepStrictEqual(JSON.parse(JSON.stringify(normalizeSheet(sh).cells)), { '0,0': { v: 'b' } });
});
