// The helpers the functions of every category read their arguments with.
import '../../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { dateSerial } from '../dates.js';
import { addMonths, approxIdx, eqL, gcd2, isWeekend, percentile, pmt, roundTo, sum, todaySerial, variance, wild } from './args.js';
import { err } from '../values.js';
const code = (f) => {
  try {
    f();
    return null;
  } catch (e) {
    return e.code;
  }
};

test('wild: whole text, case-blind, * and ? only, never across a line break', () => {
  const cas = [
    ['a*', 'ABC', true], ['a*', 'xa', false], ['?b', 'ab', true], ['?b', 'b', false], ['*', '', true],
    ['a.c', 'abc', false], ['a.c', 'A.C', true], ['(1)', '(1)', true], ['[x]$', '[X]$', true], ['a\\b', 'a\\b', true],
    ['a*c', 'a\nc', false], ['a?c', 'a\nc', false], ['é*', 'École', true], ['e*', 'École', false], ['é*', 'étage', true], ['ÉCOLE', 'école', true],
    ['*x', 'x', true], ['x', 'x ', false], ['a*b*c', 'aXbYbc', true], ['a*b?', 'abbb', true], ['*?', '', false],
    ['a\nb*', 'A\nbcd', true], ['*\n*', 'x\ny', true], ['?', '\n', false], ['*', 'a\r\nb', false], ['a\n*', 'a\rb', false],
  ];
  assert.deepStrictEqual(cas.filter(([m, s, r]) => wild(m)(s) !== r), []);
});

test('wild stays quick on patterns that make regular expressions backtrack', () => {
  const debut = Date.now();
  assert.strictEqual(wild('*a'.repeat(12) + '*b')('a'.repeat(5000)), false);
  assert.ok(Date.now() - debut < 2000);
});

test('eqL: exact matching of the lookups', () => {
  const cas = [
    [1, 1, true], [1, '1', false], [true, true, true], [true, 1, false], [1, null, false],
    ['b*', 'Bonjour', true], ['b*', null, false], ['b*', 5, false],
    ['abc', 'ABC', true], ['abc', 'abcd', false], ['ecole', 'école', false],
    ['', null, true], ['', '', true], ['abc', null, false],
    [null, null, false], [null, '', false],
  ];
  assert.deepStrictEqual(cas.filter(([v, x, r]) => eqL(v)(x) !== r), []);
});

test('approxIdx: last item not past the value, skipping other kinds', () => {
  const E = err('#N/A');
  const cas = [
    [[10, 20, 30, 40], 25, false, 1],
    [[10, 20, 30, 40], 40, false, 3],
    [[10, 20, 30, 40], 99, false, 3],
    [[10, 20, 30, 40], 5, false, '#N/A'],
    [[10, null, 'x', E, true, 20, 30], 25, false, 5],
    [[10, 30, 20, 40], 25, false, 0],
    [[40, 30, 20, 10], 25, true, 1],
    [[40, 30, 20, 10], 50, true, '#N/A'],
    [['a', 'B', 'c'], 'b', false, 1],
    [[1, 2], 'b', false, '#N/A'],
    [[], 1, false, '#N/A'],
  ];
  const fautes = [];
  for (const [liste, v, desc, attendu] of cas) {
    let r;
    try {
      r = approxIdx(liste, v, desc);
    } catch (e) {
      r = e.code;
    }
    if (r !== attendu) fautes.push(`${JSON.stringify(liste)} ${v} ${desc} → ${r}`);
  }
  assert.deepStrictEqual(fautes, []);
});

