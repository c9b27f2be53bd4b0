// What each conditional-format rule paints, on small sheets of typed values:
// bar and colour-scale geometry, the decision of every value rule at its
// boundaries, texts against numbers, errors and empty cells, ties, and stored
// rules the page cannot read.
import '../test-support/globals.js';
import '../engine/functions/index.js';
import test from 'node:test';
import assert from 'node:assert';
import { parseA1 } from '../engine/addresses.js';
import { clearCaches } from '../engine/evaluator.js';
import { setWorkbook } from '../engine/open-workbook.js';
import { A1, K } from '../engine/values.js';
import { normalizeWorkbook } from '../grid/workbook.js';
import { inLanguage } from '../i18n/lang.js';
import { barCSS, computeCF, scaleCSS } from './condfmt-rules.js';

// cells: { A1: raw, … }; rules: the sheet's cf list.
function sheetOf(cells, rules) {
  const sh = { name: 'Essai', cells: {}, cf: rules };
  for (const [a1, v] of Object.entries(cells)) {
    const { r, c } = parseA1(a1);
    sh.cells[K(r, c)] = { v };
  }
  return sh;
}

// The overrides by A1 address, in the order the sheet is drawn.
function paintOf(sh, lang = 'fr') {
  setWorkbook({ title: 't', sheets: [sh], active: 0, names: {} });
  clearCaches();
  const out = inLanguage(lang, () => computeCF(sh, 0));
  if (!out) return null;
  const byA1 = {};
  for (const [k, deco] of out) {
    const [r, c] = k.split(',').map(Number);
    byA1[A1(r, c)] = deco;
  }
  return byA1;
}

// Only the cells a value rule painted, whatever the colour.
const painted = (sh, lang) => Object.keys(paintOf(sh, lang) || {}).sort();

// One column of raw values from A1 down.
const column = (...raws) => Object.fromEntries(raws.map((v, i) => ['A' + (i + 1), v]));

test('data bars: length against the range’s extremes, kept between 3 % and 100 %', () => {
  const CASES = [
    // [values, bar percents, what it shows]
    [['10', '20', '40'], [25, 50, 100], 'positive numbers: share of the largest'],
    [['-10', '0', '10'], [3, 50, 100], 'a negative smallest: place between the extremes'],
    [['0', '0'], [3, 3], 'two zeros: the minimum length'],
    [['-5', '-10'], [100, 3], 'all negative'],
    [['7'], [100], 'a single number'],
    [['1', '1000'], [3, 100], 'a tiny share still shows the minimum'],
  ];
  for (const [vals, percents, why] of CASES) {
    const got = paintOf(sheetOf(column(...vals), [{ range: 'A1:A9', type: 'bars' }]));
    const expected = Object.fromEntries(percents.map((p, i) => ['A' + (i + 1), { bar: barCSS(p) }]));
    assert.deepStrictEqual(got, expected, why);
  }
});

test('colour scale: the share of the high colour, from the lowest to the highest number', () => {
  const CASES = [
    [['1', '2', '3'], [0, 50, 100]],
    [['5'], [0]],
    [['0', '1', '2', '10'], [0, 10, 20, 100]],
  ];
  for (const [vals, percents] of CASES) {
    const got = paintOf(sheetOf(column(...vals), [{ range: 'A1:A9', type: 'scale' }]));
    const expected = Object.fromEntries(percents.map((p, i) => ['A' + (i + 1), { bg: scaleCSS(p) }]));
    assert.deepStrictEqual(got, expected, vals.join(' '));
  }
});

test('rules without a value look at numbers only: dates count; texts, booleans, errors and empty cells do not', () => {
  const cells = column('4', "'8", 'VRAI', '=1/0', '', '2024-01-05', 'abc', '=A1*2');
  const bars = paintOf(sheetOf(cells, [{ range: 'A1:A8', type: 'bars' }]));
  assert.deepStrictEqual(Object.keys(bars), ['A1', 'A6', 'A8']);
  assert.strictEqual(bars.A6.bar, barCSS(100), 'the date serial is the largest number');
  const neg = paintOf(sheetOf(column('-1', '0', '1', "'-4", '=-2*3', '-0,5'), [{ range: 'A1:A6', type: 'neg' }]));
  assert.deepStrictEqual(neg, { A1: { col: 'var(--t-rouge)' }, A5: { col: 'var(--t-rouge)' }, A6: { col: 'var(--t-rouge)' } });
  assert.deepStrictEqual(paintOf(sheetOf(column('a', 'b'), [{ range: 'A1:A2', type: 'scale' }])), {}, 'no number: nothing');
});

