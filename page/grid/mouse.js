// Everything the mouse does on the grid: selecting cells, rows and columns
// (also by dragging, scrolling at the edges), resizing and fitting columns and
// rows, pointing at ranges while a formula is typed, starting an edit by
// double-click, opening links, and the grid's context menu.

import { COLS, RHW, ROWS, clamp } from '../engine/values.js';
import { edInput, editing, pointing } from './edit-state.js';
import { gridContextMenu } from './context-menu.js';
import { commitEdit, startEdit } from './editing.js';
import { pushUndo } from './history.js';
import { setSheetEntry } from './mutations.js';
import { isPointMode, setPoint } from './point-mode.js';
import { applyLayoutCSS, changed, drawPendingCells, onSelChange, paintSel, render } from './render.js';
import { extendTo, sel, selRect, selectCell, setSel } from './selection-state.js';
import { selectAll } from './selection.js';
import { scheduleSave } from './storage.js';
import { applyColWidths, colW, focusGrid, gridWrap, headerHeight, rowH, tds, textWidth } from './table.js';
import { cur, getCell } from './workbook.js';
import { closeMenus, zoomF } from '../shell/controls.js';

// The gesture in progress, from a press on the grid to the next release anywhere.
let drag = null;

const EDGE_MARGIN = 24;
const EDGE_STEP = 18;
const EDGE_INSET = 10;
const HEADER_ROW_H = 26;
const MIN_COL_W = 24;
const MIN_ROW_H = 14;
const FIT_MIN_W = 40;
const FIT_PAD = 18;
const FIT_MAX_W = 520;

const cellOf = (el) => ({ r: Number(el.dataset.r), c: Number(el.dataset.c) });

// Ctrl+click on a cell with a link; the link commands give the opener.
let ouvrirLien = () => {};

export function setLinkOpener(open) {
  ouvrirLien = open;
}

function cellFromPoint(x, y) {
  const el = document.elementFromPoint(x, y);
  const td = el && el.closest('#grid td[data-r]');
  return td ? cellOf(td) : null;
}

// The cell under the pointer, or, when the pointer has left the cells (also
// the window), the nearest visible cell, so a drag keeps extending while the
// grid scrolls. The point is kept off the rounded corners of the sheet area.
export function cellTowards(x, y) {
  const wrap = gridWrap();
  const box = wrap.getBoundingClientRect();
  const z = zoomF();
  const cx = clamp(x, box.left + RHW * z + EDGE_INSET, box.left + wrap.clientWidth - EDGE_INSET);
  const cy = clamp(y, box.top + headerHeight() * z + EDGE_INSET, box.top + wrap.clientHeight - EDGE_INSET);
  return cellFromPoint(cx, cy);
}

// An open edit is committed in place before the mouse acts elsewhere.
function commitOpenEdit() {
  if (editing) commitEdit(0, 0);
}

const wholeCols = () => sel.ar === 0 && sel.er === ROWS - 1;
const wholeRows = () => sel.ac === 0 && sel.ec === COLS - 1;

// ---- Presses

function pressColBorder(e, el) {
  const c = Number(el.dataset.c);
  pushUndo();
  drag = { kind: 'resize', c, x0: e.clientX, w0: colW(c) };
}

function pressRowBorder(e, el) {
  const r = Number(el.dataset.r);
  pushUndo();
  drag = { kind: 'rresize', r, y0: e.clientY, h0: rowH(r) };
}

function pressWhileEditing(e, r, c) {
  if (e.button === 0 && isPointMode()) {
    if (e.shiftKey && pointing) setPoint(pointing.ar, pointing.ac, r, c);
    else setPoint(r, c, r, c);
    drag = { kind: 'point' };
    return true;
  }
  if (editing.r === r && editing.c === c) return true;
  commitEdit(0, 0);
  return false;
}

