// The selection of the active sheet: the active cell (anchor) and the corner
// that Shift-movement moves (extent). Only the functions here change it.

import { COLS, ROWS, clamp } from '../engine/values.js';
import { mergeAt } from './merges.js';

export let sel = { ar: 0, ac: 0, er: 0, ec: 0 };

export const clampRow = (r) => clamp(Math.trunc(r) || 0, 0, ROWS - 1);
export const clampCol = (c) => clamp(Math.trunc(c) || 0, 0, COLS - 1);

export function setSel(ar, ac, er = ar, ec = ac) {
  sel = { ar: clampRow(ar), ac: clampCol(ac), er: clampRow(er), ec: clampCol(ec) };
}

export function selectCell(r, c) {
  const m = mergeAt(r, c);
  if (m) setSel(m.r1, m.c1, m.r2, m.c2);
  else setSel(r, c);
}

export function selRect() {
  return {
    r1: Math.min(sel.ar, sel.er), c1: Math.min(sel.ac, sel.ec),
    r2: Math.max(sel.ar, sel.er), c2: Math.max(sel.ac, sel.ec),
  };
}

export function isSingle(g) {
  return g.r1 === g.r2 && g.c1 === g.c2;
}

// Moves the extent, keeping the active cell.
export function extendTo(er, ec) {
  sel = { ...sel, er: clampRow(er), ec: clampCol(ec) };
}
