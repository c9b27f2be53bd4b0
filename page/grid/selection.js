// The selection of the active sheet and keyboard movement over the grid:
// steps that skip hidden rows and columns, jumps to the edges of data blocks,
// the current region around a cell, and keeping the active cell in view.

import { COLS, RHW, ROWS } from '../engine/values.js';
import { editing } from './edit-state.js';
import { mergeAt } from './merges.js';
import { isRowHidden, onSelChange } from './render.js';
import { clampCol, clampRow, extendTo, sel, selectCell, setSel } from './selection-state.js';
import { cellBox, colW, headerHeight, rowH } from './table.js';
import { cur, getCell } from './workbook.js';
import { modalOuvert, zoomF } from '../shell/controls.js';

// One step of each arrow key, by lower-case key name.
export const ARROWS = { arrowup: [-1, 0], arrowdown: [1, 0], arrowleft: [0, -1], arrowright: [0, 1] };

// How many times one step may skip a hidden row or column: the longest side.
const STEP_LIMIT = 200;

const insideGrid = (r, c) => r >= 0 && r < ROWS && c >= 0 && c < COLS;

// Styles and notes alone do not make a cell count for navigation.
function isFilled(r, c) {
  const cell = getCell(r, c);
  return !!cell && cell.v !== '';
}

function rowHidden(r) {
  return isRowHidden(cur(), r);
}

function colHidden(c) {
  return !!cur().hiddenCols[c];
}

function stepVisible(r, c, dr, dc) {
  for (let i = 0; i < STEP_LIMIT; i++) {
    const nr = clampRow(r + dr);
    const nc = clampCol(c + dc);
    if (nr === r && nc === c) break;
    r = nr;
    c = nc;
    if (!(dr && rowHidden(r)) && !(dc && colHidden(c))) break;
  }
  return { r, c };
}

export function moveActive(dr, dc, extend) {
  if (extend) {
    const p = stepVisible(sel.er, sel.ec, dr, dc);
    extendTo(p.r, p.c);
    ensureVisible(sel.er, sel.ec);
    onSelChange();
    return;
  }
  let r = sel.ar;
  let c = sel.ac;
  const m = mergeAt(r, c);
  if (m && dr > 0) r = m.r2;
  if (m && dc > 0) c = m.c2;
  // Page moves land where they land, hidden or not, like a scroll would.
  const p = Math.abs(dr) > 1 ? { r: clampRow(r + dr), c } : stepVisible(r, c, Math.sign(dr), Math.sign(dc));
  selectCell(p.r, p.c);
  ensureVisible(sel.ar, sel.ac);
  onSelChange();
}

export function jump(r, c, dr, dc) {
  if (!insideGrid(r + dr, c + dc)) return { r, c };
  if (isFilled(r, c) && isFilled(r + dr, c + dc)) {
    while (insideGrid(r + dr, c + dc) && isFilled(r + dr, c + dc)) { r += dr; c += dc; }
    return { r, c };
  }
  r += dr;
  c += dc;
  while (!isFilled(r, c) && insideGrid(r + dr, c + dc)) { r += dr; c += dc; }
  return { r, c };
}

// Ctrl+arrow: from the extent when extending, else from the active cell.
export function jumpSel(dr, dc, extend) {
  const p = extend ? jump(sel.er, sel.ec, dr, dc) : jump(sel.ar, sel.ac, dr, dc);
  if (extend) extendTo(p.r, p.c);
  else setSel(p.r, p.c);
  ensureVisible(p.r, p.c);
  onSelChange();
}

function anyFilled(r1, c1, r2, c2) {
  for (let r = Math.max(0, r1); r <= Math.min(ROWS - 1, r2); r++) {
    for (let c = Math.max(0, c1); c <= Math.min(COLS - 1, c2); c++) {
      if (isFilled(r, c)) return true;
    }
  }
  return false;
}

// Grows one row or column at a time while a neighbour, diagonals included, is filled.
export function currentRegion(r, c) {
  const g = { r1: r, c1: c, r2: r, c2: c };
  for (let grew = true; grew;) {
    grew = false;
    if (g.r1 > 0 && anyFilled(g.r1 - 1, g.c1 - 1, g.r1 - 1, g.c2 + 1)) { g.r1--; grew = true; }
    if (g.r2 < ROWS - 1 && anyFilled(g.r2 + 1, g.c1 - 1, g.r2 + 1, g.c2 + 1)) { g.r2++; grew = true; }
    if (g.c1 > 0 && anyFilled(g.r1 - 1, g.c1 - 1, g.r2 + 1, g.c1 - 1)) { g.c1--; grew = true; }
    if (g.c2 < COLS - 1 && anyFilled(g.r1 - 1, g.c2 + 1, g.r2 + 1, g.c2 + 1)) { g.c2++; grew = true; }
  }
  return g;
}

// Selects a cell and brings it on screen: Ctrl+Home, Home, the name box.
export function goToCell(r, c) {
  setSel(r, c);
  ensureVisible(sel.ar, sel.ac);
  onSelChange();
}

export function selectAll() {
  setSel(0, 0, ROWS - 1, COLS - 1);
  onSelChange();
}

// The frozen rows or columns before `upTo` that are displayed, in unzoomed px.
function frozenHeight(upTo) {
  let h = 0;
  for (let r = 0; r < upTo; r++) if (!rowHidden(r)) h += rowH(r);
  return h;
}

function frozenWidth(upTo) {
  let w = 0;
  for (let c = 0; c < upTo; c++) if (!colHidden(c)) w += colW(c);
  return w;
}

export function ensureVisible(r, c) {
  const m = mergeAt(r, c);
  if (m) { r = m.r1; c = m.c1; }
  if (rowHidden(r) || colHidden(c)) return;
  const wrap = document.getElementById('grid-wrap');
  const z = zoomF();
  const fr = cur().freeze;
  const box = cellBox(r, c);
  if (c >= fr.c) {
    const left = RHW + frozenWidth(fr.c);
    const x = wrap.scrollLeft / z;
    const w = wrap.clientWidth / z;
    if (box.left < x + left) wrap.scrollLeft = (box.left - left) * z;
    else if (box.right > x + w) wrap.scrollLeft = (box.right - w) * z;
  }
  if (r >= fr.r) {
    const top = headerHeight() + frozenHeight(fr.r);
    const y = wrap.scrollTop / z;
    const h = wrap.clientHeight / z;
    if (box.top < y + top) wrap.scrollTop = (box.top - top) * z;
    else if (box.bottom > y + h) wrap.scrollTop = (box.bottom - h) * z;
  }
}

function isTextField(el) {
  if (!el) return false;
  const tag = el.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || el.isContentEditable;
}

export function gridFocused() {
  if (editing) return false;
  if (modalOuvert()) return false;
  return !isTextField(document.activeElement);
}

// A key typed in a field is not the grid's, even when the field's own handler
// has just closed its dialog and given the focus back to the grid.
export function gridKeyEvent(e) {
  return !isTextField(e.target) && gridFocused();
}