// Features that own a part of a cell (a filter button) take a left press
// there first: press(e, td, r, c) tells whether it took the press.
const CELL_PRESSES = [];

export function registerCellPress(press) {
  CELL_PRESSES.push(press);
}

function pressCell(e, el) {
  const { r, c } = cellOf(el);
  if (editing && pressWhileEditing(e, r, c)) return;
  focusGrid();
  if (e.button === 2) {
    const g = selRect();
    if (r < g.r1 || r > g.r2 || c < g.c1 || c > g.c2) selectCell(r, c);
    onSelChange();
    return;
  }
  if (CELL_PRESSES.some((press) => press(e, el, r, c))) return;
  const style = (getCell(r, c) || {}).s;
  if ((e.ctrlKey || e.metaKey) && style && style.link) {
    ouvrirLien(style.link);
    return;
  }
  if (e.shiftKey) extendTo(r, c);
  else selectCell(r, c);
  drag = { kind: 'cells' };
  onSelChange();
}

function pressCorner() {
  commitOpenEdit();
  focusGrid();
  selectAll();
}

function pressColHeader(e, el) {
  const c = Number(el.dataset.c);
  commitOpenEdit();
  focusGrid();
  const g = selRect();
  if (e.button === 2 && wholeCols() && c >= g.c1 && c <= g.c2) return;
  if (e.shiftKey) setSel(0, sel.ac, ROWS - 1, c);
  else setSel(0, c, ROWS - 1, c);
  drag = { kind: 'cols' };
  onSelChange();
}

function pressRowHeader(e, el) {
  const r = Number(el.dataset.r);
  commitOpenEdit();
  focusGrid();
  const g = selRect();
  if (e.button === 2 && wholeRows() && r >= g.r1 && r <= g.r2) return;
  if (e.shiftKey) setSel(sel.ar, 0, r, COLS - 1);
  else setSel(r, 0, r, COLS - 1);
  drag = { kind: 'rows' };
  onSelChange();
}

// What a press does, by the element pressed: the first selector that matches wins.
const PRESS_TARGETS = [
  ['.rz', pressColBorder],
  ['.rzr', pressRowBorder],
  ['#grid td[data-r]', pressCell],
  ['#grid th.corner', pressCorner],
  ['#grid th.ch', pressColHeader],
  ['#grid th.rh', pressRowHeader],
];

// Chart cards and the editor handle their own presses.
function ownPress(target) {
  return !!target.closest('.chart-card, #editor');
}

function gridMouseDown(e) {
  if (ownPress(e.target) || (e.button !== 0 && e.button !== 2)) return;
  closeMenus();
  for (const [selector, press] of PRESS_TARGETS) {
    const el = e.target.closest(selector);
    if (!el) continue;
    // No text selection and no focus change: the grid keeps the keyboard.
    e.preventDefault();
    press(e, el);
    return;
  }
}

// ---- Moves and releases

export function autoScroll(e) {
  const wrap = gridWrap();
  const box = wrap.getBoundingClientRect();
  if (e.clientY > box.bottom - EDGE_MARGIN) wrap.scrollTop += EDGE_STEP;
  else if (e.clientY < box.top + HEADER_ROW_H + EDGE_MARGIN) wrap.scrollTop -= EDGE_STEP;
  if (e.clientX > box.right - EDGE_MARGIN) wrap.scrollLeft += EDGE_STEP;
  else if (e.clientX < box.left + RHW + EDGE_MARGIN) wrap.scrollLeft -= EDGE_STEP;
}

function moveResize(e) {
  const w = Math.max(MIN_COL_W, Math.round(drag.w0 + (e.clientX - drag.x0) / zoomF()));
  setSheetEntry(cur(), 'colW', drag.c, w);
  applyColWidths();
  paintSel();
}

function moveRowResize(e) {
  const h = Math.max(MIN_ROW_H, Math.round(drag.h0 + (e.clientY - drag.y0) / zoomF()));
  setSheetEntry(cur(), 'rowH', drag.r, h);
  applyLayoutCSS();
  paintSel();
}

