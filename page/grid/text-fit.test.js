// Whether a cell's text may be wider than its cell: the answer may err
// towards clipping, never the other way, and a text is measured whole only
// when its glyphs alone cannot tell.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { drawnWidth, mayOverflow } from './text-fit.js';

// A canvas on which every glyph is 7 px wide but the figure one, 6 px, and a
// whole text is as wide as its glyphs plus what `kerning` adds to it (a pair
// like "LT" can widen it); the cell draws its equal-width digits 8 px wide.
const measured = [];
let kerning = () => 0;
globalThis.getComputedStyle = () => ({ fontFamily: 'Inter' });
globalThis.document = {
  body: { append() {} },
  getElementById: () => ({}),
  createElement: (tag) => (tag === 'span'
    ? { style: {}, textContent: '', getBoundingClientRect() { return { width: 8 * this.textContent.length }; }, remove() {} }
    : {
      getContext: () => ({
        font: '',
        measureText(text) {
          measured.push(text);
          const glyphs = [...text].reduce((w, ch) => w + (ch === '1' ? 6 : 7), 0);
          return { width: glyphs + (text.length > 1 ? kerning(text) : 0) };
        },
      }),
    }),
};

// Widths in px: 100 leaves 87 inside; 0.95 of it for kerning leaves 82.6 for
// a sum of glyphs, and 0.97 of it 84.4 for a text measured whole.
test('a text is clipped only when it may not fit, measured whole only near the edge', () => {
  const cases = [
    // text, style, width, added by kerning, may overflow, measured whole
    ['12', {}, 100, 0, false, false],
    ['', {}, 10, 0, false, false],
    ['0123456789', {}, 100, 0, false, false],
    ['1900-01-03', {}, 100, 0, false, false],
    ['abcdefghijk', {}, 100, 0, false, false],
    ['01234567890', {}, 100, 0, true, true],
    // 82 px on the canvas, but 96 px with the cell's digits.
    ['012345678901', {}, 100, 0, true, true],
    ['0123456789a', {}, 100, -10, false, true],
    ['abcdefghijkl', {}, 100, 0, false, true],
    ['abcdefghijklm', {}, 100, 0, true, true],
    ['0123456789', { ind: 2 }, 100, 0, true, true],
    ['0123456789', {}, 12, 0, true, false],
    ['漢字', {}, 100, 0, false, true],
    ['un texte bien trop long pour sa colonne', { wrap: true }, 40, 0, false, false],
  ];
  for (const [text, s, width, kern, overflows, whole] of cases) {
    measured.length = 0;
    kerning = () => kern;
    assert.strictEqual(mayOverflow(text, s, false, width), overflows, `${text} in ${width} px`);
    assert.strictEqual(measured.includes(text), whole, `${text} measured whole`);
  }
});

// What the column auto-fit measures for a cell: its digits at the cell's width.
test('a text drawn with equal-width numerals counts each digit at their width', () => {
  kerning = () => 0;
  const font = '400 13px Inter';
  assert.deepStrictEqual(['', 'abc', 'a1b2', '1111'].map((text) => drawnWidth(text, font)), [0, 21, 30, 32]);
});
