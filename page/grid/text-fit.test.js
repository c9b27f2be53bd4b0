// Whether a cell's text may be wider than its cell: the answer may err
// towards clipping, never the other way, and a text is measured whole only
// when its glyphs alone cannot tell.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { mayOverflow } from './text-fit.js';

// A canvas on which every glyph is 7 px wide, and a whole text is as wide as
// its glyphs plus what `kerning` adds to it (a pair like "LT" can widen it).
const measured = [];
let kerning = () => 0;
globalThis.getComputedStyle = () => ({ fontFamily: 'Inter' });
globalThis.document = {
  getElementById: () => ({}),
  createElement: () => ({
    getContext: () => ({
      font: '',
      measureText(text) {
        measured.push(text);
        return { width: 7 * [...text].length + (text.length > 1 ? kerning(text) : 0) };
      },
    }),
  }),
};

// Widths in px: 100 leaves 87 inside; 0.85 of it for the wider numerals of
// the cell, and 0.95 of that for kerning, leave 70 for a sum of glyphs.
test('a text is clipped only when it may not fit, measured whole only near the edge', () => {
  const cases = [
    // text, style, width, added by kerning, may overflow, measured whole
    ['12', {}, 100, 0, false, false],
    ['', {}, 10, 0, false, false],
    ['0123456789', {}, 100, 0, false, false],
    ['01234567890', {}, 100, 0, true, true],
    ['0123456789a', {}, 100, -10, false, true],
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
