// Borders of each kind over a block and what they leave to the neighbours;
// merges in their three modes, the values they empty, and unmerging.
import test from 'node:test';
import assert from 'node:assert';
import { cellsOf, sheetPage, stylesOf } from '../test-support/sheet-page.js';

const BLOCK = ['B2', 'C2', 'D2', 'B3', 'C3', 'D3', 'B4', 'C4', 'D4'];
// Copied out of the page's realm, so that arrays compare by content.
const mergesOf = (p) => [...p.cur().merges];
const sides = (list) => Object.fromEntries(list.map(([a, s]) => [a, s]));

test('each border kind over B2:D4 touches the edges it names; inner cells and neighbours keep theirs', () => {
  const CASES = [
    ['bottom', sides([['B4', { bb: 1 }], ['C4', { bb: 1 }], ['D4', { bb: 1 }]])],
    ['top', sides([['B2', { bt: 1 }], ['C2', { bt: 1 }], ['D2', { bt: 1 }]])],
    ['left', sides([['B2', { bl: 1 }], ['B3', { bl: 1 }], ['B4', { bl: 1 }]])],
    ['right', sides([['D2', { br: 1 }], ['D3', { br: 1 }], ['D4', { br: 1 }]])],
    ['bottom2', sides([['B4', { bb: 2 }], ['C4', { bb: 2 }], ['D4', { bb: 2 }]])],
    ['outline2', sides([
      ['B2', { bt: 2, bl: 2 }], ['C2', { bt: 2 }], ['D2', { bt: 2, br: 2 }], ['B3', { bl: 2 }], ['D3', { br: 2 }],
      ['B4', { bb: 2, bl: 2 }], ['C4', { bb: 2 }], ['D4', { bb: 2, br: 2 }],
    ])],
    ['all', Object.fromEntries(BLOCK.map((a) => [a, { bt: 1, bb: 1, bl: 1, br: 1 }]))],
  ];
  for (const [kind, expected] of CASES) {
    const { p } = sheetPage({ sel: 'B2:D4', styles: { E3: { bl: 2 }, C3: { b: true } } });
    p.doAct('borders', { dataset: { v: kind } });
    const want = { E3: { bl: 2 }, C3: { b: true }, ...expected };
    if (kind === 'all') want.C3 = { b: true, ...expected.C3 };
    assert.deepStrictEqual(stylesOf(p), want, kind);
  }
});

test('borders keep the other sides of edge cells; all and none clear the old all-sides border', () => {
  const styles = { B2: { bd: 1, bb: 2 }, C3: { bt: 1, b: true }, D4: { br: 2 } };
  const CASES = [
    ['top', { B2: { bd: 1, bb: 2, bt: 1 }, C2: { bt: 1 }, D2: { bt: 1 }, C3: { bt: 1, b: true }, D4: { br: 2 } }],
    ['none', { C3: { b: true } }],
    ['all', { ...Object.fromEntries(BLOCK.map((a) => [a, { bt: 1, bb: 1, bl: 1, br: 1 }])), C3: { bt: 1, b: true, bb: 1, bl: 1, br: 1 } }],
  ];
  for (const [kind, expected] of CASES) {
    const { p } = sheetPage({ sel: 'B2:D4', styles });
    p.doAct('borders', { dataset: { v: kind } });
    assert.deepStrictEqual(stylesOf(p), expected, kind);
  }
});

test('a border kind outside the list changes nothing and records nothing', () => {
  const { p } = sheetPage({ sel: 'B2:D4' });
  p.doAct('borders', { dataset: { v: 'diagonal' } });
  assert.deepStrictEqual(cellsOf(p), {});
  assert.strictEqual(p.undoStack.length, 0);
});

test('merging keeps the top-left value, empties the others and says how many were lost', () => {
  const CASES = [
    // [values, styles, merges before, selection, mode, merges after, cells after, message]
    [{ A1: 'a', B1: 'b', C2: 'c' }, {}, [], 'A1:C2', 'plain', ['A1:C2'], { A1: { v: 'a' } },
      'Cellules fusionnées. Seule la valeur en haut à gauche est gardée (2 valeurs effacées). Ctrl+Z pour annuler.'],
    [{ A1: 'a', B1: 'b' }, { B1: { b: true } }, [], 'B1:A1', 'center', ['A1:B1'], { A1: { v: 'a', s: { al: 'c' } }, B1: { v: '', s: { b: true } } },
      'Cellules fusionnées. Seule la valeur en haut à gauche est gardée (1 valeur effacée). Ctrl+Z pour annuler.'],
    [{ B1: 'b', A3: 'c' }, {}, [], 'A1:C3', 'across', ['A1:C1', 'A2:C2', 'A3:C3'], { A3: { v: 'c' } },
      'Cellules fusionnées. Seule la valeur en haut à gauche est gardée (1 valeur effacée). Ctrl+Z pour annuler.'],
    [{ A2: 'x' }, {}, [], 'A1:A3', 'across', [], { A2: { v: 'x' } }, null],
    [{}, {}, ['B2:C3', 'E5:F5', 'n’importe quoi'], 'A1:B2', 'plain', ['E5:F5', 'n’importe quoi', 'A1:B2'], {}, null],
  ];
  for (const [values, styles, merges, sel, mode, after, cells, message] of CASES) {
    const { p, document } = sheetPage({ values, styles, sel, extra: { merges } });
    p.doAct('merge', { dataset: { v: mode } });
    const label = `${mode} ${sel}`;
    assert.deepStrictEqual(mergesOf(p), after, label);
    assert.deepStrictEqual(cellsOf(p), cells, label);
    assert.deepStrictEqual(document.toasts, message ? [message] : [], label);
    assert.strictEqual(p.undoStack.length, 1, label);
    const g = p.selRect();
    assert.deepStrictEqual([p.sel.ar, p.sel.ac], [g.r1, g.c1], 'anchor at the top-left cell');
  }
});

test('merging a single cell and unmerging where there is no merge say so and record nothing', () => {
  const { p, document } = sheetPage({ sel: 'C3', extra: { merges: ['A1:B2'] } });
  p.doAct('merge', { dataset: { v: 'center' } });
  p.doAct('unmerge');
  assert.deepStrictEqual(document.toasts, ['Sélectionne plusieurs cellules à fusionner.', 'Aucune cellule fusionnée dans la sélection.']);
  assert.strictEqual(p.undoStack.length, 0);
  assert.deepStrictEqual(mergesOf(p), ['A1:B2']);
});

test('unmerging removes every merge touching the selection; emptied values stay empty', () => {
  const { p } = sheetPage({ values: { A1: 'a' }, sel: 'B2:C2', extra: { merges: ['A1:B2', 'C1:C3', 'E1:F1'] } });
  p.doAct('unmerge');
  assert.deepStrictEqual(mergesOf(p), ['E1:F1']);
  assert.deepStrictEqual(cellsOf(p), { A1: { v: 'a' } });
  assert.strictEqual(p.undoStack.length, 1);
  p.undo();
  assert.deepStrictEqual(mergesOf(p), ['A1:B2', 'C1:C3', 'E1:F1']);
});
