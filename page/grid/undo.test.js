import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';

function sheet(name, extra = {}) {
  return {
    name, cells: {}, colW: {}, rowH: {}, cf: [], charts: [], merges: [], valid: [],
    hiddenRows: {}, hiddenCols: {}, filter: null, freeze: { r: 0, c: 0 }, ...extra,
  };
}

function fixture() {
  return {
    title: 'Essai',
    sheets: [
      sheet('Ventes', {
        cells: { '0,0': { v: 'Produit', s: { b: true } }, '1,0': { v: 'Stylo' }, '1,1': { v: '=A1', note: 'n' } },
        colW: { 0: 150 }, cf: [{ range: 'B2:B9', type: 'bars' }], freeze: { r: 1, c: 0 },
        sel: { ar: 1, ac: 1, er: 1, ec: 1 },
      }),
      sheet('Budget', { charts: [{ id: 'x1', type: 'bar', range: 'A1:B3', x: 10, y: 20, w: 300, h: 200 }] }),
    ],
    active: 0,
    names: { TOTAL: 'Ventes!$B$2' },
  };
}

// A page with the history over a plain workbook, in a document of stand-ins;
// the screen refresh after a restore is counted instead of drawn.
function pageWithWorkbook(w = fixture()) {
  const document = fakeDocument();
  const p = loadPage({ globals: { document } });
  p.wb = w;
  const page = { p, document, refreshes: 0 };
  p.setSheetChangeRefresh(() => { page.refreshes++; });
  return page;
}

const state = (p) => JSON.stringify(p.wb);
// Values made inside the page belong to another realm: compare their JSON.
const same = (actual, expected, msg) => assert.strictEqual(JSON.stringify(actual), JSON.stringify(expected), msg);

// Each edit changes one kind of thing a snapshot must carry, through the mutators.
const EDITS = [
  ['a new cell', (p, [a]) => { p.setRaw(5, 2, '42', a); }],
  ['a changed cell', (p, [a]) => { p.setRaw(1, 0, 'Crayon', a); }],
  ['a removed cell', (p, [a]) => { p.putCell(a, 0, 0, ''); }],
  ['a style', (p, [a]) => { p.setStyleRaw(a, 1, 0, { fmt: 'currency', dec: 2 }); }],
  ['a note', (p, [a]) => { p.setNote(a, 1, 1, 'autre'); }],
  ['a column width and a row height', (p, [a]) => { p.setSheetEntry(a, 'colW', 3, 40); p.setSheetEntry(a, 'rowH', 2, 60); }],
  ['a rule', (p, [a]) => { p.setSheetMember(a, 'cf', [...a.cf, { range: 'A1:A3', type: 'neg' }]); }],
  ['a chart move', (p, [, b]) => { p.setSheetMember(b, 'charts', [{ ...b.charts[0], x: 400 }]); }],
  ['a filter', (p, [a]) => { p.setSheetMember(a, 'filter', { range: 'A1:B3', hide: { 0: ['Stylo'] } }); }],
  ['hidden rows and frozen panes', (p, [, b]) => { p.setSheetEntry(b, 'hiddenRows', 4, true); p.setSheetMember(b, 'freeze', { r: 2, c: 1 }); }],
  ['a merge and a validation list', (p, [a]) => {
    p.setSheetMember(a, 'merges', [...a.merges, 'C1:D1']);
    p.setSheetMember(a, 'valid', [...a.valid, { range: 'B2:B4', src: 'Oui;Non' }]);
  }],
  ['a defined name', (p) => { p.setName('TAUX', 'Ventes!$C$1'); }],
  ['a new sheet made active', (p) => { p.insertSheet({ name: 'Neuve', cells: { '0,0': { v: 'x' } } }); p.setActive(2); }],
  ['a renamed sheet', (p, [, b]) => { p.setSheetMember(b, 'name', 'Budget T1'); }],
  ['a deleted sheet', (p) => { p.removeSheet(0); p.setActive(0); }],
  ['a saved selection', (p, [a]) => { p.setSheetMember(a, 'sel', { ar: 3, ac: 2, er: 5, ec: 4 }); }],
  ['the title', (p) => { p.setTitle('Autre'); }],
];

test('undo and redo give back exactly each state of a chain of edits', () => {
  const { p, document } = pageWithWorkbook();
  const states = [state(p)];
  for (const [, edit] of EDITS) {
    p.pushUndo();
    edit(p, p.wb.sheets);
    states.push(state(p));
  }
  for (let i = EDITS.length - 1; i >= 0; i--) {
    p.undo();
    assert.strictEqual(state(p), states[i], `undo of ${EDITS[i][0]}`);
  }
  for (let i = 1; i <= EDITS.length; i++) {
    p.redo();
    assert.strictEqual(state(p), states[i], `redo of ${EDITS[i - 1][0]}`);
  }
  same(document.toasts, []);
});

test('restoring keeps the order of the cells, so later snapshots still share chunks', () => {
  const { p } = pageWithWorkbook();
  p.pushUndo();
  p.setRaw(0, 0, 'autre', p.wb.sheets[0]);
  p.undo();
  same(Object.keys(p.wb.sheets[0].cells), ['0,0', '1,0', '1,1']);
});

