// Inserting and deleting rows and columns: the rewritten references, the
// moved cells and features, the names, and the refusal to push cells off.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { movedNames, otherSheetEdits, otherSheetValidations, pushesCellsOff, structuralSheet } from './structural-plan.js';
import { normalizeSheet } from '../grid/workbook.js';

const rowsAt = (at, n, del = false) => ({ axis: 'r', at, n, del, sheet: 'Ventes' });
const colsAt = (at, n, del = false) => ({ axis: 'c', at, n, del, sheet: 'Ventes' });

function sheetWith(cells = {}, members = {}) {
  return normalizeSheet({ name: 'Ventes', cells: Object.fromEntries(Object.entries(cells).map(([k, v]) => [k, { v }])), ...members });
}

// The raw text at key k after the change.
const rawAfter = (cells, e, k) => structuralSheet(sheetWith(cells), e).cells[k]?.v;

test('formulas of the edited sheet follow the rows and columns', () => {
  const CASES = [
    // [formula in B1 (key 0,1), change, key after, formula after]
    ['=SOMME(A2:A10)', rowsAt(3, 2, true), '0,1', '=SOMME(A2:A8)'],
    ['=SOMME(A2:A10)', rowsAt(1, 1), '0,1', '=SOMME(A3:A11)'],
    ['=SOMME(A2:A10)', rowsAt(4, 1), '0,1', '=SOMME(A2:A11)'],
    ['=SOMME(A2:A10)', rowsAt(10, 1), '0,1', '=SOMME(A2:A10)'],
    ['=A5', rowsAt(4, 1, true), '0,1', '=#REF!'],
    ['=SOMME(A4:A6)', rowsAt(3, 3, true), '0,1', '=SOMME(#REF!)'],
    ['=SOMME(A3:A6)', rowsAt(3, 5, true), '0,1', '=SOMME(A3:A3)'],
    ['=SOMME(A6:A3)', rowsAt(3, 5, true), '0,1', '=SOMME(A3:A3)'],
    ['=$A$5', rowsAt(4, 1), '0,1', '=$A$6'],
    ['=$C$1+D1', colsAt(1, 1), '0,2', '=$D$1+E1'],
    ['=SOMME(A1:D1)', colsAt(2, 2, true), '0,1', '=SOMME(A1:B1)'],
    ['="A1"&A2', rowsAt(0, 1), '1,1', '="A1"&A3'],
    ['=Ventes!B3+ventes!B3', rowsAt(0, 1), '1,1', '=Ventes!B4+ventes!B4'],
    ['=Autre!B3', rowsAt(0, 1), '1,1', '=Autre!B3'],
    ['=A200', rowsAt(150, 1), '0,1', '=A201'],
  ];
  for (const [f, e, k, after] of CASES) {
    assert.strictEqual(rawAfter({ '0,1': f }, e, k), after, f + ' ' + JSON.stringify(e));
  }
});

test('a cell formatted as text holding "=…" is text and is never rewritten', () => {
  const sheet = normalizeSheet({ name: 'Ventes', cells: { '0,1': { v: '=A5', s: { fmt: 'text' } } } });
  assert.deepStrictEqual(structuralSheet(sheet, rowsAt(0, 2)).cells['2,1'], { v: '=A5', s: { fmt: 'text' } });
  const other = normalizeSheet({ name: 'Autre', cells: { '0,0': { v: '=Ventes!A5', s: { fmt: 'text' } } } });
  assert.deepStrictEqual(otherSheetEdits(other, rowsAt(0, 2)), []);
});

test('cells move with their rows and columns; deleted ones go; the others stay put', () => {
  const cells = { '0,0': 'a', '3,0': 'b', '4,2': 'c', '9,5': 'd' };
  const keys = (e) => Object.fromEntries(Object.entries(structuralSheet(sheetWith(cells), e).cells).map(([k, c]) => [c.v, k]));
  assert.deepStrictEqual(keys(rowsAt(3, 2)), { a: '0,0', b: '5,0', c: '6,2', d: '11,5' });
  assert.deepStrictEqual(keys(rowsAt(3, 2, true)), { a: '0,0', d: '7,5' });
  assert.deepStrictEqual(keys(colsAt(1, 1)), { a: '0,0', b: '3,0', c: '4,3', d: '9,6' });
  assert.deepStrictEqual(keys(colsAt(0, 3, true)), { d: '9,2' });
});

test('other sheets change only where they name the edited sheet, whatever its quoting', () => {
  const other = normalizeSheet({
    name: 'Autre',
    cells: { '0,0': { v: '=Ventes!B3' }, '0,1': { v: '=B3' }, '0,2': { v: "='Ventes'!B3:B9" }, '0,3': { v: 'Ventes!B3' } },
  });
  assert.deepStrictEqual(otherSheetEdits(other, rowsAt(2, 1)), [
    { r: 0, c: 0, v: '=Ventes!B4' },
    { r: 0, c: 2, v: "='Ventes'!B4:B10" },
  ]);
  const quoted = { axis: 'r', at: 0, n: 1, del: false, sheet: 'Mes ventes' };
  const cell = normalizeSheet({ name: 'X', cells: { '0,0': { v: "='Mes ventes'!A1+'mes VENTES'!A2" } } });
  assert.deepStrictEqual(otherSheetEdits(cell, quoted), [{ r: 0, c: 0, v: "='Mes ventes'!A2+'mes VENTES'!A3" }]);
});

