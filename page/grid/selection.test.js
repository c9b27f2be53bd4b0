import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';

// One page for every case, drawn into a document of stand-ins: each case
// installs its own sheet and renders it, so that its merges and the rows its
// filter hides are known as on screen. A render layer stands for the filter
// and counts the repaints of the selection; scrolling into view is left to
// the browser tests.
const p = loadPage({ globals: { document: fakeDocument() } });
let painted = 0;
let filterHidden = new Set();
p.addRenderLayer({ hiddenRows: () => filterHidden, overlay: () => { painted++; } });
p.buildGrid();

const addr = (a) => {
  const m = /^([A-Z]+)(\d+)$/.exec(a);
  return { r: Number(m[2]) - 1, c: p.colIndex(m[1]) };
};

// cells: A1 addresses holding a value; styled: cells with a style and a note
// but no value; extra: sheet members; filtered: rows hidden by the filter.
function useSheet({ cells = [], styled = [], extra = {}, filtered = [] } = {}) {
  const s = p.newSheet('Essai');
  for (const a of cells) { const { r, c } = addr(a); s.cells[r + ',' + c] = { v: 'x' }; }
  for (const a of styled) { const { r, c } = addr(a); s.cells[r + ',' + c] = { v: '', s: { b: true }, note: 'n' }; }
  Object.assign(s, extra);
  p.wb = { title: 't', sheets: [s], active: 0, names: {} };
  filterHidden = new Set(filtered);
  p.applyColWidths();
  p.render();
}

function selectFrom(plage) {
  const [a, e = a] = plage.split(':');
  const A = addr(a); const E = addr(e);
  p.setSel(A.r, A.c, E.r, E.c);
}

function selText() {
  const s = p.sel;
  const a = p.A1(s.ar, s.ac); const e = p.A1(s.er, s.ec);
  return a === e ? a : a + ':' + e;
}

const BLOCK = ['A5', 'A6', 'A7', 'A8'];
const ROW_GAPS = ['A5', 'D5', 'E5', 'H5'];
const MERGED = { merges: ['A1:C2'] };
const HIDDEN_3_5 = { hiddenRows: { 2: true, 3: true, 4: true } };

// [case, sheet, start selection (active:extent), move, expected selection]
const MOVES = [
  ['jump from an empty cell to the first filled one', { cells: BLOCK }, 'A1', ['jump', 1, 0], 'A5'],
  ['jump along a block to its last cell', { cells: BLOCK }, 'A5', ['jump', 1, 0], 'A8'],
  ['jump past the last block to the grid edge', { cells: BLOCK }, 'A8', ['jump', 1, 0], 'A200'],
  ['jump back up onto the block', { cells: BLOCK }, 'A200', ['jump', -1, 0], 'A8'],
  ['jump with Shift extends from the active cell', { cells: BLOCK }, 'A5', ['jumpShift', 1, 0], 'A5:A8'],
  ['jump with Shift goes on from the extent', { cells: BLOCK }, 'A5:A8', ['jumpShift', 1, 0], 'A5:A200'],
  ['jump right across a gap', { cells: ROW_GAPS }, 'A5', ['jump', 0, 1], 'D5'],
  ['jump right to the end of a two-cell block', { cells: ROW_GAPS }, 'D5', ['jump', 0, 1], 'E5'],
  ['jump right from a block end to the next block', { cells: ROW_GAPS }, 'E5', ['jump', 0, 1], 'H5'],
  ['jump right past the last block', { cells: ROW_GAPS }, 'H5', ['jump', 0, 1], 'AD5'],
  ['jump at the grid edge stays', { cells: ROW_GAPS }, 'A5', ['jump', 0, -1], 'A5'],
  ['jump ignores hidden rows', { cells: ['A4'], extra: HIDDEN_3_5 }, 'A1', ['jump', 1, 0], 'A4'],
  ['a styled cell without value is empty for jumps', { styled: ['B5', 'B9'] }, 'B1', ['jump', 1, 0], 'B200'],
  ['down from a merge leaves from its last row', { extra: MERGED }, 'A1:C2', ['move', 1, 0], 'A3'],
  ['right from a merge leaves from its last column', { extra: MERGED }, 'A1:C2', ['move', 0, 1], 'D1'],
  ['landing in a merge selects all of it', { extra: MERGED }, 'B3', ['move', -1, 0], 'A1:C2'],
  ['down skips hidden rows', { extra: HIDDEN_3_5 }, 'A2', ['move', 1, 0], 'A6'],
  ['up skips hidden rows', { extra: HIDDEN_3_5 }, 'A6', ['move', -1, 0], 'A2'],
  ['down skips rows hidden by the filter', { filtered: [2, 3] }, 'A2', ['move', 1, 0], 'A5'],
  ['right skips hidden columns', { extra: { hiddenCols: { 1: true } } }, 'A1', ['move', 0, 1], 'C1'],
  ['hidden rows at the grid edge are stepped onto', { extra: { hiddenRows: { 198: true, 199: true } } }, 'A198', ['move', 1, 0], 'A200'],
  ['up at the first row stays', {}, 'C1', ['move', -1, 0], 'C1'],
  ['a page down lands on a hidden row', { extra: { hiddenRows: { 21: true } } }, 'A2', ['move', 20, 0], 'A22'],
  ['a page down stops at the last row', {}, 'A190', ['move', 20, 0], 'A200'],
  ['a page up stops at the first row', {}, 'B15', ['move', -20, 0], 'B1'],
  ['a move collapses a range onto the next cell', {}, 'B2:D4', ['move', 1, 0], 'B3'],
  ['Shift moves the extent only', {}, 'B2', ['moveShift', 1, 1], 'B2:C3'],
  ['Shift goes on from the extent', {}, 'B2:C3', ['moveShift', 0, -1], 'B2:B3'],
  ['Shift with a page step repeats it over hidden rows', { extra: { hiddenRows: { 21: true } } }, 'A2', ['moveShift', 20, 0], 'A2:A42'],
  ['Shift steps over hidden rows one by one', { extra: HIDDEN_3_5 }, 'A2', ['moveShift', 1, 0], 'A2:A6'],
];

