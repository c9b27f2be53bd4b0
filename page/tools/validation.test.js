// Validation lists: the items a list offers, the list that covers a cell,
// which lists a new one replaces, the pick from the menu, and the lookup that
// the typed-input check asks (an empty list refuses nothing).
import test from 'node:test';
import assert from 'node:assert';
import { cellsOf, sheetPage } from '../test-support/sheet-page.js';

const H = { H2: 'a', H4: 'a', H5: '2,5', H6: 'VRAI', H7: '=1/0', J1: 'x' };

test('the items of a list, from its text or from the range of its formula', () => {
  const CASES = [
    // [src, items]
    ['Oui; Non ;;Oui', ['Oui', 'Non']],
    ['Oui,Non;Peut-être', ['Oui', 'Non', 'Peut-être']],
    ['  ', []],
    [';,;', []],
    ['<b>x</b>;y', ['<b>x</b>', 'y']],
    ['=$H$2:$H$4', ['a']],
    ['  =$H$2:$H$7', ['a', '2,5', 'VRAI']],
    ['=$H$2:$H$3', ['a']],
    ['=$J$1', []],
    ['=$K$1:$K$9', []],
    ['=1+', []],
    ['=SOMME(H2:H4)', []],
    ['=LIGNE()', []],
    ['=Nulle!A1:A3', []],
  ];
  const { p } = sheetPage({ values: H });
  for (const [src, items] of CASES) {
    assert.deepStrictEqual([...p.dvItems({ range: 'A1', src })], items, src);
  }
});

test('the list that covers a cell is the first whose range holds it', () => {
  const valid = [{ range: 'B2:B5', src: 'a' }, { range: 'B4:C9', src: 'b' }, { range: 'nowhere', src: 'c' }];
  const { p } = sheetPage({ extra: { valid } });
  const CASES = [['B2', 'a'], ['B5', 'a'], ['C4', 'b'], ['C9', 'b'], ['A1', undefined], ['D4', undefined]];
  for (const [a, src] of CASES) {
    const { r, c } = p.parseA1(a);
    assert.strictEqual(p.validationAt(r, c) && p.validationAt(r, c).src, src, a);
  }
});

test('a new list removes every list it touches, whole', () => {
  const valid = [{ range: 'B4:B9', src: 'a' }, { range: 'D1:D3', src: 'b' }, { range: 'A5', src: 'c' }, { range: '?', src: 'd' }];
  const { p } = sheetPage();
  const kept = p.listsApartFrom(valid, p.parseRange('B2:B5'));
  assert.deepStrictEqual(kept.map((dv) => dv.src), ['b', 'c', 'd']);
});

test('picking an item enters it as typed into the active cell, one undo step', () => {
  const { p } = sheetPage({ values: { C3: 'old' }, sel: 'C3', extra: { valid: [{ range: 'C3', src: '12/03/2024;b' }] } });
  p.dvpick('12/03/2024');
  assert.deepStrictEqual(cellsOf(p).C3, { v: '12/03/2024', s: { fmt: 'date' } });
  assert.strictEqual(p.undoStack.length, 1);
  p.undo();
  assert.deepStrictEqual(cellsOf(p).C3, { v: 'old' });
});

test('typed input is checked against the list, never against an empty one', () => {
  const valid = [{ range: 'A1', src: 'Oui;Non' }, { range: 'A2', src: ' ; ' }, { range: 'A3', src: '=$J$1' }];
  const { p, document } = sheetPage({ values: { J1: 'x' }, extra: { valid } });
  const editor = document.createElement('textarea');
  p.setEditorEl(editor);
  const CASES = [
    // [cell, typed, refused]
    ['A1', 'oui', false],
    ['A1', ' Non ', false],
    ['A1', 'Peut-être', true],
    ['A1', '=1+1', false],
    ['A1', '   ', false],
    ['A2', 'anything', false],
    ['A3', 'anything', false],
    ['B1', 'anything', false],
  ];
  for (const [a, typed, refused] of CASES) {
    const { r, c } = p.parseA1(a);
    p.setSel(r, c);
    p.setEditing({ r, c, mode: 'enter', src: 'cell' });
    editor.value = typed;
    p.commitEdit(0, 0, { focus: false });
    const cell = cellsOf(p)[a];
    assert.strictEqual(!(cell && cell.v === typed), refused, `${a} ${typed}`);
  }
  assert.ok(document.toasts.includes('« Peut-être » n’est pas dans la liste autorisée : Oui, Non'));
});