function moveHeaders(e) {
  const attr = drag.kind === 'cols' ? 'c' : 'r';
  const th = e.target.closest && e.target.closest(`#grid th[data-${attr}]`);
  if (!th) return;
  const i = Number(th.dataset[attr]);
  if (attr === 'c') extendTo(sel.er, i);
  else extendTo(i, sel.ec);
  onSelChange();
}

function moveCells(e) {
  const p = cellTowards(e.clientX, e.clientY);
  if (!p || (p.r === sel.er && p.c === sel.ec)) return;
  extendTo(p.r, p.c);
  onSelChange();
}

function movePoint(e) {
  const p = cellTowards(e.clientX, e.clientY);
  if (!p || !pointing || (p.r === pointing.er && p.c === pointing.ec)) return;
  setPoint(pointing.ar, pointing.ac, p.r, p.c);
}

const DRAG_MOVES = {
  resize: moveResize,
  rresize: moveRowResize,
  cols: moveHeaders,
  rows: moveHeaders,
  cells: moveCells,
  point: movePoint,
};

function gridMouseMove(e) {
  if (!drag) return;
  if (drag.kind !== 'resize' && drag.kind !== 'rresize') autoScroll(e);
  DRAG_MOVES[drag.kind](e);
}

// What runs when a click or drag over cells ends (the format painter applies
// itself there); the features concerned register.
const CELLS_RELEASED = [];

export function onCellsReleased(f) {
  CELLS_RELEASED.push(f);
}

const DRAG_ENDS = {
  resize: endResize,
  rresize: endResize,
  cells: () => { for (const f of CELLS_RELEASED) f(); },
  point: () => edInput().focus(),
};

function endResize() {
  scheduleSave();
  render();
}

function gridMouseUp() {
  if (!drag) return;
  const end = DRAG_ENDS[drag.kind];
  drag = null;
  if (end) end();
}

// ---- Double-clicks

function resetRowHeight(r) {
  pushUndo();
  setSheetEntry(cur(), 'rowH', r, undefined);
  changed();
}

function gridDblClick(e) {
  if (ownPress(e.target)) return;
  const rz = e.target.closest('.rz');
  if (rz) { autofit(Number(rz.dataset.c)); return; }
  const rzr = e.target.closest('.rzr');
  if (rzr) { resetRowHeight(Number(rzr.dataset.r)); return; }
  const td = e.target.closest('#grid td[data-r]');
  if (!td || editing) return;
  const { r, c } = cellOf(td);
  setSel(r, c);
  onSelChange();
  startEdit(undefined, 'edit');
}

// Widest displayed text of the column, hidden rows included, plus padding.
function autofit(c) {
  drawPendingCells();
  let w = FIT_MIN_W;
  for (let r = 0; r < ROWS; r++) {
    const td = tds[r][c];
    if (td.textContent) w = Math.max(w, textWidth(td.textContent, td) + FIT_PAD);
  }
  pushUndo();
  setSheetEntry(cur(), 'colW', c, Math.min(FIT_MAX_W, Math.ceil(w)));
  applyColWidths();
  paintSel();
  scheduleSave();
}

function onContextMenu(e) {
  if (!ownPress(e.target)) gridContextMenu(e);
}

export function installMouse() {
  document.addEventListener('mousedown', (e) => { if (e.target.closest && e.target.closest('#grid-wrap')) gridMouseDown(e); });
  document.addEventListener('dblclick', (e) => { if (e.target.closest && e.target.closest('#grid-wrap')) gridDblClick(e); });
  document.addEventListener('contextmenu', (e) => { if (e.target.closest && e.target.closest('#grid-wrap')) onContextMenu(e); });
  document.addEventListener('mousemove', gridMouseMove);
  document.addEventListener('mouseup', gridMouseUp);
}
