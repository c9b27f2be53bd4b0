// The pivot table: the preset fields, the distinct values and their order,
// the label cells, the formulas in each language, and the figures computed by
// the real engine, each label counted exactly as itself.
import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';

// A page whose first sheet, "Données", holds rows of raw texts from A1 down.
function pageWith(rows, name = 'Données') {
  const p = loadPage({ globals: { document: fakeDocument() } });
  // The chart's record is checked here, not its drawing.
  p.chartLib = null;
  const sheet = p.newSheet(name);
  rows.forEach((row, r) => row.forEach((v, c) => {
    if (v !== '') sheet.cells[p.K(r, c)] = { v };
  }));
  p.wb = { title: 't', sheets: [sheet], active: 0, names: {} };
  p.buildGrid();
  p.render();
  return p;
}

const block = (rows) => ({ r1: 0, c1: 0, r2: rows.length - 1, c2: rows[0].length - 1 });

// The value of a cell of sheet si, evaluated afresh.
function valueAt(p, si, a) {
  const { r, c } = p.parseA1(a);
  p.clearCaches();
  const v = p.cellValue(si, r, c);
  return v instanceof Object && 'code' in v ? v.code : v;
}

function build(p, rows, rc, cc, vc, f) {
  const g = block(rows);
  p.buildPivot(g, 0, rc, cc, vc, f, p.columnHeads(0, g));
}

const raw = (p, a, si = p.wb.active) => {
  const { r, c } = p.parseA1(a);
  const cell = p.wb.sheets[si].cells[p.K(r, c)];
  return cell ? cell.v : '';
};

test('the dialog presets rows and values from the columns', () => {
  const CASES = [
    // [rows, expected { rc, vc }, what it shows]
    [[['Ville', 'Genre', 'Qté'], ['Lyon', 'x', '1'], ['Nice', 'x', '2'], ['Metz', 'x', '3'], ['Pau', 'x', '4'], ['Albi', 'x', '5']],
      { rc: 0, vc: 2 }, 'a column of one repeated value ranks after one of five'],
    [[['A', 'B', 'C'], ['x', 'p', 'q'], ['y', 'p', 'r'], ['z', 'q', 's']], { rc: 1, vc: 2 }, 'fewest distinct values; no number: the last column'],
    [[['A', 'B'], ['Un', 'p'], ['un', 'P'], ['UN', 'p']], { rc: 0, vc: 1 }, 'ties go to the leftmost; case does not count'],
    [[['N', 'M'], ['1', '-50'], ['2', '10']], { rc: 0, vc: 1 }, 'no text column: rows on the first; values by sum of absolute values'],
    [[['T', 'N', 'M'], ['a', '5', '1'], ['b', '5', '1'], ['', 'x', '1']], { rc: 0, vc: 1 }, 'a column with one number is numeric; blanks count as a value'],
  ];
  for (const [rows, expected, why] of CASES) {
    const p = pageWith(rows);
    assert.deepStrictEqual({ ...p.defaultFields(0, block(rows)) }, expected, why);
  }
});

test('column headers: the text form of the header, or the column letter when empty', () => {
  const p = pageWith([['Nom', '', '2024', 'VRAI'], ['a', 'b', 'c', 'd']]);
  assert.deepStrictEqual(Array.from(p.columnHeads(0, block([[1, 2, 3, 4]])), (h) => h.name), ['Nom', 'Colonne B', '2024', 'VRAI']);
  p.LANG = 'en';
  assert.deepStrictEqual(Array.from(p.columnHeads(0, block([[1, 2, 3, 4]])), (h) => h.name), ['Nom', 'Column B', '2024', 'TRUE']);
});

test('distinct values: blanks and errors left out, texts merged ignoring case, kinds kept apart, sorted', () => {
  const p = pageWith([['x']]);
  const E = p.err('#N/A');
  const CASES = [
    [[2, '2', null, '', E, 2], [2, '2']],
    [['b', 'B', 'a', 'A'], ['a', 'b']],
    [['Zoé', 'zoé', 'émile', 'Eve'], ['émile', 'Eve', 'Zoé']],
    [['lot 10', 'lot 9', 'lot 100'], ['lot 9', 'lot 10', 'lot 100']],
    [[true, 'x', 3, false, 1.5], [1.5, 3, 'x', false, true]],
    [[], []],
  ];
  for (const [values, expected] of CASES) assert.deepStrictEqual([...p.distinctValues(values)], expected, JSON.stringify(values));
});

