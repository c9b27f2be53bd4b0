// The selection as the formatting commands see it: every cell of its
// rectangle, the active cell's style that decides toggles, and a style patch
// applied to the whole selection as one undo step.

import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { setStyleRaw } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { sel, selRect } from '../grid/selection-state.js';
import { cur, getCell } from '../grid/workbook.js';

const NO_STYLE = Object.freeze({});

// Row by row from the top, left to right; hidden and merge-covered cells too.
export function forSel(fn) {
  const g = selRect();
  for (let r = g.r1; r <= g.r2; r++) {
    for (let c = g.c1; c <= g.c2; c++) fn(r, c);
  }
}

// A command never works under an open edit: the edit is committed in place.
export function endEdit() {
  if (editing) commitEdit(0, 0);
}

export function activeStyle() {
  const cell = getCell(sel.ar, sel.ac);
  return (cell && cell.s) || NO_STYLE;
}

export function applyStyle(patch) {
  endEdit();
  pushUndo();
  const sheet = cur();
  forSel((r, c) => setStyleRaw(sheet, r, c, patch));
  changed();
}

// The patch is built from the active cell's style, read once the edit is over.
export function styleFromActive(patchOf) {
  endEdit();
  applyStyle(patchOf(activeStyle()));
}

export function toggleStyle(k) {
  styleFromActive((s) => ({ [k]: s[k] ? null : true }));
}

// Style records hold JSON values only.
export const copyStyle = (s) => JSON.parse(JSON.stringify(s));

// The patch that turns the style a cell has into `style`: every key it has
// cleared, then each key of a fresh copy of `style` set.
export function restylePatch(old, style) {
  const patch = {};
  for (const k of Object.keys(old || {})) patch[k] = null;
  return Object.assign(patch, copyStyle(style));
}
