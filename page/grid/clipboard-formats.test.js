// The clipboard's text forms: tab-separated text written and read back
// (quoted fields, tabs, line breaks, quotes, the last empty line), and HTML
// tables written with escaped texts and read from other programs' markup.
import './../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { readHtmlTable, readTsv, writeHtmlTable, writeTsv } from './clipboard-formats.js';

test('tab-separated text: fields that need quotes survive a round trip', () => {
  const CASES = [
    // [rows, text]
    [[['a', 'b'], ['c', '']], 'a\tb\nc\t'],
    [[['deux\nlignes', 'x']], '"deux\nlignes"\tx'],
    [[['un\ttab']], '"un\ttab"'],
    [[['il dit "oui"']], '"il dit ""oui"""'],
    [[['"']], '""""'],
    [[['']], ''],
    [[['a'], [''], ['b']], 'a\n\nb'],
  ];
  for (const [rows, text] of CASES) {
    assert.strictEqual(writeTsv(rows), text, JSON.stringify(rows));
    assert.deepStrictEqual(readTsv(text), rows, JSON.stringify(text));
  }
});

test('tab-separated text from other programs', () => {
  const CASES = [
    // [text, rows]
    ['a\tb\r\nc\r\n', [['a', 'b'], ['c']]],
    ['a\n', [['a']]],
    ['a\n\n', [['a'], ['']]],
    ['"l1\r\nl2"\tz\n', [['l1\nl2', 'z']]],
    ['5" écran\t"x', [['5" écran', '"x']]],
    ['"a"b\tc', [['"a"b', 'c']]],
    ['"ouvert sans fin', [['"ouvert sans fin']]],
  ];
  for (const [text, rows] of CASES) assert.deepStrictEqual(readTsv(text), rows, JSON.stringify(text));
});

test('the HTML table written for other programs escapes every text and keeps line breaks', () => {
  const html = writeHtmlTable([
    [{ text: '<img src=x onerror=alert(1)>', css: [['font-weight', 'bold']] }, { text: 'a & b', css: [] }],
    [{ text: 'l1\nl2', css: [['color', '#c0261a'], ['font-family', '"x"><script>']] }, { text: '', css: [] }],
  ]);
  assert.ok(!html.includes('<img') && !html.includes('<script'), html);
  assert.ok(html.includes('<td style="font-weight:bold">&lt;img src=x onerror=alert(1)&gt;</td>'), html);
  assert.ok(html.includes('l1<br>l2'), html);
  assert.deepStrictEqual(readHtmlTable(html), [['<img src=x onerror=alert(1)>', 'a & b'], ['l1\nl2', '']]);
});

test('HTML tables from other programs: spans laid out as blocks, nested markup read as text', () => {
  const CASES = [
    ['sheets-like', '<meta charset="utf-8"><google-sheets-html-origin><style>td{color:red}</style><table xmlns="x"><colgroup><col width="100"></colgroup><tbody><tr style="height:21px"><td>1</td><td><b>Gras</b> et <i>italique</i></td></tr><tr><td>=A1+1</td><td>&lt;b&gt;&amp;&#233;&#x263A;&nbsp;x</td></tr></tbody></table>',
      [['1', 'Gras et italique'], ['=A1+1', '<b>&é☺ x']]],
    ['spans', '<table><tr><td colspan="2">A</td><td rowspan=2>B</td></tr><tr><td>c</td><td>d</td></tr><tr><td>e</td></tr></table>',
      [['A', '', 'B'], ['c', 'd', ''], ['e']]],
    ['line breaks and spaces', '<table><tr><td>\n  un\n  deux <br>trois<p>quatre</p></td></tr></table>', [['un deux\ntrois\nquatre']]],
    ['headers and comments', '<!-- <table><tr><td>non</td></tr></table> --><table><tr><th>Nom</th><th>Prix</th></tr></table>', [['Nom', 'Prix']]],
    ['hostile markup stays text', '<table><tr><td><img src=x onerror="alert(1)">ok<script>alert(2)</script></td></tr></table>', [['ok']]],
    ['first table only', '<table><tr><td>1</td></tr></table><table><tr><td>2</td></tr></table>', [['1']]],
    ['a nested table gives its text to its cell', '<table><tr><td>a<table><tr><td>b</td></tr></table></td><td>c</td></tr></table>', [['a\nb', 'c']]],
  ];
  for (const [name, html, rows] of CASES) assert.deepStrictEqual(readHtmlTable(html), rows, name);
  assert.strictEqual(readHtmlTable('<p>pas de table</p>'), null);
  assert.strictEqual(readHtmlTable(''), null);
});