test('roundTo in its three modes, halves and binary noise', () => {
  const cas = [
    [2.675, 2, 'n', 2.68], [1.005, 2, 'n', 1.01], [-1.005, 2, 'n', -1.01], [0.5, 0, 'n', 1], [-0.5, 0, 'n', -1],
    [1.4999999999999998, 0, 'n', 2], [8.345, 2, 'n', 8.35], [1234.5678, -2, 'n', 1200], [-1250, -2, 'n', -1300],
    [2.01, 1, 'up', 2.1], [-2.01, 1, 'up', -2.1], [0.1 + 0.2, 1, 'up', 0.3], [2.99, 1, 'down', 2.9], [-2.99, 1, 'down', -2.9],
    [0.7 * 3, 1, 'down', 2.1], [5, -400, 'n', 0], [123.456, 400, 'n', 123.456], [0, 2, 'up', 0], [-0.001, 2, 'n', 0],
  ];
  assert.deepStrictEqual(cas.filter(([x, d, m, r]) => !Object.is(roundTo(x, d, m), r)), []);
});

test('sum and variance keep the digits that naive arithmetic loses', () => {
  assert.strictEqual(sum(Array(10).fill(0.1)), 1);
  assert.strictEqual(sum([1e16, 1, -1e16]), 1);
  assert.strictEqual(sum([]), 0);
  assert.strictEqual(sum([1e308, 1e308]), Infinity);
  assert.strictEqual(variance([1e9 + 4, 1e9 + 7, 1e9 + 13, 1e9 + 16]), 30);
  assert.strictEqual(variance([1e15 + 4, 1e15 + 7, 1e15 + 13, 1e15 + 16]), 30);
  assert.strictEqual(variance([0.1, 0.1, 0.1]), 0);
  assert.strictEqual(code(() => variance([1])), '#DIV/0!');
});

test('percentile and gcd2', () => {
  assert.strictEqual(percentile([4, 1, 3, 2], 0.25), 1.75);
  assert.strictEqual(percentile([7], 0.9), 7);
  assert.deepStrictEqual([code(() => percentile([], 0.5)), code(() => percentile([1], -0.1)), code(() => percentile([1], NaN))], ['#NOMBRE!', '#NOMBRE!', '#NOMBRE!']);
  assert.deepStrictEqual([gcd2(12, 18), gcd2(-12, 18), gcd2(0, 5), gcd2(7.5, 2.5)], [6, 6, 5, 2.5]);
  assert.strictEqual(code(() => gcd2(Infinity, 2)), '#NOMBRE!');
});

test('calendar helpers: months of different lengths, weekends, today', () => {
  const d = (y, m, j) => dateSerial(y, m, j);
  const cas = [
    [d(2024, 1, 31), 1, d(2024, 2, 29)], [d(2023, 1, 31), 1, d(2023, 2, 28)], [d(2024, 3, 31), -1, d(2024, 2, 29)],
    [d(2024, 11, 15), 3, d(2025, 2, 15)], [d(2024, 1, 15), -13, d(2022, 12, 15)], [d(2024, 1, 15) + 0.75, 0, d(2024, 1, 15)],
  ];
  assert.deepStrictEqual(cas.filter(([s, k, r]) => addMonths(s, k) !== r), []);
  assert.strictEqual(code(() => addMonths(NaN, 1)), '#NOMBRE!');
  assert.deepStrictEqual([d(2024, 1, 13), d(2024, 1, 14), d(2024, 1, 15), d(2024, 1, 19)].map(isWeekend), [true, true, false, false]);
  const maintenant = new Date();
  assert.strictEqual(todaySerial(), d(maintenant.getFullYear(), maintenant.getMonth() + 1, maintenant.getDate()));
});

test('pmt: loan payments at the end or the start of each period', () => {
  assert.strictEqual(Math.round(pmt(0.05 / 12, 360, 200000, 0, 0) * 100) / 100, -1073.64);
  assert.strictEqual(pmt(0, 10, 1000, 0, 0), -100);
  assert.strictEqual(pmt(0, 10, 1000, 500, 0), -150);
  assert.ok(Math.abs(pmt(0.1, 2, 1000, 0, 1) - -523.8095238095239) < 1e-9);
  assert.strictEqual(code(() => pmt(0.05, 0, 100, 0, 0)), '#NOMBRE!');
});
