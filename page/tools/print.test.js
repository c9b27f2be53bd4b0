import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { printRules, usedArea } from './print.js';

test('the used area reaches the last value and the last merge, from A1', () => {
  const cases = [
    [{}, [], { r2: 0, c2: 0 }],
    [{ '4,2': { v: 'x' } }, [], { r2: 4, c2: 2 }],
    [{ '9,9': { v: '', s: { b: true } }, '1,1': { v: '1' } }, [], { r2: 1, c2: 1 }],
    [{ '1,1': { v: '1' } }, [{ r1: 0, c1: 3, r2: 6, c2: 4 }], { r2: 6, c2: 4 }],
  ];
  for (const [cells, merges, area] of cases) assert.deepStrictEqual(usedArea({ cells }, merges), area);
});

test('the print rules hide the rows and columns after C5', () => {
  const rules = printRules({ r2: 4, c2: 2 });
  assert.match(rules, /^@media print/);
  assert.match(rules, /tbody tr:nth-child\(n\+6\) \{ display: none/);
  assert.match(rules, /col:nth-child\(n\+5\) \{ width: 0/);
  assert.match(rules, /tr > :nth-child\(n\+5\) \{ display: none/);
});

// Rows sit in several tables: those past the used area are also named.
test('the print rules name every row past the used area, and only those', () => {
  const hidden = (rules) => [...rules.matchAll(/data-row="(\d+)"/g)].map((m) => Number(m[1]));
  const cases = [
    [4, 5, 199],
    [150, 151, 199],
    [198, 199, 199],
  ];
  for (const [r2, first, last] of cases) {
    const rows = hidden(printRules({ r2, c2: 2 }));
    assert.deepStrictEqual([rows[0], rows.at(-1), rows.length], [first, last, last - first + 1], `used to row ${r2 + 1}`);
  }
  assert.deepStrictEqual(hidden(printRules({ r2: 199, c2: 2 })), []);
});