test('label cells read back as the same value', () => {
  const p = pageWith([['x']]);
  const CASES = [
    [2, '2'], [-0.5, '-0.5'], [45306, '45306'], [1e-7, '1e-7'], [true, 'VRAI'], [false, 'FAUX'],
    ['Mobilier', 'Mobilier'], ['2', "'2"], ['15/01/2024', "'15/01/2024"], ['10%', "'10%"], ['12:30', "'12:30"],
    ['vrai', "'vrai"], ['=x', "'=x"], ["'a", "''a"], ['<18', '<18'], ['T?', 'T?'], ['*', '*'], ['~', '~'],
  ];
  for (const [v, expected] of CASES) {
    const text = p.labelCell(v);
    assert.strictEqual(text, expected, String(v));
    assert.strictEqual(p.readLiteral(text), v, `${v} reads back`);
  }
});

test('the formula of each calculation, in French and in English', () => {
  const p = pageWith([['x']]);
  const V = 'Ventes!$E$2:$E$9';
  const R = 'Ventes!$B$2:$B$9';
  const pairs = [[R, '$A5']];
  const CASES = [
    ['fr', 'sum', '=SOMME.SI.ENS(Ventes!$E$2:$E$9;Ventes!$B$2:$B$9;$A5)', '=SOMME(Ventes!$E$2:$E$9)'],
    ['fr', 'count', '=NB.SI.ENS(Ventes!$B$2:$B$9;$A5)', '=NBVAL(Ventes!$B$2:$B$9)'],
    ['fr', 'avg', '=SIERREUR(MOYENNE.SI.ENS(Ventes!$E$2:$E$9;Ventes!$B$2:$B$9;$A5);"")', '=MOYENNE(Ventes!$E$2:$E$9)'],
    ['fr', 'max', '=MAX.SI.ENS(Ventes!$E$2:$E$9;Ventes!$B$2:$B$9;$A5)', '=MAX(Ventes!$E$2:$E$9)'],
    ['fr', 'min', '=MIN.SI.ENS(Ventes!$E$2:$E$9;Ventes!$B$2:$B$9;$A5)', '=MIN(Ventes!$E$2:$E$9)'],
    ['en', 'sum', '=SUMIFS(Ventes!$E$2:$E$9,Ventes!$B$2:$B$9,$A5)', '=SUM(Ventes!$E$2:$E$9)'],
    ['en', 'count', '=COUNTIFS(Ventes!$B$2:$B$9,$A5)', '=COUNTA(Ventes!$B$2:$B$9)'],
    ['de', 'avg', '=IFERROR(AVERAGEIFS(Ventes!$E$2:$E$9;Ventes!$B$2:$B$9;$A5);"")', '=AVERAGE(Ventes!$E$2:$E$9)'],
    ['es', 'max', '=MAXIFS(Ventes!$E$2:$E$9;Ventes!$B$2:$B$9;$A5)', '=MAX(Ventes!$E$2:$E$9)'],
  ];
  for (const [lang, f, formula, total] of CASES) {
    p.LANG = lang;
    assert.strictEqual(p.pivotFormula(f, V, pairs), formula, `${lang} ${f}`);
    assert.strictEqual(p.totalFormula(f, V, R), total, `${lang} ${f} total`);
  }
  p.LANG = 'fr';
  assert.strictEqual(p.dataRef('Ventes', { r1: 0, c1: 0, r2: 8, c2: 5 }, 4), 'Ventes!$E$2:$E$9');
  assert.strictEqual(p.dataRef('Mes ventes', { r1: 2, c1: 1, r2: 5, c2: 3 }, 1), "'Mes ventes'!$B$4:$B$6");
});

