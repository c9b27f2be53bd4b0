// Text widths: the one canvas that measures them, and whether a cell's text
// may be wider than the cell. Only such cells clip their overflow: a
// clipping cell costs the browser a clip of its own at every frame, and a
// sheet full of clipped cells spends most of its frame on them. The answer
// errs towards clipping.

import { POLICES, TAILLE_POLICE_DEFAUT } from './workbook.js';

export const CELL_PAD = 6;
export const INDENT_STEP = 14;
// No glyph up to the currency signs is wider than this many font sizes;
// beyond them some are (long dashes, ligature signs), so those texts are
// always measured.
const WIDEST_GLYPH = 1.2;
const NARROW_END = 0x20d0;
const DIGIT_0 = 0x30;
// The canvas and the cell may round a text's width apart: a measured text
// this close to the edge counts as overflowing.
const MEASURE_SLACK = 0.97;
// Widths measured, by font and text: a render asks again for every cell it
// draws. Forgotten whole once this many are kept.
const KEPT_WIDTHS = 10000;
// A text's glyphs measured one by one add up to its width but for kerning:
// a sum this far inside the cell needs no measure of the whole text.
const KERNING_SLACK = 0.95;

let ctx = null;
// Setting the canvas font parses it, even to its current value.
let ctxFont = '';
const widths = new Map();
let uiFont = '';
// By font: each glyph's width as a cell draws it (-1 until measured), and
// how much wider than on the canvas each digit is drawn.
const fontMetrics = new Map();

// The width of a text drawn in a CSS font, in pixels.
export function measureText(text, font) {
  if (!ctx) ctx = document.createElement('canvas').getContext('2d');
  if (font !== ctxFont) {
    ctx.font = font;
    ctxFont = font;
  }
  return ctx.measureText(text).width;
}

function measureOnce(text, font) {
  const key = font + '\n' + text;
  let w = widths.get(key);
  if (w === undefined) {
    if (widths.size >= KEPT_WIDTHS) widths.clear();
    w = measureText(text, font);
    widths.set(key, w);
  }
  return w;
}

// Widths measured before a font arrived are those of the font standing in
// for it.
export function forgetWidths() {
  widths.clear();
  fontMetrics.clear();
}

function narrow(text) {
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) >= NARROW_END) return false;
  return true;
}

// The cells draw equal-width numerals, which the canvas cannot: unless the
// font's own figures are all of one width, the browser lays out a row of
// them, once per font.
function tabularDigitWidth(font) {
  const probe = document.createElement('span');
  probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;font:${font};font-variant-numeric:tabular-nums`;
  probe.textContent = '0123456789';
  document.body.append(probe);
  const w = probe.getBoundingClientRect().width / 10;
  probe.remove();
  return w;
}

function metricsOf(font) {
  let m = fontMetrics.get(font);
  if (m) return m;
  const own = Array.from({ length: 10 }, (_, d) => measureText(String(d), font));
  const tabular = own.every((w) => w === own[0]) ? own[0] : tabularDigitWidth(font);
  m = { glyphs: new Float32Array(NARROW_END).fill(-1), excess: new Float32Array(10) };
  for (let d = 0; d < 10; d++) {
    m.excess[d] = Math.max(0, tabular - own[d]);
    m.glyphs[DIGIT_0 + d] = own[d] + m.excess[d];
  }
  fontMetrics.set(font, m);
  return m;
}

// Only for narrow texts.
function glyphSum(text, font) {
  const g = metricsOf(font).glyphs;
  let w = 0;
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if (g[code] < 0) g[code] = measureText(text[i], font);
    w += g[code];
  }
  return w;
}

// A text's width drawn with equal-width numerals: measured whole, its
// digits widened.
export function drawnWidth(text, font) {
  const { excess } = metricsOf(font);
  let w = measureOnce(text, font);
  for (let i = 0; i < text.length; i++) {
    const d = text.charCodeAt(i) - DIGIT_0;
    if (d >= 0 && d < 10) w += excess[d];
  }
  return w;
}

function gridFont() {
  if (!uiFont) uiFont = getComputedStyle(document.getElementById('grid')).fontFamily;
  return uiFont;
}

function fontOf(s, bold) {
  const size = Number.isFinite(s.fs) && s.fs > 0 ? s.fs : TAILLE_POLICE_DEFAUT;
  const family = POLICES.includes(s.ff) ? `"${s.ff}", ${gridFont()}` : gridFont();
  return { size, font: `${s.i ? 'italic ' : ''}${bold ? 700 : 400} ${size}px ${family}` };
}

function innerWidth(width, s) {
  const indent = Number.isFinite(s.ind) && s.ind > 0 ? INDENT_STEP * s.ind : 0;
  return width - 2 * CELL_PAD - indent - 1;
}

// s: the cell's style; bold counts the error look; width: the cell's width
// in pixels (the sum of a merged area's columns).
export function mayOverflow(text, s, bold, width) {
  if (!text || s.wrap) return false;
  const inner = innerWidth(width, s);
  const { size, font } = fontOf(s, bold);
  const onlyNarrow = narrow(text);
  if (onlyNarrow && text.length * size * WIDEST_GLYPH <= inner) return false;
  if (inner <= 0) return true;
  if (onlyNarrow && glyphSum(text, font) <= inner * KERNING_SLACK) return false;
  return drawnWidth(text, font) > inner * MEASURE_SLACK;
}
