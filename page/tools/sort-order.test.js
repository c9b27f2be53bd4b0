// The order of sort keys: kinds, empty values, errors, collation by language.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { XErr } from '../engine/values.js';
import { keyOrder, textCollator } from './sort-order.js';

const E = (code) => new XErr(code);
const show = (v) => (v instanceof XErr ? v.code : v);
const sorted = (values, asc, locale = 'fr-CA') => [...values].sort(keyOrder(asc, textCollator(locale))).map(show);

test('kinds come as numbers, errors, texts, booleans; empty values last in both directions', () => {
  const values = [true, 'b', null, 3, E('#N/A'), '', 'a', false, -1, E('#DIV/0!'), 10];
  assert.deepStrictEqual(sorted(values, true), [-1, 3, 10, '#DIV/0!', '#N/A', 'a', 'b', false, true, null, '']);
  assert.deepStrictEqual(sorted(values, false), [true, false, 'b', 'a', '#N/A', '#DIV/0!', 10, 3, -1, null, '']);
});

test('errors have one place whatever the numbers around them, so every run agrees', () => {
  const values = [5, E('#REF!'), 1, E('#N/A'), 3, E('#REF!')];
  const once = sorted(values, true);
  assert.deepStrictEqual(once, [1, 3, 5, '#N/A', '#REF!', '#REF!']);
  assert.deepStrictEqual(sorted([...values].reverse(), true), once);
});

test('texts ignore case and accents, read digit runs as numbers, and keep equal ones in order', () => {
  assert.deepStrictEqual(sorted(['b', 'A', 'a'], true), ['A', 'a', 'b']);
  assert.deepStrictEqual(sorted(['a', 'A', 'b'], false), ['b', 'a', 'A']);
  assert.deepStrictEqual(sorted(['item 10', 'item 2', 'Item 1'], true), ['Item 1', 'item 2', 'item 10']);
  assert.deepStrictEqual(sorted(['été', 'Ete', 'etc'], true), ['etc', 'été', 'Ete']);
});

test('the collation follows the interface language', () => {
  // Spanish has ñ as a letter of its own after n; German reads it as n.
  assert.deepStrictEqual(sorted(['o', 'ñ', 'n'], true, 'es-ES'), ['n', 'ñ', 'o']);
  assert.deepStrictEqual(sorted(['o', 'ñ', 'n'], true, 'de-DE'), ['ñ', 'n', 'o']);
});
