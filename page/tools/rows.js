// Hiding and showing rows and columns, and giving rows back their automatic
// height.

import { COLS, ROWS } from '../engine/values.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { setSheetEntry, setSheetMember } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { isSingle, sel, selRect, selectCell } from '../grid/selection-state.js';
import { applyColWidths } from '../grid/table.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';

function begin() {
  if (editing) commitEdit(0, 0);
  pushUndo();
  return { sheet: cur(), g: selRect() };
}

function setEntries(sheet, member, from, to, value) {
  for (let i = from; i <= to; i++) setSheetEntry(sheet, member, i, value);
}

// The active cell moves just past the hidden band, or onto the last row or
// column when the band reaches it.
export function hideRows() {
  const { sheet, g } = begin();
  setEntries(sheet, 'hiddenRows', g.r1, g.r2, true);
  selectCell(Math.min(g.r2 + 1, ROWS - 1), sel.ac);
  changed();
}

export function hideCols() {
  const { sheet, g } = begin();
  setEntries(sheet, 'hiddenCols', g.c1, g.c2, true);
  applyColWidths();
  selectCell(sel.ar, Math.min(g.c2 + 1, COLS - 1));
  changed();
}

// A single cell shows everything hidden; a larger selection shows what lies
// within its rows and columns. Rows hidden by the filter are not marks here.
export function unhide() {
  const { sheet, g } = begin();
  if (isSingle(g)) {
    setSheetMember(sheet, 'hiddenRows', {});
    setSheetMember(sheet, 'hiddenCols', {});
  } else {
    setEntries(sheet, 'hiddenRows', g.r1, g.r2, undefined);
    setEntries(sheet, 'hiddenCols', g.c1, g.c2, undefined);
  }
  applyColWidths();
  changed();
}

export function autoRowH() {
  const { sheet, g } = begin();
  setEntries(sheet, 'rowH', g.r1, g.r2, undefined);
  changed();
}

registerActions({ hideRows, hideCols, unhide, autoRowH });
