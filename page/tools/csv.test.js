import test from 'node:test';
import assert from 'node:assert';
import { parseCSV, pickDelimiter, writeCSV } from './csv.js';

test('the delimiter is the one giving the most pieces of the first line', () => {
  const cases = [
    ['a;b,c\n1,2,3,4', ';'],
    ['a,b,c;d', ','],
    ['a\tb\tc,d', '\t'],
    ['plain', ';'],
    ['a,b\r\nc;d;e;f', ','],
    ['"x;y;z",b,c', ';'],
    ['', ';'],
  ];
  for (const [text, d] of cases) assert.strictEqual(pickDelimiter(text), d, JSON.stringify(text));
});

test('parseCSV reads quotes, line breaks and delimiters', () => {
  const cases = [
    ['1,5;"x;y";"say ""hi"""', ';', [['1,5', 'x;y', 'say "hi"']]],
    ['a;"two\nlines";c\nd', ';', [['a', 'two\nlines', 'c'], ['d']]],
    ['a;b\n', ';', [['a', 'b']]],
    ['a\n\nb', ';', [['a'], [''], ['b']]],
    ['a\r\nb\r\n', ';', [['a'], ['b']]],
    ['a;', ';', [['a', '']]],
    ['x"y"z,w', ',', [['xyz', 'w']]],
    ['"a\r\nb"', ',', [['a\r\nb']]],
    ['', ';', []],
  ];
  for (const [text, d, rows] of cases) assert.deepStrictEqual(parseCSV(text, d), rows, JSON.stringify(text));
});

test('writeCSV quotes what would split a field and reads back', () => {
  const rows = [['plain', 'a;b', 'say "hi"', 'two\nlines'], ['', '=A1', '1,5']];
  const text = writeCSV(rows);
  assert.strictEqual(text, 'plain;"a;b";"say ""hi""";"two\nlines"\n;=A1;1,5');
  assert.deepStrictEqual(parseCSV(text, ';'), rows);
});
