// The part of the table the scrolling area shows, as rows and columns, and
// the same with a margin around it. It is measured only when the browser's
// layout is already up to date (a scroll, a change of size), so drawing never
// has to wait for a layout of its own; a render then draws the cells shown
// first and those of the margin right after the frame.

import { COLS, ROWS } from '../engine/values.js';
import { colThs, gridWrap, rowEls } from './table.js';

// Rows and columns drawn beyond the visible edges: small changes of height or
// a short scroll stay inside what was drawn with the frame.
const MARGIN_ROWS = 4;
const MARGIN_COLS = 1;

let shown = null;

// The first and last index whose box [start, end] meets [lo, hi]; hidden
// rows and columns, of zero size, are skipped.
function span(els, n, lo, hi, start, end) {
  let first = -1;
  let last = -1;
  for (let i = 0; i < n; i++) {
    const b = els[i].getBoundingClientRect();
    if (b[end] - b[start] <= 0 || b[end] <= lo || b[start] >= hi) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first < 0 ? null : [first, last];
}

export function measureView() {
  const area = gridWrap().getBoundingClientRect();
  const rows = span(rowEls, ROWS, area.top, area.bottom, 'top', 'bottom');
  const cols = span(colThs, COLS, area.left, area.right, 'left', 'right');
  shown = rows && cols ? { r1: rows[0], r2: rows[1], c1: cols[0], c2: cols[1] } : null;
}

// null until measured, or when nothing of the table shows.
export function shownRect() {
  return shown;
}

export function viewRect() {
  return shown && {
    r1: Math.max(0, shown.r1 - MARGIN_ROWS), r2: Math.min(ROWS - 1, shown.r2 + MARGIN_ROWS),
    c1: Math.max(0, shown.c1 - MARGIN_COLS), c2: Math.min(COLS - 1, shown.c2 + MARGIN_COLS),
  };
}

export function forgetView() {
  shown = null;
}