const RUN = {
  jump: (dr, dc) => p.jumpSel(dr, dc, false),
  jumpShift: (dr, dc) => p.jumpSel(dr, dc, true),
  move: (dr, dc) => p.moveActive(dr, dc, false),
  moveShift: (dr, dc) => p.moveActive(dr, dc, true),
};

test('movement and selection rules', async (t) => {
  for (const [name, sheet, from, [how, dr, dc], expected] of MOVES) {
    await t.test(name, () => {
      useSheet(sheet);
      selectFrom(from);
      const before = painted;
      RUN[how](dr, dc);
      assert.strictEqual(selText(), expected);
      assert.strictEqual(painted, before + 1, 'the selection is repainted once');
    });
  }
});

test('jump steps on an empty sheet and from a filled cell with no neighbour', () => {
  useSheet({ cells: ['C3'] });
  assert.strictEqual(JSON.stringify(p.jump(2, 2, 0, 1)), JSON.stringify({ r: 2, c: 29 }));
  assert.strictEqual(JSON.stringify(p.jump(2, 2, -1, 0)), JSON.stringify({ r: 0, c: 2 }));
});

const REGIONS = [
  ['diagonal neighbours join the region', ['B2', 'C2', 'B3', 'C3', 'E5'], 'D4', 'B2:E5'],
  ['a cell without filled neighbour is alone', ['F9'], 'B2', 'B2'],
  ['a block around a filled cell', ['A1', 'B1', 'A2', 'B2', 'D1'], 'A1', 'A1:B2'],
  ['a block at the grid corner', ['AC199', 'AD199', 'AD200'], 'AD200', 'AC199:AD200'],
  ['a gap of one empty row separates blocks', ['A1', 'A3'], 'A1', 'A1'],
];

test('current region', async (t) => {
  for (const [name, cells, from, expected] of REGIONS) {
    await t.test(name, () => {
      useSheet({ cells });
      const { r, c } = addr(from);
      const g = p.currentRegion(r, c);
      assert.strictEqual(p.rangeStr(g), expected);
    });
  }
});

test('setSel clamps into the grid, selectCell widens to a merge', () => {
  useSheet({ extra: { merges: ['B2:C4'] } });
  p.setSel(-3, 40, 250, -1);
  assert.strictEqual(selText(), 'AD1:A200');
  p.selectCell(3, 2);
  assert.strictEqual(selText(), 'B2:C4');
  assert.strictEqual(JSON.stringify(p.selRect()), JSON.stringify({ r1: 1, c1: 1, r2: 3, c2: 2 }));
  assert.strictEqual(p.isSingle(p.selRect()), false);
});