// Labels that look like criteria, each with the rows it must count and sum.
const TRICKY = [
  ['Clé', 'Montant'],
  ['<18', '1'], ['17', '2'], ["'17", '4'],
  ['>5', '8'], ['T?', '16'], ['Ta', '32'], ['*', '64'], ['~', '128'], ["'=x", '256'], ['x', '512'],
  ['15/01/2024', '1024'], ["'15/01/2024", '2048'], ['Abc', '4096'], ['aBC', '8192'], ['', '16384'],
  ['a\n*', '32768'], ['a\nb', '65536'],
];

// The figure each label must get: the sum over the rows whose key is exactly
// that value (texts ignoring case).
function expectedSums(p) {
  const sums = new Map();
  for (const [k, m] of TRICKY.slice(1)) {
    const v = p.readLiteral(k);
    if (v === null || v === '') continue;
    const key = typeof v === 'string' ? 's' + v.toLowerCase() : 'n' + v;
    sums.set(key, (sums.get(key) || 0) + Number(m));
  }
  return sums;
}

test('each label counts exactly as itself, whatever it looks like, in every language', () => {
  for (const writeLang of ['fr', 'en']) {
    const p = pageWith(TRICKY);
    p.LANG = writeLang;
    build(p, TRICKY, 0, null, 1, 'sum');
    build(p, TRICKY, 0, null, 1, 'count');
    const sums = expectedSums(p);
    for (const readLang of ['fr', 'en', 'de']) {
      p.LANG = readLang;
      for (let r = 5; r < 5 + sums.size; r++) {
        const label = valueAt(p, 1, 'A' + r);
        const key = typeof label === 'string' ? 's' + label.toLowerCase() : 'n' + label;
        const where = `${writeLang}→${readLang} ${label}`;
        assert.strictEqual(valueAt(p, 1, 'B' + r), sums.get(key), 'sum ' + where);
        const n = TRICKY.slice(1).filter(([k]) => key === (typeof p.readLiteral(k) === 'string' ? 's' + p.readLiteral(k).toLowerCase() : 'n' + p.readLiteral(k))).length;
        assert.strictEqual(valueAt(p, 2, 'B' + r), n, 'count ' + where);
      }
      assert.strictEqual(valueAt(p, 1, 'B' + (5 + sums.size)), 131071, 'grand total');
      assert.strictEqual(valueAt(p, 2, 'B' + (5 + sums.size)), 16, 'non-empty keys');
    }
  }
});

test('the exact criterion of a label', () => {
  const p = pageWith([['x']]);
  const CASES = [
    ['<18', '"=~<18"'], ['>5', '"=~>5"'], ['T?', '"=~T~?"'], ['*', '"=~*"'], ['~', '"=~~"'], ['=x', '"=~=x"'],
    ['a*b?~', '"=~a~*b~?~~"'], ['2', '"=~2"'], ['say "hi"', '"=~say ""hi"""'], ['\n*', '"=\n~*"'],
    [2, '"=2"'], [0.1 + 0.2, '"=0.30000000000000004"'], [-1e-7, '"=-1e-7"'], [true, 'VRAI'], [false, 'FAUX'],
  ];
  for (const [v, expected] of CASES) assert.strictEqual(p.exactCriterion(v), expected, JSON.stringify(v));
  p.LANG = 'en';
  assert.strictEqual(p.exactCriterion(true), 'TRUE');
});

const SALES = [
  ['Produit', 'Catégorie', 'Prix unitaire', 'Quantité', 'Total', 'Part du total'],
  ['Chaise', 'Mobilier', '50', '4', '200', '0,1'],
  ['Table', 'Mobilier', '300', '1', '300', '0,1'],
  ['Stylo', 'Papeterie', '2', '100', '200', '0,1'],
  ['Cahier', 'Papeterie', '3', '50', '150', '0,1'],
  ['Écran', 'Informatique', '200', '2', '400', '0,1'],
  ['Souris', 'Informatique', '20', '5', '100', '0,1'],
  ['Lampe', 'Mobilier', '40', '2', '80', '0,1'],
  ['Clavier', 'Informatique', '30', '3', '90', '0,1'],
];