test('a restored active index outside the sheets is clamped', () => {
  const { p } = pageWithWorkbook();
  p.wb.active = 1;
  p.pushUndo();
  p.undoStack.at(-1).active = 9;
  p.removeSheet(1);
  p.setActive(0);
  p.undo();
  assert.strictEqual(p.wb.active, 1);
});

test('the history keeps 120 steps and says when nothing is left', () => {
  const { p, document } = pageWithWorkbook();
  for (let i = 0; i < 121; i++) {
    p.pushUndo();
    p.setRaw(9, 9, String(i), p.wb.sheets[0]);
  }
  assert.strictEqual(p.undoStack.length, 120);
  for (let i = 0; i < 120; i++) p.undo();
  assert.strictEqual(p.wb.sheets[0].cells['9,9'].v, '0', 'the oldest step was the one dropped');
  same(document.toasts, []);
  p.undo();
  same(document.toasts, ['Rien à annuler']);
  assert.strictEqual(p.wb.sheets[0].cells['9,9'].v, '0');
});

test('a new step after an undo empties the redo stack', () => {
  const { p, document } = pageWithWorkbook();
  p.pushUndo();
  p.setTitle('Un');
  p.undo();
  p.pushUndo();
  p.setTitle('Deux');
  p.redo();
  same(document.toasts, ['Rien à rétablir']);
  assert.strictEqual(p.wb.title, 'Deux');
});

test('undo and redo drop the text of an open cell edit first', () => {
  for (const [command, message] of [['undo', 'Rien à annuler'], ['redo', 'Rien à rétablir']]) {
    const { p, document } = pageWithWorkbook();
    const editor = document.createElement('textarea');
    p.setEditorEl(editor);
    p.setEditing({ r: 0, c: 0, mode: 'edit', src: 'cell' });
    editor.value = 'brouillon';
    p[command]();
    assert.strictEqual(p.editing, null, command);
    assert.strictEqual(editor.value, '', command);
    assert.strictEqual(p.wb.sheets[0].cells['0,0'].v, 'Produit', `${command}: the text is not committed`);
    same(document.toasts, [message], command);
  }
});

test('undo and redo refresh the screen and the title field', () => {
  const page = pageWithWorkbook();
  const { p, document } = page;
  const titleField = document.getElementById('wb-title');
  p.pushUndo();
  p.setTitle('Un');
  p.undo();
  assert.strictEqual(titleField.value, 'Essai', 'the title field shows the restored title');
  p.redo();
  assert.strictEqual(page.refreshes, 2);
  assert.strictEqual(titleField.value, 'Un');
});

function fullSheet(name) {
  const s = sheet(name);
  for (let r = 0; r < 200; r++) for (let c = 0; c < 30; c++) s.cells[r + ',' + c] = { v: String(r * 30 + c) };
  return s;
}

const differing = (a, b) => a.c.filter((t, n) => t !== b.c[n]).length + Math.abs(a.c.length - b.c.length);

test('a one-cell change in a full sheet stores one new chunk; other sheets are shared whole', () => {
  const { p } = pageWithWorkbook({ title: 'G', sheets: [fullSheet('A'), fullSheet('B')], active: 0, names: {} });
  const before = p.snapshot();
  assert.strictEqual(before.sheets[0].c.length, Math.ceil(6000 / 64));
  p.setRaw(100, 7, 'changé', p.wb.sheets[0]);
  const after = p.snapshot();
  assert.strictEqual(differing(after.sheets[0], before.sheets[0]), 1);
  assert.strictEqual(after.sheets[1], before.sheets[1]);
  assert.strictEqual(after.names, before.names);
});

test('a new cell at the end changes the last chunk only', () => {
  const { p } = pageWithWorkbook({ title: 'G', sheets: [fullSheet('A')], active: 0, names: {} });
  p.putCell(p.wb.sheets[0], 199, 29, '');
  const before = p.snapshot();
  p.setRaw(199, 29, 'fin', p.wb.sheets[0]);
  const after = p.snapshot();
  assert.strictEqual(differing(after.sheets[0], before.sheets[0]), 1);
  assert.strictEqual(after.sheets[0].c.at(-1).endsWith('"199,29":{"v":"fin"}'), true);
});

test('a sheet without cells has no chunk and comes back empty', () => {
  const { p } = pageWithWorkbook();
  const s = p.snapshot();
  same(s.sheets[1].c, []);
  p.restore(s);
  same(p.wb.sheets[1].cells, {});
});

test('a step back rebuilds only the sheets the step changed', () => {
  const { p } = pageWithWorkbook({ title: 'G', sheets: [fullSheet('A'), fullSheet('B')], active: 0, names: {} });
  const [a, b] = p.wb.sheets;
  p.pushUndo();
  p.setRaw(3, 3, 'changé', a);
  p.undo();
  assert.strictEqual(p.wb.sheets[1], b, 'the untouched sheet is the same record');
  assert.notStrictEqual(p.wb.sheets[0], a);
  assert.strictEqual(p.wb.sheets[0].cells['3,3'].v, '93');
});
