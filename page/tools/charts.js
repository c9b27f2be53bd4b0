// Adding charts: from the selection by the Insertion ribbon, and for a given
// range of a given sheet by other features (the pivot table), inside their
// own undo step.

import { cellValue } from '../engine/evaluator.js';
import { wb } from '../engine/open-workbook.js';
import { COLS, DEF_W, RHW, ROWS, rangeStr, uid } from '../engine/values.js';
import { pushUndo } from '../grid/history.js';
import { setSheetMember } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { isSingle, sel, selRect } from '../grid/selection-state.js';
import { currentRegion } from '../grid/selection.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { isChartType } from './chart-data.js';

export const CHART_W = 420;
export const CHART_H = 280;
const GAP = 20;
const MIN_TOP = 30;
const HEADER_H = 26;
// A row as the grid lays it out without a height of its own: 24 px and its line.
const ROW_H = 25;

const colWidth = (sheet, c) => (sheet.hiddenCols[c] ? 0 : sheet.colW[c] > 0 ? sheet.colW[c] : DEF_W);
const rowHeight = (sheet, r) => (sheet.hiddenRows[r] ? 0 : sheet.rowH[r] > 0 ? sheet.rowH[r] : ROW_H);

// Right of the range, level with its first row, in the grid layer's pixels
// at zoom 100; read from the sheet's sizes, so that a sheet not on screen
// places its charts as it would show them.
export function chartSpot(sheet, g) {
  let x = RHW;
  for (let c = 0; c <= Math.min(g.c2, COLS - 1); c++) x += colWidth(sheet, c);
  let y = HEADER_H;
  for (let r = 0; r < Math.min(g.r1, ROWS); r++) y += rowHeight(sheet, r);
  return { x: x + GAP, y: Math.max(MIN_TOP, y) };
}

// Adds a chart of the type for the rectangle to the sheet, through the
// mutators, without recording a step or drawing: the caller does both.
export function insertChart(sheet, type, g) {
  const { x, y } = chartSpot(sheet, g);
  const ch = { id: uid(), type, range: rangeStr(g), x, y, w: CHART_W, h: CHART_H };
  setSheetMember(sheet, 'charts', [...sheet.charts, ch]);
  return ch;
}

function holdsNumber(g) {
  for (let r = g.r1; r <= g.r2; r++) {
    for (let c = g.c1; c <= g.c2; c++) if (typeof cellValue(wb.active, r, c) === 'number') return true;
  }
  return false;
}

export function addChart(type) {
  if (!isChartType(type)) return;
  const g0 = selRect();
  const g = isSingle(g0) ? currentRegion(sel.ar, sel.ac) : g0;
  if (!holdsNumber(g)) {
    toast('Sélectionne une plage qui contient des nombres.');
    return;
  }
  pushUndo();
  insertChart(cur(), type, g);
  changed();
}

registerActions({ chart: addChart });