test('validation lists of other sheets follow only where their source names the edited sheet', () => {
  const valid = [{ range: 'A1', src: '=Ventes!$H$2:$H$4' }, { range: 'A2', src: '=$H$2:$H$4' }, { range: 'A3', src: 'Ventes;Autre' }];
  const other = normalizeSheet({ name: 'Autre', valid });
  assert.deepStrictEqual(otherSheetValidations(other, rowsAt(0, 1)), [{ range: 'A1', src: '=Ventes!$H$3:$H$5' }, valid[1], valid[2]]);
  assert.strictEqual(otherSheetValidations(other, { ...rowsAt(0, 1), sheet: 'Bilan' }), null);
});

test('names follow the edited sheet and keep "#REF!" for deleted cells', () => {
  const names = { TOTAL: 'Ventes!$B$10', ZONE: 'Ventes!$A$2:$A$5', AILLEURS: 'Autre!$A$1', SEUL: 'Ventes!$A$3' };
  assert.deepStrictEqual(movedNames(names, rowsAt(2, 1, true)), [
    ['TOTAL', 'Ventes!$B$9'],
    ['ZONE', 'Ventes!$A$2:$A$4'],
    ['SEUL', '#REF!'],
  ]);
});

test('sizes and hidden marks follow their rows or columns; deleted or pushed-off entries go', () => {
  const sheet = sheetWith({}, { rowH: { 1: 40, 5: 30, 199: 50 }, hiddenRows: { 2: true, 6: true }, colW: { 0: 120, 3: 80 }, hiddenCols: { 4: true } });
  const rows = structuralSheet(sheet, rowsAt(2, 1));
  assert.deepStrictEqual(rows.rowH, { 1: 40, 6: 30 });
  assert.deepStrictEqual(rows.hiddenRows, { 3: true, 7: true });
  assert.deepStrictEqual(rows.colW, sheet.colW);
  const cols = structuralSheet(sheet, colsAt(3, 2, true));
  assert.deepStrictEqual(cols.colW, { 0: 120 });
  assert.deepStrictEqual(cols.hiddenCols, {});
});

test('ranged features follow, shrink, or go when nothing of them is left', () => {
  const sheet = sheetWith({}, {
    merges: ['A1:C1', 'E5:F6', 'B2:B3'],
    cf: [{ range: 'B2:D4', type: 'bars' }, { range: 'C1:C9', type: 'neg' }],
    charts: [{ id: 'g1', type: 'bar', range: 'A1:C5', x: 0, y: 30, w: 420, h: 280 }],
    valid: [{ range: 'C2:C5', src: '=$H$2:$H$4' }, { range: 'D2', src: 'Oui;Non' }, { range: 'C7', src: '=Autre!$C$1:$C$3' }],
    filter: { range: 'A1:D9', hide: { 1: ['x'] } },
  });
  const delB = structuralSheet(sheet, colsAt(1, 1, true));
  assert.deepStrictEqual(delB.merges, ['A1:B1', 'D5:E6']);
  assert.deepStrictEqual(delB.cf.map((r) => r.range), ['B2:C4', 'B1:B9']);
  assert.deepStrictEqual(delB.charts.map((c) => c.range), ['A1:B5']);
  assert.deepStrictEqual(delB.valid, [{ range: 'B2:B5', src: '=$G$2:$G$4' }, { range: 'C2', src: 'Oui;Non' }, { range: 'B7', src: '=Autre!$C$1:$C$3' }]);
  assert.deepStrictEqual(delB.filter, { range: 'A1:C9', hide: {} });
  const delAC = structuralSheet(sheet, colsAt(0, 3, true));
  assert.deepStrictEqual(delAC.merges, ['B5:C6']);
  assert.deepStrictEqual(delAC.cf.map((r) => r.range), ['A2:A4']);
  assert.deepStrictEqual(delAC.charts, []);
  assert.deepStrictEqual(delAC.valid.map((d) => d.range), ['A2']);
  const insRow = structuralSheet(sheet, rowsAt(1, 2));
  assert.deepStrictEqual(insRow.merges, ['A1:C1', 'E7:F8', 'B4:B5']);
  assert.deepStrictEqual(insRow.valid[0], { range: 'C4:C7', src: '=$H$4:$H$6' });
  assert.deepStrictEqual(insRow.filter, { range: 'A1:D11', hide: { 1: ['x'] } });
  assert.strictEqual(structuralSheet(sheet, rowsAt(0, 9, true)).filter, null);
  assert.deepStrictEqual(sheet.merges, ['A1:C1', 'E5:F6', 'B2:B3'], 'the record read is left as it was');
});

test('an insertion that would push a cell, a style or a note off the grid is refused', () => {
  const CASES = [
    // [cell key, change, refused]
    ['199,0', rowsAt(199, 1), true],
    ['199,0', rowsAt(0, 1), true],
    ['198,0', rowsAt(0, 1), false],
    ['198,0', rowsAt(0, 2), true],
    ['5,0', rowsAt(0, 200), true],
    ['5,0', rowsAt(6, 200), false],
    ['0,29', colsAt(29, 1), true],
    ['0,28', colsAt(0, 1), false],
    ['0,28', colsAt(29, 1), false],
    ['199,29', rowsAt(0, 1, true), false],
    ['199,29', colsAt(0, 30, true), false],
  ];
  for (const [k, e, refused] of CASES) {
    assert.strictEqual(pushesCellsOff({ cells: { [k]: { v: '', s: { b: true } } } }, e), refused, k + ' ' + JSON.stringify(e));
  }
});