test('a pivot without a column field: sheet, cells, styles, layout and chart', () => {
  const p = pageWith(SALES, 'Ventes');
  p.cur().cells[p.K(1, 4)].s = { fmt: 'currency', dec: 0 };
  build(p, SALES, 1, null, 4, 'sum');
  const sh = p.cur();
  assert.strictEqual(p.wb.active, 1);
  assert.strictEqual(sh.name, 'TCD Catégorie');
  assert.deepStrictEqual([raw(p, 'A1'), raw(p, 'A2'), raw(p, 'A4'), raw(p, 'B4')],
    ['Somme de Total par Catégorie', 'Source : Ventes!A1:F9 · se met à jour automatiquement', 'Catégorie', 'Somme']);
  assert.deepStrictEqual(Array.from(['A5', 'A6', 'A7', 'A8'], (a) => raw(p, a)), ['Informatique', 'Mobilier', 'Papeterie', 'Total général']);
  assert.strictEqual(raw(p, 'B5'), '=SOMME.SI.ENS(Ventes!$E$2:$E$9;Ventes!$B$2:$B$9;"=~Informatique")');
  assert.strictEqual(raw(p, 'B8'), '=SOMME(Ventes!$E$2:$E$9)');
  assert.deepStrictEqual(['B5', 'B6', 'B7', 'B8'].map((a) => valueAt(p, 1, a)), [590, 580, 350, 1520]);
  const style = (a) => ({ ...sh.cells[p.K(p.parseA1(a).r, p.parseA1(a).c)].s });
  assert.deepStrictEqual(style('A1'), { b: true, fs: 15 });
  assert.deepStrictEqual(style('A2'), { i: true, col: 'gris' });
  assert.deepStrictEqual(style('B4'), { b: true, bg: 'bleu', al: 'r' });
  assert.deepStrictEqual(style('B5'), { fmt: 'currency', dec: 0 });
  assert.deepStrictEqual(style('B8'), { b: true, bg: 'gris', fmt: 'currency', dec: 0 });
  assert.strictEqual(sh.cells[p.K(4, 0)].s, undefined);
  assert.deepStrictEqual({ ...sh.colW }, { 0: 190, 1: 120, 2: 120 });
  assert.deepStrictEqual({ ...sh.freeze }, { r: 4, c: 1 });
  assert.deepStrictEqual([...sh.merges], ['A1:F1', 'A2:F2']);
  assert.deepStrictEqual({ ...p.sel }, { ar: 3, ac: 0, er: 3, ec: 0 });
  assert.strictEqual(sh.charts.length, 1);
  const { id, ...chart } = sh.charts[0];
  assert.deepStrictEqual({ ...chart }, { type: 'bar', range: 'A4:B7', x: 396, y: 140, w: 420, h: 280 });
});

test('a pivot with a column field: one column per value, a total column and a total row', () => {
  const rows = [['Région', 'Mois', 'Ventes'], ['Nord', 'jan', '10'], ['Sud', 'jan', '20'], ['Nord', 'fév', '30'], ['Nord', 'jan', '']];
  const p = pageWith(rows);
  p.LANG = 'en';
  build(p, rows, 0, 1, 2, 'avg');
  assert.strictEqual(p.cur().name, 'Pivot Région');
  assert.strictEqual(raw(p, 'A1'), 'Average of Ventes by Région and Mois');
  assert.deepStrictEqual(['B4', 'C4', 'D4', 'A7'].map((a) => raw(p, a)), ['fév', 'jan', 'Total', 'Grand total']);
  assert.strictEqual(raw(p, 'C5'), '=IFERROR(AVERAGEIFS(Données!$C$2:$C$5,Données!$A$2:$A$5,"=~Nord",Données!$B$2:$B$5,"=~jan"),"")');
  const values = ['B5', 'C5', 'D5', 'B6', 'C6', 'D6', 'B7', 'C7', 'D7'].map((a) => valueAt(p, 1, a));
  assert.deepStrictEqual(values, [30, 10, 20, '', 20, 20, 30, 15, 20]);
  assert.deepStrictEqual([...p.cur().merges], ['A1:F1', 'A2:F2']);
  assert.deepStrictEqual({ ...p.cur().colW }, { 0: 190, 1: 120, 2: 120, 3: 120 });
  assert.deepStrictEqual(['D5', 'D7'].map((a) => ({ ...p.cur().cells[p.K(p.parseA1(a).r, p.parseA1(a).c)].s })),
    [{ b: true }, { b: true, bg: 'gris' }]);
  assert.strictEqual(p.cur().charts.length, 0);
});