test('greater than and less than: strict, on numbers only, the value read as typed numbers are', () => {
  const cells = column('4', '5', '6', "'10", 'VRAI', '=1/0', '1000', '1000,5', '1001', '0,4');
  const CASES = [
    // [type, rule value, cells painted]
    ['gt', '5', ['A3', 'A7', 'A8', 'A9']],
    ['lt', '5', ['A1', 'A10']],
    ['gt', '1 000,5', ['A9']],
    ['gt', '1000.5', ['A9']],
    ['lt', '50 %', ['A10']],
    ['gt', '-1', ['A1', 'A10', 'A2', 'A3', 'A7', 'A8', 'A9']],
    ['gt', 'abc', []],
    ['lt', '', []],
  ];
  for (const [type, v, expected] of CASES) {
    assert.deepStrictEqual(painted(sheetOf(cells, [{ range: 'A1:A10', type, v }])), expected, `${type} ${v}`);
  }
});

test('equal to: the value read as a typed literal, compared by kind, texts ignoring case and accents', () => {
  const cells = column('Oui', 'OUI', 'non', '5', "'5", 'VRAI', '=1/0', 'ÉTÉ', '2024-01-05', '0,5', '');
  const CASES = [
    ['oui', ['A1', 'A2']],
    ['5', ['A4']],
    ["'5", ['A5']],
    ['vrai', ['A6']],
    ['#DIV/0!', []],
    ['ete', ['A8']],
    ['05/01/2024', ['A9']],
    ['50%', ['A10']],
    ['x', []],
  ];
  for (const [v, expected] of CASES) {
    assert.deepStrictEqual(painted(sheetOf(cells, [{ range: 'A1:A11', type: 'eq', v }])), expected, v);
  }
});

test('text contains: the shown text or the French text, ignoring case; an empty value paints nothing', () => {
  const cells = column('Stylo bleu', 'BLEUET', 'VRAI', '1,5', '=1/0', 'rouge', '');
  const CASES = [
    // [rule value, interface language, cells painted]
    ['bleu', 'fr', ['A1', 'A2']],
    ['vrai', 'en', ['A3']],
    ['true', 'en', ['A3']],
    ['true', 'fr', []],
    ['1.5', 'en', ['A4']],
    ['1,5', 'en', ['A4']],
    ['#div', 'de', ['A5']],
    ['', 'fr', []],
  ];
  for (const [v, lang, expected] of CASES) {
    assert.deepStrictEqual(painted(sheetOf(cells, [{ range: 'A1:A7', type: 'txt', v }]), lang), expected, `${v} in ${lang}`);
  }
});

test('top values: the k largest numbers with every tie of the k-th; odd counts', () => {
  const twelve = Array.from({ length: 12 }, (_, i) => String(i + 1));
  const CASES = [
    // [values, rule value, cells painted, what it shows]
    [['5', '9', '9', '7', '1'], '3', ['A2', 'A3', 'A4'], 'ties at the top'],
    [['4', '4', '4', '4'], '3', ['A1', 'A2', 'A3', 'A4'], 'all tied with the third'],
    [['5', '9', '7', '8'], '2', ['A2', 'A4'], 'plain'],
    [['5', '9', '7', '8'], '2,9', ['A2', 'A4'], 'a fraction is cut toward zero'],
    [['5', '9', '7'], '-2', ['A2'], 'a negative count: the largest'],
    [['5', '9', '7'], '0,5', ['A2'], 'less than one: the largest'],
    [twelve, '0', twelve.slice(2).map((_, i) => 'A' + (i + 3)), 'zero: the ten largest'],
    [twelve, 'abc', twelve.slice(2).map((_, i) => 'A' + (i + 3)), 'not a number: the ten largest'],
    [['5', '9', '7'], '1000000000', ['A1', 'A2', 'A3'], 'more than there are: all'],
    [['5', "'90", 'VRAI', '=1/0', '7'], '1', ['A5'], 'texts, booleans and errors never count'],
    [['a', 'b'], '3', [], 'no number'],
  ];
  for (const [vals, v, expected, why] of CASES) {
    assert.deepStrictEqual(painted(sheetOf(column(...vals), [{ range: 'A1:A20', type: 'top', v }])), [...expected].sort(), why);
  }
});

test('duplicates: by shown text ignoring case, across kinds; empty cells never count', () => {
  const CASES = [
    // [values, interface language, cells painted, what it shows]
    [['1', "'1", '2'], 'fr', ['A1', 'A2'], 'the number 1 and the text 1'],
    [['Abc', 'abc', 'abd'], 'fr', ['A1', 'A2'], 'case'],
    [['', '', 'x'], 'fr', [], 'empty cells'],
    [['=1/0', '=2/0', '#DIV/0!'], 'fr', ['A1', 'A2', 'A3'], 'errors by their code'],
    [['1,5', "'1,5", "'1.5"], 'fr', ['A1', 'A2'], 'numbers as the interface shows them'],
    [['1,5', "'1,5", "'1.5"], 'en', ['A1', 'A3'], 'the same in English'],
    [['VRAI', "'vrai", '1'], 'fr', ['A1', 'A2'], 'a boolean and its word'],
    [['x', 'y', 'z'], 'fr', [], 'all distinct'],
  ];
  for (const [vals, lang, expected, why] of CASES) {
    assert.deepStrictEqual(painted(sheetOf(column(...vals), [{ range: 'A1:A9', type: 'dup' }]), lang), expected, why);
  }
});

