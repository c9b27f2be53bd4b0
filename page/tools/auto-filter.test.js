// The auto-filter: which rows a filter hides at each render, the keys and
// labels of values in either language, the entries of a column's menu, and
// the commands that add, clear and change a filter, one undo step each.
import test from 'node:test';
import assert from 'node:assert';
import { sheetPage } from '../test-support/sheet-page.js';

// A table in A1:C7: a header row, a number column (one shown with two
// decimals), a text column with an empty cell, a formula and a boolean.
const TABLE = {
  values: {
    A1: 'Nom', B1: 'Prix', C1: 'Ville',
    A2: 'a', B2: '12,5', C2: 'Paris',
    A3: 'b', B3: '3', C3: 'Lyon',
    A4: 'c', B4: '12,5', C4: '',
    A5: 'd', B5: '=B3*2', C5: 'paris',
    A6: 'e', B6: '1000', C6: 'VRAI',
    A7: 'f', B7: '3',
  },
  styles: { B6: { fmt: 'number', dec: 2 } },
};

const withFilter = (hide, range = 'A1:C7') => sheetPage({ ...TABLE, extra: { filter: { range, hide } } });
const filterOf = (p) => JSON.parse(JSON.stringify(p.cur().filter));
const hiddenRows = (p) => [...p.filterHidden].sort((a, b) => a - b).map((r) => r + 1);

test('the rows a filter hides, by the French display text of each filtered column', () => {
  const CASES = [
    // [hide, range, rows hidden (1-based)]
    [{}, 'A1:C7', []],
    [{ 1: ['12,5'] }, 'A1:C7', [2, 4]],
    [{ 1: ['6'] }, 'A1:C7', [5]],
    [{ 1: ['1 000,00'.replace(' ', '\u00a0')] }, 'A1:C7', [6]],
    [{ 2: ['(Vides)'] }, 'A1:C7', [4, 7]],
    [{ 2: ['Paris'] }, 'A1:C7', [2]],
    [{ 2: ['VRAI'] }, 'A1:C7', [6]],
    [{ 1: ['3'], 2: ['Paris'] }, 'A1:C7', [2, 3, 7]],
    [{ 1: [], 2: [] }, 'A1:C7', []],
    [{ 1: ['12,5'] }, 'A1:C3', [2]],
    [{ 1: ['12,5'] }, 'not a range', []],
    [{ 0: ['(Vides)'] }, 'A199:A250', [200]],
  ];
  for (const [hide, range, rows] of CASES) {
    const { p } = withFilter(hide, range);
    assert.deepStrictEqual(hiddenRows(p), rows, JSON.stringify([hide, range]));
  }
});

test('the grouped thousands of a formatted number are part of its key', () => {
  const { p } = withFilter({});
  assert.strictEqual(p.filterText(0, 5, 1), p.canon(() => p.formatValue(1000, { fmt: 'number', dec: 2 })));
});

test('keys stay French in English while labels follow the language', () => {
  const { p } = withFilter({ 1: ['12,5'] });
  p.LANG = 'en';
  p.render();
  assert.deepStrictEqual(hiddenRows(p), [2, 4], 'the same rows stay hidden');
  assert.deepStrictEqual([p.filterText(0, 1, 1), p.filterAff(0, 1, 1)], ['12,5', '12.5']);
  assert.deepStrictEqual([p.filterText(0, 3, 2), p.filterAff(0, 3, 2)], ['(Vides)', '(Blanks)']);
  const entries = p.filterEntries(0, p.parseRange('A1:C7'), 1);
  assert.deepStrictEqual([...entries].map((e) => [e.key, e.label, e.count]), [['1\u00a0000,00', '1,000.00', 1], ['3', '3', 2], ['6', '6', 1], ['12,5', '12.5', 2]]);
});

test('the menu entries: one per key with its count, by label with numbers in order, the empty ones last', () => {
  const { p } = withFilter({});
  const entries = p.filterEntries(0, p.parseRange('A1:C7'), 2);
  assert.deepStrictEqual([...entries].map((e) => [e.key, e.count]), [['Lyon', 1], ['paris', 1], ['Paris', 1], ['VRAI', 1], ['(Vides)', 2]]);
});

test('the header cells carry the button, marked on a filtered column', () => {
  const { p } = withFilter({ 1: ['3'], 2: [] });
  const classes = [0, 1, 2, 3].map((c) => p.tds[0][c].className);
  assert.deepStrictEqual(classes, ['fhead', 'fhead factive', 'fhead', '']);
});

test('adding, clearing and removing a filter: one undo step each, a table of one row refused', () => {
  const { p, document } = sheetPage({ ...TABLE, sel: 'B3' });
  p.toggleFilter();
  assert.deepStrictEqual(filterOf(p), { range: 'A1:C7', hide: {} }, 'the data block around the cell');
  p.setHiddenKeys(1, ['3']);
  assert.deepStrictEqual(hiddenRows(p), [3, 7]);
  p.setHiddenKeys(1, []);
  assert.deepStrictEqual(filterOf(p).hide, { 1: [] }, 'every box ticked stores an empty list');
  p.setHiddenKeys(2, ['Lyon']);
  p.setHiddenKeys(1, null);
  assert.deepStrictEqual(filterOf(p).hide, { 2: ['Lyon'] }, 'clearing a column removes its list');
  p.clearFilters();
  assert.deepStrictEqual(filterOf(p), { range: 'A1:C7', hide: {} });
  p.toggleFilter();
  assert.strictEqual(p.cur().filter, null);
  assert.strictEqual(p.undoStack.length, 7);
  p.undo();
  assert.deepStrictEqual(filterOf(p), { range: 'A1:C7', hide: {} });

  const lone = sheetPage({ values: { A1: 'x', B1: 'y' }, sel: 'A1' });
  lone.p.toggleFilter();
  assert.strictEqual(lone.p.cur().filter, null);
  assert.strictEqual(lone.p.undoStack.length, 0);
  assert.deepStrictEqual([...lone.document.toasts], ['Place-toi dans un tableau qui a une ligne d’en-tête.']);
  assert.ok(document.toasts.includes('Filtre ajouté : clique sur ▾ dans les en-têtes pour filtrer ou trier.'));
});

test('clearing the filters of a sheet without one records nothing', () => {
  const { p } = sheetPage(TABLE);
  p.clearFilters();
  assert.strictEqual(p.undoStack.length, 0);
});

test('inserting a column forgets the hidden lists, inserting a row keeps them', () => {
  const { p } = withFilter({ 1: ['3'] });
  p.setSel(0, 0);
  p.doAct('insRow');
  assert.deepStrictEqual(filterOf(p), { range: 'A2:C8', hide: { 1: ['3'] } });
  assert.deepStrictEqual(hiddenRows(p), [4, 8]);
  p.doAct('insCol');
  assert.deepStrictEqual(filterOf(p), { range: 'B2:D8', hide: {} });
  assert.deepStrictEqual(hiddenRows(p), []);
});