test('the merges reach the total column when it lies past F', () => {
  const rows = [['K', 'C', 'V'], ...Array.from({ length: 8 }, (x, i) => ['a', 'c' + i, '1'])];
  const p = pageWith(rows);
  build(p, rows, 0, 1, 2, 'count');
  assert.deepStrictEqual([...p.cur().merges], ['A1:J1', 'A2:J2']);
  assert.strictEqual(raw(p, 'J4'), 'Total');
  assert.strictEqual(p.cur().cells[p.K(4, 1)].s, undefined, 'a count has no number format');
});

test('the number 2 and the text 2 make two rows; blanks none', () => {
  const rows = [['K', 'V'], ['2', '1'], ["'2", '10'], ['', '100'], ['2', '1000']];
  const p = pageWith(rows);
  build(p, rows, 0, null, 1, 'sum');
  assert.deepStrictEqual(['A5', 'A6', 'A7'].map((a) => raw(p, a)), ['2', "'2", 'Total général']);
  assert.deepStrictEqual(['B5', 'B6', 'B7'].map((a) => valueAt(p, 1, a)), [1001, 10, 1111]);
});

test('refusals record nothing; 192 row values are built, 193 refused', () => {
  const CASES = [
    // [row count of distinct keys, or the rows themselves, expected sheet count]
    [[['K', 'V'], ['', '1'], ['', '2']], 1],
    [[['K', 'V'], ...Array.from({ length: 193 }, (x, i) => ['k' + i, '1'])], 1],
    [[['K', 'V'], ...Array.from({ length: 192 }, (x, i) => ['k' + i, '1'])], 2],
  ];
  for (const [rows, sheets] of CASES) {
    const p = pageWith(rows);
    const steps = p.undoStack.length;
    build(p, rows, 0, null, 1, 'sum');
    assert.strictEqual(p.wb.sheets.length, sheets);
    assert.strictEqual(p.undoStack.length, steps + sheets - 1);
  }
  const wide = [['K', 'C', 'V'], ...Array.from({ length: 28 }, (x, i) => ['a', 'c' + i, '1'])];
  const p = pageWith(wide);
  build(p, wide, 0, 1, 2, 'sum');
  assert.strictEqual(p.wb.sheets.length, 1, '28 column values');
});

test('two pivots on the same field get distinct names; undo takes the whole sheet away', () => {
  const p = pageWith(SALES, 'Ventes');
  build(p, SALES, 1, null, 4, 'sum');
  p.switchSheet(0);
  build(p, SALES, 1, null, 4, 'count');
  assert.deepStrictEqual(p.wb.sheets.map((s) => s.name), ['Ventes', 'TCD Catégorie', 'TCD Catégorie (2)']);
  p.undo();
  assert.deepStrictEqual(p.wb.sheets.map((s) => s.name), ['Ventes', 'TCD Catégorie']);
  assert.strictEqual(p.wb.active, 0);
});

test('the figures follow a later edit of the source', () => {
  const p = pageWith(SALES, 'Ventes');
  build(p, SALES, 1, null, 4, 'sum');
  p.wb.sheets[0].cells[p.K(1, 4)].v = '1200';
  assert.strictEqual(valueAt(p, 1, 'B6'), 1580);
});

test('the sheet name drops forbidden characters and keeps 26 characters', () => {
  const p = pageWith([['x']]);
  assert.strictEqual(p.pivotSheetName('Prix [HT]/unité: brut?'), 'TCD Prix  HT  unité  brut');
  assert.strictEqual(p.pivotSheetName('a'.repeat(40)), 'TCD ' + 'a'.repeat(22));
});
