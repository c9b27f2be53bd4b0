// Splitting a column's text: what each row becomes, which cells would be
// replaced, how many pieces fall past the last column, and the command with
// its question before replacing cells that hold something.
import test from 'node:test';
import assert from 'node:assert';
import { cellsOf, sheetPage } from '../test-support/sheet-page.js';

test('the plan of a split: pieces per row, cells replaced, pieces dropped', () => {
  const CASES = [
    // [values, column, rows, separator, rows split as [row, pieces], replaced, dropped]
    [{ A1: 'a;b;c' }, 'A', [1, 1], ';', [[1, ['a', 'b', 'c']]], 0, 0],
    [{ A1: ' a ; b ' }, 'A', [1, 1], ';', [[1, ['a', 'b']]], 0, 0],
    [{ A1: 'abc', A2: '=A1&";x"', A3: '', A5: 'p;q' }, 'A', [1, 5], ';', [[5, ['p', 'q']]], 0, 0],
    [{ A1: 'aXb', A2: 'axb' }, 'A', [1, 2], 'X', [[1, ['a', 'b']]], 0, 0],
    [{ A1: 'a;b;c', B1: 'x', C1: '', D1: 'kept' }, 'A', [1, 1], ';', [[1, ['a', 'b', 'c']]], 1, 0],
    [{ AC1: 'a;b;c;d' }, 'AC', [1, 1], ';', [[1, ['a', 'b']]], 0, 2],
    [{ A1: 'a||b' }, 'A', [1, 1], '||', [[1, ['a', 'b']]], 0, 0],
  ];
  for (const [values, col, [r1, r2], sep, rows, replaced, dropped] of CASES) {
    const { p } = sheetPage({ values });
    if (values.C1 === '') p.cur().cells['0,2'] = { v: '', s: { b: true } };
    const plan = p.splitPlan(p.cur(), p.parseA1(col + '1').c, r1 - 1, r2 - 1, sep);
    const got = [...plan.rows].map((x) => [x.r + 1, [...x.pieces]]);
    assert.deepStrictEqual([got, plan.replaced, plan.dropped], [rows, replaced, dropped], JSON.stringify(values));
  }
});

test('splitting enters the pieces as typed input, in one undo step, and counts the cells', () => {
  const { p, document } = sheetPage({ values: { B2: '12/03/2024;5 %;x', B3: 'seul', B4: '=1' } });
  p.splitColumn(p.parseRange('B2:B4'), ';');
  const cells = cellsOf(p);
  assert.deepStrictEqual([cells.B2, cells.C2, cells.D2], [{ v: '12/03/2024', s: { fmt: 'date' } }, { v: '5 %', s: { fmt: 'percent', dec: 0 } }, { v: 'x' }]);
  assert.deepStrictEqual([cells.B3.v, cells.B4.v], ['seul', '=1']);
  assert.deepStrictEqual([...document.toasts], ['1 cellule répartie en colonnes.']);
  assert.strictEqual(p.undoStack.length, 1);
  p.undo();
  assert.deepStrictEqual(Object.keys(cellsOf(p)).sort(), ['B2', 'B3', 'B4']);
});

test('no cell with the separator still records its step; pieces past the last column are told', () => {
  const { p, document } = sheetPage({ values: { A1: 'abc', AD1: 'x;y;z', AD2: 'u;v' } });
  p.splitColumn(p.parseRange('A1:A2'), ';');
  p.splitColumn(p.parseRange('AD1:AD2'), ';');
  assert.deepStrictEqual([...document.toasts], [
    'Aucune cellule ne contient ce séparateur.',
    '2 cellules réparties en colonnes. 3 morceaux au-delà de la dernière colonne ont été laissés de côté.',
  ]);
  assert.strictEqual(cellsOf(p).AD1.v, 'x');
  assert.strictEqual(p.undoStack.length, 2);
});
