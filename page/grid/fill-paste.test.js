// Fill and paste over a real page: formulas shifted or kept, the four paste
// modes (the transposed one a true transpose of a block that is not square),
// block repetition, moves, clamping, cells formatted as text, one undo step
// each.
import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';

const TOKENS = { '--t-rouge': '#c0261a', '--f-jaune': '#fff2b8' };

function pageWith(cells = {}, sheets = 1) {
  const document = fakeDocument();
  const getComputedStyle = () => ({ getPropertyValue: (name) => TOKENS[name] || '' });
  const p = loadPage({ globals: { document, getComputedStyle } });
  const list = [];
  for (let i = 0; i < sheets; i++) list.push(p.newSheet('F' + (i + 1)));
  for (const [a, cell] of Object.entries(cells)) {
    const { r, c } = p.parseA1(a);
    list[0].cells[r + ',' + c] = typeof cell === 'string' ? { v: cell } : cell;
  }
  p.wb = { title: 't', sheets: list, active: 0, names: {} };
  p.buildGrid();
  p.render();
  return { p, document };
}

const rect = (p, a, b = a) => {
  const [s, e] = [p.parseA1(a), p.parseA1(b)];
  return { r1: s.r, c1: s.c, r2: e.r, c2: e.c };
};
const select = (p, a, b = a) => {
  const g = rect(p, a, b);
  p.setSel(g.r1, g.c1, g.r2, g.c2);
};
const cell = (p, a, sheet = p.cur()) => {
  const { r, c } = p.parseA1(a);
  const x = sheet.cells[r + ',' + c];
  return x ? JSON.parse(JSON.stringify(x)) : undefined;
};
// Values made inside the page belong to another realm: compared as JSON.
const same = (actual, expected, msg) => assert.deepStrictEqual(JSON.parse(JSON.stringify(actual)), expected, msg);
const raw = (p, a) => (cell(p, a) || { v: '' }).v;
const raws = (p, list) => list.map((a) => raw(p, a));

test('a fill continues series, repeats other cells with their formulas shifted, and is one step', () => {
  const CASES = [
    // [cells, source, target, addresses read, expected raw texts]
    [{ A1: '1', A2: '3' }, ['A1', 'A2'], ['A1', 'A5'], ['A3', 'A4', 'A5'], ['5', '7', '9']],
    [{ A3: '1', A4: '3' }, ['A3', 'A4'], ['A1', 'A4'], ['A1', 'A2'], ['-3', '-1']],
    [{ A1: '2024-01-31' }, ['A1'], ['A1', 'C1'], ['B1', 'C1'], ['2024-02-01', '2024-02-02']],
    [{ A1: 'x', B1: '=A1*2' }, ['B1'], ['B1', 'B3'], ['B2', 'B3'], ['=A2*2', '=A3*2']],
    [{ B1: '=$A$1*2' }, ['B1'], ['B1', 'B3'], ['B2', 'B3'], ['=$A$1*2', '=$A$1*2']],
    [{ A1: '=B1', A2: 'Item 1', A3: 'Item 2' }, ['A1', 'A3'], ['A1', 'A6'], ['A4', 'A5', 'A6'], ['=B4', 'Item 1', 'Item 2']],
    [{ A1: '1', B1: 'lundi', A2: '2' }, ['A1', 'B2'], ['A1', 'B4'], ['A3', 'A4', 'B3', 'B4'], ['3', '4', 'lundi', '']],
    [{ C1: '=A1', D1: '5' }, ['C1', 'D1'], ['A1', 'D1'], ['A1', 'B1'], ['=#REF!', '5']],
    [{ A1: { v: '=B1', s: { fmt: 'text' } } }, ['A1'], ['A1', 'A2'], ['A2'], ['=B1']],
  ];
  for (const [cells, s, tg, read, expected] of CASES) {
    const { p } = pageWith(cells);
    p.doFill(rect(p, ...s), rect(p, ...tg));
    assert.deepStrictEqual(raws(p, read), expected, JSON.stringify(cells));
    same(p.selRect(), rect(p, ...tg));
    assert.strictEqual(p.undoStack.length, 1);
    p.undo();
    assert.deepStrictEqual(raws(p, read).filter(Boolean), read.map((a) => (cells[a] ? raw(p, a) : '')).filter(Boolean));
  }
});

test('a filled cell takes its source cell\'s style, also from a series, and stays text when formatted as text', () => {
  const { p } = pageWith({ A1: { v: '1', s: { b: true } }, A2: { v: '2', s: { fmt: 'currency' } }, B1: { v: '=A1', s: { fmt: 'text' } } });
  p.doFill(rect(p, 'A1', 'B2'), rect(p, 'A1', 'B4'));
  assert.deepStrictEqual(cell(p, 'A3'), { v: '3', s: { b: true } });
  assert.deepStrictEqual(cell(p, 'A4'), { v: '4', s: { fmt: 'currency' } });
  assert.deepStrictEqual(cell(p, 'B3'), { v: '=A1', s: { fmt: 'text' } });
  assert.strictEqual(p.cellValue(0, 2, 1), '=A1');
});

