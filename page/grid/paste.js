// Pasting: the internal clipboard in one of its four modes, and rows of texts
// from other programs, entered as typed. Each paste is one step of the
// history; what falls outside the grid is left out, and the user is told.

import { wb } from '../engine/open-workbook.js';
import { shiftFormula } from '../engine/rewrite.js';
import { COLS, ROWS, isFormula } from '../engine/values.js';
import { t } from '../i18n/language.js';
import { applyInput } from './cell-input.js';
import { clearClip, clip } from './clipboard.js';
import { readTsv } from './clipboard-formats.js';
import { editing } from './edit-state.js';
import { commitEdit } from './editing.js';
import { pushUndo } from './history.js';
import { putCell, setNote, setRaw, setStyleRaw } from './mutations.js';
import { changed } from './render.js';
import { selRect, setSel } from './selection-state.js';
import { cur, getCell } from './workbook.js';
import { toast } from '../shell/controls.js';

// H × W clipboard onto the selection g: the pasted area's size and, for each
// offset (i, j) in it, the clipboard's row and column. A selection that is a
// whole multiple of the block is filled by repeating it; otherwise the block
// goes once from the top-left cell. A transposed block: the target at (i, j)
// takes the clipboard's row j and column i.
export function pasteGeometry(H, W, g, mode) {
  const transpose = mode === 'transpose';
  const h = transpose ? W : H;
  const w = transpose ? H : W;
  const gh = g.r2 - g.r1 + 1;
  const gw = g.c2 - g.c1 + 1;
  const repeat = !transpose && gh % h === 0 && gw % w === 0;
  return {
    rows: repeat ? gh : h,
    cols: repeat ? gw : w,
    source: transpose ? (i, j) => [j % H, i % W] : (i, j) => [i % h, j % w],
  };
}

// The part of rows × cols from (r, c) that lies inside the grid, and what is
// left out.
export function clampToGrid(r, c, rows, cols) {
  const inRows = Math.max(0, Math.min(rows, ROWS - r));
  const inCols = Math.max(0, Math.min(cols, COLS - c));
  return { rows: inRows, cols: inCols, lostRows: rows - inRows, lostCols: cols - inCols };
}

function tellLeftOut(fit) {
  if (fit.lostRows || fit.lostCols) {
    toast(t('Collage limité à la grille. Lignes laissées de côté : {r}, colonnes : {c}.', { r: fit.lostRows, c: fit.lostCols }));
  }
}

function selectArea(r, c, fit) {
  setSel(r, c, r + Math.max(fit.rows, 1) - 1, c + Math.max(fit.cols, 1) - 1);
}

// Every member the target has, cleared, then the source's.
function replaceStyle(sheet, r, c, style) {
  const old = (getCell(r, c, sheet) || {}).s || {};
  const patch = Object.fromEntries(Object.keys(old).map((m) => [m, undefined]));
  setStyleRaw(sheet, r, c, { ...patch, ...(style || {}) });
}

// piece: the clipboard's cell `src` (null when empty), the place `from` it
// was copied, its value text `value`, and whether the paste is a `move`.
function pasteWhole(sheet, r, c, { src, from, move }) {
  if (!src) { putCell(sheet, r, c, ''); return; }
  const v = isFormula(src) && !move ? shiftFormula(src.v, r - from.r, c - from.c) : src.v;
  putCell(sheet, r, c, v, src.s);
  if (src.note) setNote(sheet, r, c, src.note);
}

const WRITERS = {
  values: (sheet, r, c, piece) => setRaw(r, c, piece.value, sheet),
  formats: (sheet, r, c, piece) => replaceStyle(sheet, r, c, piece.src && piece.src.s),
  all: pasteWhole,
  transpose: pasteWhole,
};

// A move clears its cells on the sheet they came from, if it still exists.
function clearSource(source) {
  if (!wb.sheets.includes(source.sheet)) return;
  for (let r = source.g.r1; r <= source.g.r2; r++) {
    for (let c = source.g.c1; c <= source.g.c2; c++) putCell(source.sheet, r, c, '');
  }
}

export function pasteInternal(mode = 'all') {
  const source = clip;
  if (!source) {
    toast('Rien à coller. Copie d’abord des cellules dans Grivo (Ctrl+C).');
    return;
  }
  if (editing) commitEdit(0, 0, { focus: false });
  const g = selRect();
  const geo = pasteGeometry(source.cells.length, source.cells[0].length, g, mode);
  const fit = clampToGrid(g.r1, g.c1, geo.rows, geo.cols);
  const move = mode === 'all' && source.cut;
  const sheet = cur();
  pushUndo();
  if (move) clearSource(source);
  for (let i = 0; i < fit.rows; i++) {
    for (let j = 0; j < fit.cols; j++) {
      const [si, sj] = geo.source(i, j);
      const from = { r: source.g.r1 + si, c: source.g.c1 + sj };
      WRITERS[mode](sheet, g.r1 + i, g.c1 + j, { src: source.cells[si][sj], from, move, value: source.vals[si][sj] });
    }
  }
  selectArea(g.r1, g.c1, fit);
  if (move) clearClip();
  changed();
  tellLeftOut(fit);
}

// Rows of texts from another program, from the active cell, as typed; a
// blank text clears the cell's value.
export function pasteRows(rows) {
  const g = selRect();
  const width = Math.max(0, ...rows.map((row) => row.length));
  const fit = clampToGrid(g.r1, g.c1, rows.length, width);
  pushUndo();
  for (let i = 0; i < fit.rows; i++) {
    const row = rows[i];
    for (let j = 0; j < Math.min(row.length, fit.cols); j++) {
      applyInput(g.r1 + i, g.c1 + j, row[j].trim() === '' ? '' : row[j]);
    }
  }
  selectArea(g.r1, g.c1, fit);
  clearClip();
  changed();
  tellLeftOut(fit);
}

export function pasteText(text) {
  pasteRows(readTsv(text));
}
