import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { dateSerial, isoDate, pad, serialParts } from './dates.js';
import { litCache, literal, parseDate, parseNum, readLiteral } from './literals.js';

test('dateSerial counts days from 30 December 1899 and rolls months and days over', () => {
  for (const [y, m, d, attendu] of [
    [1899, 12, 30, 0], [1899, 12, 31, 1], [1900, 1, 1, 2], [1900, 2, 28, 60], [1900, 3, 1, 61],
    [1900, 2, 29, 61], // 1900 has no 29 February: it rolls to 1 March
    [2024, 1, 15, 45306], [2024, 2, 29, 45351], [2024, 3, 1, 45352],
    [2023, 13, 15, 45306], [2024, 0, 15, 45275], [2024, 2, 0, 45322], [2024, 2, 31, 45353],
    [2024, -1, 1, 45231], [2024, 1, 46, 45337], [2024.9, 1.7, 15.99, 45306],
    [24, 1, 15, 8781], [0, 1, 1, 2], [99, 12, 31, 36525], [100, 1, 1, -657434],
  ]) {
    assert.strictEqual(dateSerial(y, m, d), attendu, `${y}-${m}-${d}`);
  }
  assert.ok(Number.isNaN(dateSerial(NaN, 1, 1)));
});

test('serialParts, isoDate and pad read back the day holding a serial', () => {
  for (const [s, y, m, d, wd, iso] of [
    [0, 1899, 12, 30, 6, '1899-12-30'], [2, 1900, 1, 1, 1, '1900-01-01'], [61, 1900, 3, 1, 4, '1900-03-01'],
    [45306, 2024, 1, 15, 1, '2024-01-15'], [45306.99, 2024, 1, 15, 1, '2024-01-15'],
    [-0.5, 1899, 12, 29, 5, '1899-12-29'], [-657434, 100, 1, 1, 5, '100-01-01'],
  ]) {
    assert.deepStrictEqual(serialParts(s), { y, m, d, wd }, String(s));
    assert.strictEqual(isoDate(s), iso, String(s));
  }
  assert.deepStrictEqual([pad(0), pad(7), pad(12), pad(123)], ['00', '07', '12', '123']);
});

test('parseNum reads French and English notation, currency and percent', () => {
  for (const [texte, attendu] of [
    ['1 234,5', 1234.5], ['1\u00a0234,5', 1234.5], ['1\u202f234,5', 1234.5], [' 12,5 ', 12.5],
    ['1,234', 1.234], ['1,234,567', 1234567], ['1,234.5', 1234.5], ['12,50 $', 12.5], ['$12.50', 12.5],
    ['-€5', -5], ['$-5', -5], ['+$5', 5], ['5€', 5], ['5%', 0.05], ['1,5%', 0.015], ['-50 %', -0.5], ['.5', 0.5], ['5.', 5],
    ['1e3', 1000], ['1E-2', 0.01], ['-,5', -0.5], ['007', 7], ['-0', -0],
    ['1.234,5', null], ['%', null], ['--5', null], ['abc', null], ['', null], ['   ', null], ['1,23,456', null],
    ['$', null], ['5$$', null], ['1e', null], ['e3', null], ['1e999', null], ['0x10', null],
    ['Infinity', null], ['1,234,567.', null], ['5%%', null],
    [12, null], [null, null], [undefined, null], [{}, null],
  ]) {
    assert.strictEqual(parseNum(texte), attendu, JSON.stringify(texte));
  }
});

test('parseDate reads year-month-day and day/month/year only', () => {
  for (const [texte, attendu] of [
    ['2024-01-15', 45306], ['15/01/2024', 45306], [' 2024-1-5 ', 45296], ['5/1/2024', 45296],
    ['31/02/2024', 45353], ['01/01/1900', 2],
    ['2024-13-01', null], ['32/01/2024', null], ['00/01/2024', null], ['15-01-2024', null], ['2024/01/15', null],
    ['15/01/24', null], ['12/31/2024', null], ['2024-01-15 10:30', null], ['', null], [45306, null], [null, null],
  ]) {
    assert.strictEqual(parseDate(texte), attendu, JSON.stringify(texte));
  }
});

test('readLiteral: apostrophe, number, date, time, French and English booleans, else the text untrimmed', () => {
  for (const [brut, attendu] of [
    ["'0123", '0123'], ["'", ''], ["'=1+1", '=1+1'], ['0123', 123], ['12,5', 12.5], ['15/01/2024', 45306],
    ['10:30', 0.4375], [' 9:05 ', (9 * 3600 + 5 * 60) / 86400], ['10:30:90', (10 * 3600 + 30 * 60 + 90) / 86400],
    ['24:00', '24:00'], ['10:60', '10:60'], ['10:5', '10:5'],
    ['true', true], [' Vrai ', true], ['FAUX', false], ['false', false], ['wahr', 'wahr'], ['verdadero', 'verdadero'],
    ['  x ', '  x '], ['12/31/2024', '12/31/2024'], ['2024-01-15 10:30', '2024-01-15 10:30'], ['', ''],
  ]) {
    assert.strictEqual(readLiteral(brut), attendu, JSON.stringify(brut));
  }
});

test('literal keeps a text-format cell as typed and caches other contents, bounded', () => {
  assert.strictEqual(literal("'12", { fmt: 'text' }), "'12");
  assert.strictEqual(literal('12', { fmt: 'text' }), '12');
  assert.strictEqual(literal('12', { fmt: 'number' }), 12);
  assert.strictEqual(literal('12'), 12);
  assert.ok(litCache.has('12'));
  for (let i = 0; i < 50010; i++) literal('x' + i);
  assert.ok(litCache.size <= 50000, `cache holds ${litCache.size}`);
  assert.strictEqual(literal('x50009'), 'x50009');
});
