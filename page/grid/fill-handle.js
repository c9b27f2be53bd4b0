// The fill handle: dragging it previews the target and fills on release;
// a double-click fills down along the neighbouring column's block.

import { editing } from './edit-state.js';
import { commitEdit } from './editing.js';
import { doFill, fillDownAuto } from './fill.js';
import { autoScroll, cellTowards } from './mouse.js';
import { selRect } from './selection-state.js';
import { placeBox } from './table.js';

// { s: the selection at the press, t: the target, null over the source }.
let fillDrag = null;

const preview = () => document.getElementById('fill-prev');

// Along the larger distance from the source; a tie goes down or up.
export function fillTarget(s, p) {
  const dr = p.r > s.r2 ? p.r - s.r2 : p.r < s.r1 ? p.r - s.r1 : 0;
  const dc = p.c > s.c2 ? p.c - s.c2 : p.c < s.c1 ? p.c - s.c1 : 0;
  if (dr && Math.abs(dr) >= Math.abs(dc)) return { ...s, r1: Math.min(s.r1, p.r), r2: Math.max(s.r2, p.r) };
  if (dc) return { ...s, c1: Math.min(s.c1, p.c), c2: Math.max(s.c2, p.c) };
  return null;
}

function press(e) {
  if (e.button !== 0) return;
  e.preventDefault();
  e.stopPropagation();
  if (editing) commitEdit(0, 0);
  fillDrag = { s: selRect(), t: null };
}

function move(e) {
  if (!fillDrag) return;
  autoScroll(e);
  const p = cellTowards(e.clientX, e.clientY);
  if (!p) return;
  fillDrag.t = fillTarget(fillDrag.s, p);
  const box = preview();
  box.hidden = !fillDrag.t;
  if (fillDrag.t) placeBox(box, fillDrag.t);
}

function release() {
  if (!fillDrag) return;
  const { s, t } = fillDrag;
  fillDrag = null;
  preview().hidden = true;
  if (t) doFill(s, t);
}

function doubleClick(e) {
  e.preventDefault();
  e.stopPropagation();
  fillDownAuto();
}

export function installFillHandle() {
  const handle = document.getElementById('fill-h');
  handle.addEventListener('mousedown', press);
  handle.addEventListener('dblclick', doubleClick);
  document.addEventListener('mousemove', move);
  document.addEventListener('mouseup', release);
}
