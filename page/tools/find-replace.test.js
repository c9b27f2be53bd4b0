// Find and replace: the query taken literally and without regard to case,
// what a cell matches by, the order of the search with its wrap, and the
// counts and undo steps of replacing.
import test from 'node:test';
import assert from 'node:assert';
import { cellsOf, sheetPage } from '../test-support/sheet-page.js';

test('literal replacement ignores case, treats pattern characters as text and counts', () => {
  const { p } = sheetPage();
  const CASES = [
    // [text, query, replacement, limit, result, count]
    ['SOMME(A1)+somme(B1)', 'somme', 'MOYENNE', Infinity, 'MOYENNE(A1)+MOYENNE(B1)', 2],
    ['SOMME(A1)+somme(B1)', 'somme', 'MOYENNE', 1, 'MOYENNE(A1)+somme(B1)', 1],
    ['a.b.c', '.', '-', Infinity, 'a-b-c', 2],
    ['1+1=2 (vrai?)', '(vrai?)', '[x]', Infinity, '1+1=2 [x]', 1],
    ['$1 ^ $2', '$', '€', Infinity, '€1 ^ €2', 2],
    ['a|b\\c', '|b\\', '/', Infinity, 'a/c', 1],
    ['prix', 'i', '$&$1', Infinity, 'pr$&$1x', 1],
    ['Élan', 'élan', 'x', Infinity, 'x', 1],
    ['abc', 'z', 'x', Infinity, 'abc', 0],
  ];
  for (const [text, query, replacement, limit, result, count] of CASES) {
    const got = p.replaceLiteral(text, query, replacement, limit);
    assert.deepStrictEqual([got.text, got.count], [result, count], `${text} / ${query}`);
  }
});

const SHEET = {
  values: { A1: 'Total', B1: '=SOMME(B2:B3)', B2: '1234,5', B3: '=SOMME.SI(A1:A2;"x";B2)', C4: 'a.b', A6: 'total' },
  styles: { B2: { fmt: 'number', dec: 2 } },
};

test('a cell matches by its display text or its raw content', () => {
  const { p } = sheetPage(SHEET);
  const CASES = [
    // [query (lower case), matching cells in reading order]
    ['total', ['A1', 'A6']],
    ['somme', ['B1', 'B3']],
    ['1\u00a0234,50', ['B2']],
    ['1234,5', ['B1', 'B2']],
    ['.', ['B3', 'C4']],
    ['zzz', []],
  ];
  for (const [q, cells] of CASES) assert.deepStrictEqual([...p.findAll(q)].map(({ r, c }) => p.A1(r, c)), cells, q);
});

function search(p, document, query, replacement = '') {
  document.getElementById('find-q').value = query;
  document.getElementById('find-r').value = replacement;
}

test('find next goes on from the active cell in reading order and wraps', () => {
  const { p, document } = sheetPage(SHEET);
  search(p, document, 'TOTAL');
  const seen = [];
  for (let i = 0; i < 3; i++) {
    p.findNext();
    seen.push(p.A1(p.sel.ar, p.sel.ac));
  }
  assert.deepStrictEqual(seen, ['A6', 'A1', 'A6']);
  assert.deepStrictEqual([...document.toasts], ['2 résultats · A6', '2 résultats · A1', '2 résultats · A6']);
  search(p, document, '<b>');
  p.findNext();
  assert.strictEqual(document.toasts.at(-1), 'Aucun résultat pour « <b> » dans cette feuille.');
  search(p, document, '');
  p.findNext();
  assert.strictEqual(document.toasts.length, 4, 'an empty query does nothing');
});

test('replace all: every occurrence in raw contents, one undo step, told by count', () => {
  const { p, document } = sheetPage(SHEET);
  search(p, document, 'somme', 'MOYENNE');
  p.replaceAll();
  const cells = cellsOf(p);
  assert.deepStrictEqual([cells.B1.v, cells.B3.v], ['=MOYENNE(B2:B3)', '=MOYENNE.SI(A1:A2;"x";B2)']);
  assert.strictEqual(p.undoStack.length, 1);
  search(p, document, '1\u00a0234,50', 'x');
  p.replaceAll();
  search(p, document, '.', '!');
  p.replaceAll();
  assert.deepStrictEqual([...document.toasts], ['2 remplacements effectués.', 'Aucune occurrence trouvée.', '2 remplacements effectués.']);
  assert.deepStrictEqual([cellsOf(p).C4.v, cellsOf(p).B3.v], ['a!b', '=MOYENNE!SI(A1:A2;"x";B2)']);
  assert.strictEqual(p.undoStack.length, 2);
  p.undo();
  p.undo();
  assert.deepStrictEqual(cellsOf(p).B3.v, '=SOMME.SI(A1:A2;"x";B2)');
});

test('replace one changes the active cell when it matches, then moves to the next match', () => {
  const { p, document } = sheetPage({ ...SHEET, sel: 'A1' });
  search(p, document, 'total', 'Somme');
  p.replaceOne();
  assert.deepStrictEqual([cellsOf(p).A1.v, p.A1(p.sel.ar, p.sel.ac), p.undoStack.length], ['Somme', 'A6', 1]);
  p.setSel(3, 2);
  p.replaceOne();
  assert.deepStrictEqual([cellsOf(p).C4.v, p.A1(p.sel.ar, p.sel.ac), p.undoStack.length], ['a.b', 'A6', 1], 'a cell that does not match only moves on');
  assert.strictEqual(document.toasts.at(-1), '1 résultat · A6');
});
