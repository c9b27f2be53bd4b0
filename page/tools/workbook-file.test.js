import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { readWorkbookText, safeName, workbookText } from './workbook-file.js';

test('safeName turns a title into a file name', () => {
  const cases = [
    ['Budget: 2025/T1?', 'Budget  2025 T1'],
    ['a<b>c"d\\e|f*g', 'a b c d e f g'],
    ['tab\there\u0001', 'tab here'],
    ['  ??  ', 'Classeur'],
    ['x'.repeat(100), 'x'.repeat(80)],
  ];
  for (const [title, name] of cases) assert.strictEqual(safeName(title), name, title);
});

const sheet = (extra = {}) => ({ name: 'S', cells: { '0,0': { v: 'a' } }, ...extra });

test('texts that are no workbook are refused', () => {
  const cases = ['', 'not json', 'null', '[]', '{"sheets":[]}', '{"sheets":{}}',
    '{"sheets":[{"name":1,"cells":{}}]}', '{"sheets":[{"name":"a","cells":[]}]}', '{"sheets":[null]}'];
  for (const text of cases) assert.strictEqual(readWorkbookText(text, 'f.grivo'), null, text);
});

test('a saved workbook reads back with its members', () => {
  const w = { title: 'T', active: 1, names: { TOTAL: 'S!$A$1' }, sheets: [sheet(), sheet({ name: 'U', merges: ['A1:B2'] })] };
  const text = workbookText(w, 'Tableur Grivo');
  assert.deepStrictEqual(Object.keys(JSON.parse(text)), ['app', 'format', 'title', 'active', 'sheets', 'names']);
  const back = readWorkbookText(text, 'f.grivo');
  assert.strictEqual(back.title, 'T');
  assert.strictEqual(back.active, 1);
  assert.deepStrictEqual(back.names, { TOTAL: 'S!$A$1' });
  assert.deepStrictEqual(back.sheets[1].merges, ['A1:B2']);
});

test('a damaged or hostile file is repaired, not run', () => {
  const text = JSON.stringify({
    active: 99,
    names: 'x',
    sheets: [
      sheet({ merges: 'A1:B2', cf: {}, charts: 7, colW: [], cells: { '0,0': 5, '1,0': { v: '<img src=x onerror=alert(1)>' }, bad: { v: 1 } } }),
      { name: '__proto__', cells: JSON.parse('{"__proto__": {"v": "p"}, "0,1": {"v": 2}}') },
    ],
  });
  const w = readWorkbookText(text, 'Rapport final.grivo');
  assert.strictEqual(w.title, 'Rapport final');
  assert.strictEqual(w.active, 1);
  assert.deepStrictEqual(w.names, {});
  const [a, b] = w.sheets;
  assert.deepStrictEqual([a.merges, a.cf, a.charts, a.colW], [[], [], [], {}]);
  assert.deepStrictEqual(Object.keys(a.cells), ['1,0']);
  assert.strictEqual(a.cells['1,0'].v, '<img src=x onerror=alert(1)>');
  assert.deepStrictEqual(Object.keys(b.cells), ['0,1']);
  assert.strictEqual({}.v, undefined);
});
