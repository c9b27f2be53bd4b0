// Defined names as commands: defining one, removing one, and going to the
// cells a reference designates, on whichever sheet holds them.

import { astCache } from '../engine/evaluator.js';
import { pushUndo } from '../grid/history.js';
import { changed, onSelChange } from '../grid/render.js';
import { sel, setSel } from '../grid/selection-state.js';
import { ensureVisible } from '../grid/selection.js';
import { focusGrid } from '../grid/table.js';
import { toast } from '../shell/controls.js';
import { removeDefinedName, setDefinedName } from './sheet-edits.js';
import { checkDefinedName, findSheet, readArea, splitSheetRef } from './sheet-names.js';
import { switchSheet } from './sheets.js';

// The French message that refuses the name, or null once it is stored.
export function defineName(n, ref) {
  const d = checkDefinedName(n, ref);
  if (d.error) return d.error;
  pushUndo();
  setDefinedName(d.name, d.ref);
  astCache.clear();
  changed();
  return null;
}

export function deleteName(name) {
  pushUndo();
  removeDefinedName(name);
  astCache.clear();
  changed();
}

// Selects the rectangle with its anchor at the top left and brings it on screen.
export function showArea(g) {
  setSel(g.r1, g.c1, g.r2, g.c2);
  ensureVisible(sel.ar, sel.ac);
  onSelChange();
  focusGrid();
}

export function gotoRef(ref) {
  const p = splitSheetRef(ref);
  if (p.sheet === null) return;
  const i = findSheet(p.sheet);
  if (i < 0) {
    toast('La feuille de ce nom n’existe plus.');
    return;
  }
  switchSheet(i);
  const g = readArea(p.address.replace(/\$/g, ''));
  if (g) showArea(g);
}
