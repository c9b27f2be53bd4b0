// The internal clipboard: the cells of the last copy or cut, kept whole
// (formulas, styles, notes) with the texts that other programs get, and the
// dashed box over them. A cut clears nothing until its paste, and any other
// recorded change ends it, since its cells may by then hold other data.

import { wb } from '../engine/open-workbook.js';
import { cellValue } from '../engine/evaluator.js';
import { formatValue } from '../engine/formats.js';
import { readLiteral } from '../engine/literals.js';
import { XErr, errAff } from '../engine/values.js';
import { writeHtmlTable, writeTsv } from './clipboard-formats.js';
import { onHistoryStep, onRestore } from './history.js';
import { addRenderLayer } from './render.js';
import { selRect } from './selection-state.js';
import { placeBox } from './table.js';
import { cur, getCell } from './workbook.js';

// null, or { cells, vals, text, html, g, sheet, cut }: `sheet` is the source
// sheet's record itself, so moving other sheets never changes which one it is.
export let clip = null;

export function clearClip() {
  clip = null;
  paintCopyBox();
}

function paintCopyBox() {
  const box = document.getElementById('copy-box');
  if (!box) return;
  const shown = !!clip && clip.sheet === cur();
  box.hidden = !shown;
  if (shown) placeBox(box, clip.g);
}

// The value written so that typing it back gives the same value: a text that
// would read as something else (a number, a date, a formula…) gets a "'".
export function valueText(v) {
  if (v === null || v === undefined || v === '') return '';
  if (v instanceof XErr) return errAff(v.code);
  if (typeof v === 'boolean') return v ? 'VRAI' : 'FAUX';
  if (typeof v === 'number') return String(v);
  const s = String(v);
  return s.startsWith('=') || readLiteral(s) !== s ? "'" + s : s;
}

// Palette names become the colours the theme shows, for other programs.
function token(name) {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
}

const ALIGN_CSS = { l: 'left', c: 'center', r: 'right' };

// Each gives a declaration for the style, or nothing.
const CSS_OF_STYLE = [
  (s) => s.b && ['font-weight', 'bold'],
  (s) => s.i && ['font-style', 'italic'],
  (s) => (s.u || s.st) && ['text-decoration', [s.u && 'underline', s.st && 'line-through'].filter(Boolean).join(' ')],
  (s) => s.col && ['color', token('--t-' + s.col)],
  (s) => s.bg && ['background-color', token('--f-' + s.bg)],
  (s) => ALIGN_CSS[s.al] && ['text-align', ALIGN_CSS[s.al]],
];

function cssOf(s) {
  if (!s) return [];
  return CSS_OF_STYLE.map((css) => css(s)).filter((d) => d && d[1]);
}

// The selection onto the clipboard; gives the text for the system clipboard.
export function doCopy(cut) {
  const g = selRect();
  const si = wb.active;
  const cells = [];
  const vals = [];
  const shown = [];
  for (let r = g.r1; r <= g.r2; r++) {
    const row = { cells: [], vals: [], shown: [] };
    for (let c = g.c1; c <= g.c2; c++) {
      const cell = getCell(r, c);
      const v = cell ? cellValue(si, r, c) : null;
      row.cells.push(cell ? JSON.parse(JSON.stringify(cell)) : null);
      row.vals.push(valueText(v));
      row.shown.push({ text: formatValue(v, cell && cell.s), css: cssOf(cell && cell.s) });
    }
    cells.push(row.cells);
    vals.push(row.vals);
    shown.push(row.shown);
  }
  const text = writeTsv(shown.map((row) => row.map((x) => x.text)));
  clip = { cells, vals, text, html: writeHtmlTable(shown), g, sheet: cur(), cut: !!cut };
  paintCopyBox();
  return text;
}

addRenderLayer({ overlay: paintCopyBox });
onRestore(clearClip);
onHistoryStep(() => {
  if (clip && clip.cut) clearClip();
});
