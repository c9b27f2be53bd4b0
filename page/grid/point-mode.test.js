// When typing a formula expects a reference, and the F4 cycle of absolute references.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { cycleAbsAt, pointModeAt } from './point-mode.js';

test('point mode holds after an operator or separator, or at the end of the pointed reference', () => {
  const pointe = { start: 7, end: 9 };
  const CAS = [
    // [text, caret, last pointed reference, expected]
    ['=', 1, null, true],
    ['=SOMME(', 7, null, true],
    ['=SOMME(A1;', 10, null, true],
    ['=SOMME(A1,', 10, null, true],
    ['=A1+ ', 5, null, true],
    ['=A1 -  ', 7, null, true],
    ['=A1*', 4, null, true],
    ['=A1/', 4, null, true],
    ['=A1^', 4, null, true],
    ['=A1&', 4, null, true],
    ['=A1<', 4, null, true],
    ['=A1>', 4, null, true],
    ['=A1:', 4, null, true],
    ['=SOMME(A1', 9, pointe, true],
    ['=SOMME(A1', 9, null, false],
    ['=SOMME(A1', 8, pointe, false],
    ['=SOMME(', 3, null, false],
    ['=A1)', 4, null, false],
    ['=12', 3, null, false],
    ['=', 0, null, false],
    ['12+', 3, null, false],
    ['+', 1, null, false],
    ['', 0, null, false],
    ['=5%', 3, null, false],
    ['="(', 3, null, false],
    ['=SOMME("a;', 10, null, false],
  ];
  const faux = CAS.filter(([text, caret, pt, attendu]) => pointModeAt(text, caret, pt) !== attendu);
  assert.deepStrictEqual(faux, []);
});

test('F4 cycles the reference touching the caret: A1 → $A$1 → A$1 → $A1 → A1', () => {
  const CAS = [
    // [text, caret, expected text, expected caret]
    ['=B3', 3, '=$B$3', 5],
    ['=$B$3', 5, '=B$3', 4],
    ['=B$3', 4, '=$B3', 4],
    ['=$B3', 4, '=B3', 3],
    ['=B3', 1, '=$B$3', 5],
    ['=b3+C10', 2, '=$b$3+C10', 5],
    ['=B3+C10', 3, '=$B$3+C10', 5],
    ['=B3+C10', 4, '=B3+$C$10', 9],
    ['=B3+C10', 5, '=B3+$C$10', 9],
    ['=SOMME(A1:AB200)', 9, '=SOMME($A$1:AB200)', 11],
    ['=SOMME(A1:AB200)', 10, '=SOMME(A1:$AB$200)', 17],
    ['=Ventes!E11*2', 11, '=Ventes!$E$11*2', 13],
    ["='L''été'!B2", 12, "='L''été'!$B$2", 14],
    ['=SOMME(A1;B$2)', 13, '=SOMME(A1;$B2)', 13],
    ['=SI(A1>0;C3;0)', 10, '=SI(A1>0;$C$3;0)', 13],
  ];
  for (const [text, caret, t2, c2] of CAS) {
    assert.deepStrictEqual(cycleAbsAt(text, caret), { text: t2, caret: c2 }, `${text} @${caret}`);
  }
});

test('F4 does nothing without a reference at the caret', () => {
  const CAS = [
    ['=SOMME(A1)', 6], ['=12+3', 4], ['', 0], ['=B3 ', 4], ['="x"', 3],
    // a function name that looks like a reference, and a reference written inside a text
    ['=LOG10(A1)', 3], ['=LOG10(A1)', 6], ['="B2"&B2', 3],
  ];
  for (const [text, caret] of CAS) {
    assert.strictEqual(cycleAbsAt(text, caret), null, `${text} @${caret}`);
  }
});