test('a double-click on the handle fills down along the neighbouring block', () => {
  const { p } = pageWith({ A2: '1', A3: '2', A4: '3', A5: '4', B2: 'Lot 1' });
  select(p, 'B2');
  p.fillDownAuto();
  assert.deepStrictEqual(raws(p, ['B3', 'B5', 'B6']), ['Lot 2', 'Lot 4', '']);
  const first = pageWith({ B1: 'x', B2: 'y', A1: '7' }).p;
  select(first, 'A1');
  first.fillDownAuto();
  assert.deepStrictEqual(raws(first, ['A2', 'A3']), ['7', '']);
  const lone = pageWith({ C5: 'x' }).p;
  select(lone, 'C5');
  lone.fillDownAuto();
  assert.strictEqual(lone.undoStack.length, 0);
});

test('the paste geometry: repetition over whole multiples, once otherwise, and a true transpose', () => {
  const { p } = pageWith();
  const g = (r1, c1, r2, c2) => ({ r1, c1, r2, c2 });
  const CASES = [
    // [H, W, selection, mode, rows, cols, sources of some offsets]
    [2, 2, g(0, 0, 3, 5), 'all', 4, 6, [[[3, 5], [1, 1]], [[2, 4], [0, 0]]]],
    [2, 2, g(0, 0, 2, 5), 'all', 2, 2, [[[1, 1], [1, 1]]]],
    [1, 3, g(4, 4, 4, 4), 'transpose', 3, 1, [[[0, 0], [0, 0]], [[1, 0], [0, 1]], [[2, 0], [0, 2]]]],
    [2, 3, g(0, 0, 5, 5), 'transpose', 3, 2, [[[0, 1], [1, 0]], [[2, 0], [0, 2]], [[2, 1], [1, 2]]]],
    [1, 1, g(0, 0, 2, 2), 'values', 3, 3, [[[2, 2], [0, 0]]]],
  ];
  for (const [H, W, sel, mode, rows, cols, sources] of CASES) {
    const geo = p.pasteGeometry(H, W, sel, mode);
    assert.deepStrictEqual([geo.rows, geo.cols], [rows, cols], `${H}×${W} ${mode}`);
    for (const [[i, j], src] of sources) same(geo.source(i, j), src, `${H}×${W} ${mode} (${i}, ${j})`);
  }
  same(p.clampToGrid(198, 28, 4, 5), { rows: 2, cols: 2, lostRows: 2, lostCols: 3 });
});

test('copy and paste: shifted references, repetition, notes, a move, and one step each', () => {
  const { p } = pageWith({ A1: { v: '=B1', s: { b: true } }, B1: '4', A2: { v: '', note: 'seule' } });
  select(p, 'A1');
  p.doCopy(false);
  select(p, 'C3');
  p.pasteInternal();
  assert.deepStrictEqual(cell(p, 'C3'), { v: '=D3', s: { b: true } });
  select(p, 'A1', 'B2');
  p.doCopy(false);
  select(p, 'D5', 'G8');
  p.pasteInternal();
  assert.deepStrictEqual(raws(p, ['D5', 'E5', 'F5', 'F7', 'G7']), ['=E5', '4', '=G5', '=G7', '4']);
  assert.deepStrictEqual(cell(p, 'D6'), { v: '', note: 'seule' });
  same(p.selRect(), rect(p, 'D5', 'G8'));
  assert.ok(p.clip, 'a copy stays for further pastes');
  select(p, 'A1');
  p.doCopy(true);
  select(p, 'C10');
  p.pasteInternal();
  assert.deepStrictEqual(cell(p, 'C10'), { v: '=B1', s: { b: true } });
  assert.strictEqual(cell(p, 'A1'), undefined);
  assert.strictEqual(p.clip, null, 'a move empties the clipboard');
  assert.strictEqual(p.undoStack.length, 3);
  p.undo();
  assert.deepStrictEqual(cell(p, 'A1'), { v: '=B1', s: { b: true } });
  assert.strictEqual(cell(p, 'C10'), undefined);
});

