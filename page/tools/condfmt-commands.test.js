// The commands that add and clear conditional-format rules: which range a new
// rule takes, which rules a clearing removes, and one undo step each.
import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';

// A page over one sheet holding a block of values in B2:C4 and the given rules.
function pageWith(rules = []) {
  const p = loadPage({ globals: { document: fakeDocument() } });
  const sheet = p.newSheet('Essai');
  for (const k of ['1,1', '1,2', '2,1', '2,2', '3,1', '3,2']) sheet.cells[k] = { v: '5' };
  sheet.cf = rules.map((r) => ({ ...r }));
  p.wb = { title: 't', sheets: [sheet], active: 0, names: {} };
  p.buildGrid();
  return p;
}

const rulesOf = (p) => JSON.parse(JSON.stringify(p.cur().cf));
const select = (p, a, b = a) => {
  const [s, e] = [p.parseA1(a), p.parseA1(b)];
  p.setSel(s.r, s.c, e.r, e.c);
};

test('a rule without a value covers the selection, or the data block around a single cell', () => {
  const CASES = [
    // [selection, range of the new rule]
    [['C3'], 'B2:C4'],
    [['H9'], 'H9'],
    [['A1', 'D8'], 'A1:D8'],
    [['C3', 'C4'], 'C3:C4'],
  ];
  for (const [sel, range] of CASES) {
    const p = pageWith();
    select(p, ...sel);
    p.addCF('scale');
    assert.deepStrictEqual(rulesOf(p), [{ range, type: 'scale' }], sel.join(':'));
  }
});

test('adding records one undo step per rule; the same rule twice gives two rules; undo takes the last away', () => {
  const p = pageWith();
  select(p, 'B2', 'B4');
  p.addCF('bars');
  p.addCF('bars');
  p.addCF('neg');
  assert.deepStrictEqual(rulesOf(p).map((r) => r.type), ['bars', 'bars', 'neg']);
  assert.strictEqual(p.undoStack.length, 3);
  p.undo();
  assert.deepStrictEqual(rulesOf(p).map((r) => r.type), ['bars', 'bars']);
  p.redo();
  assert.deepStrictEqual(rulesOf(p).map((r) => r.type), ['bars', 'bars', 'neg']);
});

test('a type that is not a rule without a value adds nothing and records nothing', () => {
  for (const type of ['gt', 'dup', 'zigzag', undefined, '__proto__']) {
    const p = pageWith();
    p.addCF(type);
    assert.deepStrictEqual(rulesOf(p), [], String(type));
    assert.strictEqual(p.undoStack.length, 0, String(type));
  }
});

test('clearing the selection’s rules removes every rule it touches, whole; unreadable ranges stay', () => {
  const RULES = [
    { range: 'B2:D4', type: 'bars' },
    { range: 'F1:F3', type: 'gt', v: '1' },
    { range: 'pas une plage', type: 'neg' },
    { range: 'E5', type: 'dup', v: '' },
    { range: 'A10:B12', type: 'scale' },
  ];
  const CASES = [
    // [selection, ranges left]
    [['D4', 'E5'], ['F1:F3', 'pas une plage', 'A10:B12']],
    [['A1'], ['B2:D4', 'F1:F3', 'pas une plage', 'E5', 'A10:B12']],
    [['A1', 'AD200'], ['pas une plage']],
    [['B12'], ['B2:D4', 'F1:F3', 'pas une plage', 'E5']],
  ];
  for (const [sel, left] of CASES) {
    const p = pageWith(RULES);
    select(p, ...sel);
    p.clearCF(false);
    assert.deepStrictEqual(rulesOf(p).map((r) => r.range), left, sel.join(':'));
    assert.strictEqual(p.undoStack.length, 1);
    p.undo();
    assert.deepStrictEqual(rulesOf(p), RULES, 'undo brings them back');
  }
});

test('clearing all the sheet’s rules is one step; other sheets keep theirs', () => {
  const p = pageWith([{ range: 'B2:C4', type: 'bars' }, { range: 'Z1', type: 'neg' }]);
  const other = p.newSheet('Autre');
  other.cf = [{ range: 'A1', type: 'scale' }];
  p.wb.sheets.push(other);
  select(p, 'H20');
  p.CF_ACTIONS.cfClearAll();
  assert.deepStrictEqual(rulesOf(p), []);
  assert.strictEqual(p.wb.sheets[1].cf.length, 1);
  assert.strictEqual(p.undoStack.length, 1);
  p.undo();
  assert.strictEqual(rulesOf(p).length, 2);
});

test('the action table runs each command with the menu entry’s value', () => {
  const p = pageWith([{ range: 'B2', type: 'neg' }, { range: 'H1', type: 'neg' }]);
  select(p, 'B2');
  p.CF_ACTIONS.cf('bars');
  assert.deepStrictEqual(rulesOf(p).at(-1), { range: 'B2:C4', type: 'bars' });
  p.CF_ACTIONS.cfClear();
  assert.deepStrictEqual(rulesOf(p), [{ range: 'H1', type: 'neg' }]);
  assert.deepStrictEqual(Object.keys(p.CF_ACTIONS).sort(), ['cf', 'cfAsk', 'cfClear', 'cfClearAll']);
});
