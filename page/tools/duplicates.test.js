// Duplicate removal: the key a row compares by, and the rows that stay, with
// and without a header row, one undo step, and the refusals.
import test from 'node:test';
import assert from 'node:assert';
import { cellsOf, sheetPage } from '../test-support/sheet-page.js';

test('a row key: text forms of the values, lower case, joined by a control character', () => {
  const { p } = sheetPage();
  const CASES = [
    // [values, key]
    [['Paris', 1], 'paris\u00011'],
    [['PARIS', '1'], 'paris\u00011'],
    [[2.5, true, null, ''], '2,5\u0001vrai\u0001\u0001'],
    [[new (p.XErr)('#DIV/0!')], '#div/0!'],
    [['a\u0001b'], 'a\u0001b'],
  ];
  for (const [values, key] of CASES) assert.strictEqual(p.rowKey(values), key, JSON.stringify(values));
  p.LANG = 'en';
  assert.strictEqual(p.rowKey([2.5, false]), '2.5\u0001false');
});

const vals = (p, col, from, to) => {
  const cells = cellsOf(p);
  const out = [];
  for (let r = from; r <= to; r++) out.push(cells[col + r] ? cells[col + r].v : null);
  return out;
};

test('with a header: rows equal but for case go, the kept rows close up, the last rows are freed', () => {
  const values = {
    A1: 'Ville', B1: 'N',
    A2: 'Paris', B2: '1',
    A3: 'Lyon', B3: '=B2+1',
    A4: 'PARIS', B4: '1',
    A5: 'Nice', B5: '3',
  };
  const { p, document } = sheetPage({ values, notes: { A5: 'note' }, styles: { B5: { b: true } }, sel: 'A1' });
  p.removeDuplicates();
  assert.deepStrictEqual(vals(p, 'A', 1, 5), ['Ville', 'Paris', 'Lyon', 'Nice', null]);
  assert.deepStrictEqual(vals(p, 'B', 1, 5), ['N', '1', '=B2+1', '3', null]);
  assert.deepStrictEqual(cellsOf(p).A4, { v: 'Nice', note: 'note' });
  assert.deepStrictEqual(cellsOf(p).B4, { v: '3', s: { b: true } });
  assert.deepStrictEqual([...document.toasts], ['1 doublon supprimé ; 3 lignes uniques conservées.']);
  assert.strictEqual(p.undoStack.length, 1);
  p.undo();
  assert.deepStrictEqual(vals(p, 'A', 1, 5), ['Ville', 'Paris', 'Lyon', 'PARIS', 'Nice']);
});

test('without a header the first row takes part; a formula moved keeps pointing at its row', () => {
  const values = { A1: '5', A2: '5', A3: '7', A4: '=A3*2', A5: '7' };
  const { p, document } = sheetPage({ values, sel: 'A1:A5' });
  p.removeDuplicates();
  assert.deepStrictEqual(vals(p, 'A', 1, 5), ['5', '7', '=A2*2', null, null]);
  assert.deepStrictEqual([...document.toasts], ['2 doublons supprimés ; 3 lignes uniques conservées.']);
});

test('one row, or no duplicate, changes nothing and says why', () => {
  const CASES = [
    [{ A1: 'a', B1: 'b' }, 'A1:B1', 'Sélectionne un tableau d’au moins deux lignes.'],
    [{ A1: 'Nom', A2: 'a', A3: 'b' }, 'A2', 'Aucun doublon trouvé dans A1:A3.'],
  ];
  for (const [values, sel, message] of CASES) {
    const { p, document } = sheetPage({ values, sel });
    p.removeDuplicates();
    assert.deepStrictEqual([...document.toasts], [message]);
    assert.strictEqual(p.undoStack.length, 0);
  }
});