test('transposed, values-only and formats-only pastes', () => {
  const { p } = pageWith({
    A1: '1', B1: { v: '=A1*2', s: { fmt: 'currency' } }, C1: 'trois',
    A2: { v: 'VRAI' }, B2: '=1/0', C2: { v: '=A1', s: { fmt: 'text' } },
    E1: { v: 'garde', s: { i: true }, note: 'n' },
  });
  select(p, 'A1', 'C2');
  p.doCopy(false);
  select(p, 'E1');
  p.pasteInternal('transpose');
  // Row j of the block becomes column j: a true transpose.
  assert.deepStrictEqual(raws(p, ['E1', 'F1', 'E2', 'F2', 'E3', 'F3']), ['1', 'VRAI', '=D2*2', '=1/0', 'trois', '=A1']);
  assert.deepStrictEqual(cell(p, 'E2').s, { fmt: 'currency' });
  same(p.selRect(), rect(p, 'E1', 'F3'));
  const v = pageWith({ A1: '1', B1: { v: '=A1*2', s: { fmt: 'currency' } }, C1: "'0123", D1: '=1/0', E1: { v: '=A1', s: { fmt: 'text' } }, F1: '=1>0',
    A5: { v: 'x', s: { b: true }, note: 'n' } }).p;
  select(v, 'A1', 'F1');
  v.doCopy(false);
  select(v, 'A5');
  v.pasteInternal('values');
  assert.deepStrictEqual(raws(v, ['A5', 'B5', 'C5', 'D5', 'E5', 'F5']), ['1', '2', "'0123", '#DIV/0!', "'=A1", 'VRAI']);
  assert.deepStrictEqual(cell(v, 'A5'), { v: '1', s: { b: true }, note: 'n' });
  assert.strictEqual(v.cellValue(0, 4, 4), '=A1');
  select(v, 'A1', 'B1');
  v.doCopy(false);
  select(v, 'B5');
  v.pasteInternal('formats');
  assert.deepStrictEqual(cell(v, 'B5'), { v: '2' });
  assert.deepStrictEqual(cell(v, 'C5'), { v: "'0123", s: { fmt: 'currency' } });
  assert.strictEqual(v.undoStack.length, 2);
});

test('a pending cut ends with any other recorded change, and a move never clears another sheet', () => {
  const { p, document } = pageWith({ A1: 'a', B1: 'b' }, 2);
  select(p, 'A1');
  p.doCopy(true);
  p.pushUndo();
  p.setRaw(0, 0, 'autre');
  assert.strictEqual(p.clip, null);
  select(p, 'B1');
  p.doCopy(true);
  const source = p.cur();
  p.wb.sheets.splice(0, 1);
  select(p, 'C1');
  p.pasteInternal();
  assert.strictEqual(raw(p, 'C1'), 'b');
  assert.strictEqual(cell(p, 'B1', source).v, 'b', 'the deleted source sheet is left alone');
  select(p, 'A1');
  p.doCopy(false);
  const box = document.getElementById('copy-box');
  assert.strictEqual(box.hidden, false, 'the copy box shows on its sheet');
  p.pushUndo();
  assert.ok(p.clip, 'a copy outlives other changes');
  p.wb.sheets.push(p.newSheet('Autre'));
  p.wb.active = 1;
  p.render();
  assert.strictEqual(box.hidden, true, 'and only there');
  p.wb.active = 0;
  p.render();
  assert.strictEqual(box.hidden, false);
  p.undo();
  assert.strictEqual(p.clip, null, 'undo forgets the clipboard');
});

test('pasting without cells copied says so and changes nothing', () => {
  const { p, document } = pageWith({ A1: '1' });
  p.pasteInternal('values');
  assert.strictEqual(p.undoStack.length, 0);
  assert.match(document.toasts.at(-1), /Rien à coller/);
});

test('text pasted from other programs is entered as typed; what falls outside the grid is left out and told', () => {
  const { p, document } = pageWith({ C3: { v: 'x', s: { fmt: 'text' } }, B3: 'effacé' });
  select(p, 'B2');
  p.pasteText('a\tb\r\n  \t=1+1\r\n');
  assert.deepStrictEqual(raws(p, ['B2', 'C2', 'B3', 'C3']), ['a', 'b', '', '=1+1']);
  assert.strictEqual(p.cellValue(0, 2, 2), '=1+1', 'a cell formatted as text keeps "=…" as text');
  same(p.selRect(), rect(p, 'B2', 'C3'));
  select(p, 'D5');
  p.pasteText('5 %\t"deux\nlignes"');
  assert.deepStrictEqual(cell(p, 'D5'), { v: '5 %', s: { fmt: 'percent', dec: 0 } });
  assert.strictEqual(raw(p, 'E5'), 'deux\nlignes');
  select(p, 'AC199');
  p.pasteRows([['1', '2', '3'], ['4', '5', '6'], ['7']]);
  assert.deepStrictEqual(raws(p, ['AC199', 'AD199', 'AC200', 'AD200']), ['1', '2', '4', '5']);
  assert.match(document.toasts.at(-1), /Lignes laissées de côté : 1, colonnes : 1/);
  assert.strictEqual(p.undoStack.length, 3);
});

test('the HTML of a copy carries the styles as inline declarations', () => {
  const { p } = pageWith({
    A1: { v: 'x', s: { b: true, u: true, st: true, al: 'c' } },
    B1: { v: 'y', s: { col: 'rouge', bg: 'jaune', i: true } },
  });
  select(p, 'A1', 'B1');
  p.doCopy(false);
  assert.strictEqual(p.clip.html, '<table><tbody><tr>'
    + '<td style="font-weight:bold;text-decoration:underline line-through;text-align:center">x</td>'
    + '<td style="font-style:italic;color:#c0261a;background-color:#fff2b8">y</td></tr></tbody></table>');
  assert.strictEqual(p.clip.text, 'x\ty');
});