test('value rules paint fill and text of their colour pair; later rules win member by member', () => {
  const cells = column('-3', '8');
  const PAIRS = [
    [undefined, 'var(--f-rouge)', 'var(--t-rouge)'],
    ['jaune', 'var(--f-jaune)', 'var(--t-orange)'],
    ['vert', 'var(--f-vert)', 'var(--t-vert)'],
    ['bleu', 'var(--f-bleu)', 'var(--t-bleu)'],
    ['constructor', 'var(--f-rouge)', 'var(--t-rouge)'],
  ];
  for (const [color, bg, col] of PAIRS) {
    assert.deepStrictEqual(paintOf(sheetOf(cells, [{ range: 'A1:A2', type: 'gt', v: '0', color }])), { A2: { bg, col } }, String(color));
  }
  const layered = paintOf(sheetOf(cells, [
    { range: 'A1:A2', type: 'neg' },
    { range: 'A1:A2', type: 'bars' },
    { range: 'A1', type: 'lt', v: '0', color: 'bleu' },
  ]));
  assert.deepStrictEqual(layered, {
    A1: { col: 'var(--t-bleu)', bar: barCSS(3), bg: 'var(--f-bleu)' },
    A2: { bar: barCSS(100) },
  });
});

test('rules follow computed values', () => {
  const sh = sheetOf({ A1: '3', A2: '=A1*4', A3: '=A2-20' }, [{ range: 'A1:A3', type: 'gt', v: '10' }, { range: 'A1:A3', type: 'neg' }]);
  assert.deepStrictEqual(paintOf(sh), {
    A2: { bg: 'var(--f-rouge)', col: 'var(--t-rouge)' },
    A3: { col: 'var(--t-rouge)' },
  });
  sh.cells[K(0, 0)].v = '1';
  assert.deepStrictEqual(paintOf(sh), { A3: { col: 'var(--t-rouge)' } });
});

test('stored rules the page cannot read are left out; the others still paint', () => {
  const cells = column('1', '2');
  const good = { range: 'A1:A2', type: 'gt', v: '1' };
  const BAD = [
    null, 42, 'A1', {}, { type: 'bars' }, { range: 42, type: 'bars' }, { range: '', type: 'bars' },
    { range: 'Z9:', type: 'bars' }, { range: 'Feuil1!A1:A2', type: 'bars' }, { range: '#REF!', type: 'neg' },
    { range: 'A1:A2', type: 'zigzag' }, { range: 'A1:A2', type: '__proto__' }, { range: 'A1:A2', type: 'toString' },
    { range: 'AE1:AF9', type: 'bars' }, { range: 'A201:A300', type: 'scale' },
  ];
  for (const bad of BAD) {
    assert.deepStrictEqual(paintOf(sheetOf(cells, [bad, good])), { A2: { bg: 'var(--f-rouge)', col: 'var(--t-rouge)' } }, JSON.stringify(bad));
  }
  assert.deepStrictEqual(paintOf(sheetOf(cells, [{ range: 'A2', type: 'eq', v: 2 }])), { A2: { bg: 'var(--f-rouge)', col: 'var(--t-rouge)' } }, 'a value stored as a number');
  assert.deepStrictEqual(Object.keys(paintOf(sheetOf(cells, [{ range: 'A2:A900', type: 'bars' }]))), ['A2'], 'a range past the grid is clipped');
  for (const cf of [undefined, null, 'bars', {}, []]) assert.strictEqual(paintOf(sheetOf(cells, cf)), null, JSON.stringify(cf));
});

test('rules are plain records: saved and opened again, or copied with their sheet, they paint the same', () => {
  const sh = sheetOf(column('1', '1', '-4'), [
    { range: 'A1:A3', type: 'dup', v: '', color: 'vert' },
    { range: 'A1:A3', type: 'scale' },
    { range: 'A3', type: 'txt', v: '<b>4</b>' },
  ]);
  const before = paintOf(sh);
  const reopened = normalizeWorkbook(JSON.parse(JSON.stringify({ title: 't', sheets: [sh], active: 0, names: {} })));
  assert.deepStrictEqual(reopened.sheets[0].cf, sh.cf);
  assert.deepStrictEqual(paintOf(reopened.sheets[0]), before);
  const copy = structuredClone(sh);
  copy.cf.pop();
  assert.deepStrictEqual(paintOf(sh), before, 'changing the copy leaves the source alone');
});
