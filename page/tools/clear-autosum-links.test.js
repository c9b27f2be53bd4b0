// The clear commands, the automatic sum's guess of its range and what it
// writes, and the rules of the link dialog and of opening links.
import test from 'node:test';
import assert from 'node:assert';
import { cellsOf, sheetPage } from '../test-support/sheet-page.js';

const FIXTURE = {
  values: { A1: '1', B1: 'texte', A2: '' },
  styles: { A1: { b: true, link: 'https://exemple.ca' }, A2: { link: 'https://x.ca' }, B2: { i: true } },
  notes: { A1: 'note', A2: 'autre' },
  extra: { merges: ['A1:B1'] },
  sel: 'A1:B2',
};

test('each clear command takes away its part of the selected cells only', () => {
  const CASES = [
    ['clearContent', { A1: { v: '', s: { b: true, link: 'https://exemple.ca' }, note: 'note' }, A2: { v: '', s: { link: 'https://x.ca' }, note: 'autre' }, B2: { v: '', s: { i: true } } }],
    ['clearFmt', { A1: { v: '1', note: 'note' }, B1: { v: 'texte' }, A2: { v: '', note: 'autre' } }],
    ['clearAll', {}],
    ['clearNotes', { A1: { v: '1', s: { b: true, link: 'https://exemple.ca' } }, B1: { v: 'texte' }, A2: { v: '', s: { link: 'https://x.ca' } }, B2: { v: '', s: { i: true } } }],
    ['clearLinks', { A1: { v: '1', s: { b: true }, note: 'note' }, B1: { v: 'texte' }, A2: { v: '', note: 'autre' }, B2: { v: '', s: { i: true } } }],
  ];
  for (const [act, after] of CASES) {
    const { p } = sheetPage({ ...FIXTURE, values: { ...FIXTURE.values, C3: 'dehors' } });
    p.doAct(act);
    assert.deepStrictEqual(cellsOf(p), { ...after, C3: { v: 'dehors' } }, act);
    assert.deepStrictEqual([...p.cur().merges], ['A1:B1'], `${act} keeps the merges`);
    assert.strictEqual(p.undoStack.length, 1, act);
  }
});

test('the automatic sum takes the numbers right above, else right left, else none', () => {
  const numbers = (...a1s) => (r, c) => a1s.includes(`${r},${c}`);
  const CASES = [
    // [numbers as "row,column", cell, range]
    [numbers('0,0', '1,0', '2,0', '3,0'), [4, 0], { r1: 0, c1: 0, r2: 3, c2: 0 }],
    [numbers('2,0', '3,0', '4,1'), [4, 0], { r1: 2, c1: 0, r2: 3, c2: 0 }],
    [numbers('4,0', '4,1', '3,3'), [4, 2], { r1: 4, c1: 0, r2: 4, c2: 1 }],
    [numbers('2,2', '4,0', '4,1'), [4, 2], { r1: 4, c1: 0, r2: 4, c2: 1 }],
    [numbers(), [0, 0], null],
    [numbers('5,5'), [0, 0], null],
  ];
  const { p } = sheetPage();
  for (const [isNum, [r, c], range] of CASES) {
    const got = p.autoSumRange(r, c, isNum);
    assert.deepStrictEqual(got && { ...got }, range, `${r},${c}`);
  }
});

test('the automatic sum writes its formula in the language of formulas, into the cell or under each column', () => {
  const DATA = { A1: '4', A2: '5', A3: '=A1+A2', A4: '2024-03-01', B1: '1', B2: 'x', B3: '3', C5: '7', D5: '8' };
  const CASES = [
    // [language, selection, function, cells written]
    ['fr', 'A5', undefined, { A5: '=SOMME(A1:A4)' }],
    ['en', 'A5', 'SOMME', { A5: '=SUM(A1:A4)' }],
    ['de', 'B4', 'MOYENNE', { B4: '=AVERAGE(B3:B3)' }],
    ['fr', 'E5', 'MAX', { E5: '=MAX(C5:D5)' }],
    ['fr', 'A1:B3', 'NB', { A4: '=NB(A1:A3)', B4: '=NB(B1:B3)' }],
  ];
  for (const [lang, sel, fn, written] of CASES) {
    const { p } = sheetPage({ values: DATA, sel });
    p.LANG = lang;
    p.doAct('autosum', { dataset: { v: fn } });
    const raw = Object.fromEntries(Object.keys(written).map((a) => [a, cellsOf(p)[a].v]));
    assert.deepStrictEqual(raw, written, `${lang} ${sel}`);
    assert.strictEqual(p.undoStack.length, 1);
  }
});

test('under a selection that ends on the last row the automatic sum does nothing', () => {
  const { p } = sheetPage({ values: { A199: '1', A200: '2' }, sel: 'A199:A200' });
  p.doAct('autosum');
  assert.deepStrictEqual(Object.keys(cellsOf(p)), ['A199', 'A200']);
  assert.strictEqual(p.undoStack.length, 0);
});

test('a link address gets https:// unless it is a web or mail address', () => {
  const CASES = [
    ['exemple.ca', 'https://exemple.ca'],
    ['  HTTP://a.b  ', 'HTTP://a.b'],
    ['mailto:moi@exemple.ca', 'mailto:moi@exemple.ca'],
    ['javascript:alert(1)', 'https://javascript:alert(1)'],
    ['ftp://serveur', 'https://ftp://serveur'],
  ];
  const { p } = sheetPage();
  for (const [typed, url] of CASES) assert.strictEqual(p.linkAddress(typed), url, typed);
});

test('the link dialog keeps a formula unless a text was typed, and re-enters nothing unchanged', () => {
  const U = 'https://exemple.ca';
  const CASES = [
    // [cell, text, typed, content written or null]
    [undefined, '', false, U],
    [{ v: 'Site' }, 'Site', false, null],
    [{ v: 'Site' }, 'Autre', true, 'Autre'],
    [{ v: 'Site' }, '', true, U],
    [{ v: '=A1' }, '', false, null],
    [{ v: '=A1' }, '', true, null],
    [{ v: '=A1' }, 'Voir', true, 'Voir'],
    [{ v: '=A1', s: { fmt: 'text' } }, '=A1', false, null],
  ];
  const { p } = sheetPage();
  for (const [cell, text, typed, content] of CASES) {
    assert.strictEqual(p.linkedContent(cell, text, typed, U), content, JSON.stringify([cell, text, typed]));
  }
});

test('only web and mail addresses are opened, in a tab with no hold on the page', () => {
  const opened = [];
  const { p } = sheetPage({}, { open: (...args) => opened.push(args) });
  for (const u of ['https://exemple.ca', 'mailto:a@b.c', 'HTTP://x', 'javascript:alert(1)', ' https://x', 'data:text/html,x', 'file:///etc', '', null]) p.openLink(u);
  assert.deepStrictEqual(opened.map((a) => a[0]), ['https://exemple.ca', 'mailto:a@b.c', 'HTTP://x']);
  assert.ok(opened.every((a) => a[1] === '_blank' && a[2] === 'noopener,noreferrer'));
});
