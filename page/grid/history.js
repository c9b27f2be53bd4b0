// The history of the workbook by whole-workbook snapshots. Every command
// records the state before it changes anything, so no command needs an
// inverse of its own.
// Cells are serialised in chunks of CHUNK cells; a chunk whose text did not
// change since the previous snapshot is shared with it, which keeps 120 steps
// of a full workbook cheap.

import { wb } from '../engine/open-workbook.js';
import { afterSheetChange } from './sheet-change.js';

const UNDO_MAX = 120;
const CHUNK = 64;

export let undoStack = [];
export let redoStack = [];
let lastSnap = null;
// Run after a snapshot is restored (the internal clipboard forgets cells that
// may no longer hold what was copied), and after every step recorded or
// replayed (the file's unsaved state); the features concerned register.
const APRES_RESTAURATION = [];
const APRES_PAS = [];

export function onRestore(f) {
  APRES_RESTAURATION.push(f);
}

export function onHistoryStep(f) {
  APRES_PAS.push(f);
}

function historiqueChange() {
  for (const f of APRES_PAS) f();
}

// The "key":cell pairs of up to CHUNK consecutive cells, in the map's order.
function chunkTexts(cells) {
  const keys = Object.keys(cells);
  const out = [];
  for (let i = 0; i < keys.length; i += CHUNK) {
    const part = {};
    for (const k of keys.slice(i, i + CHUNK)) part[k] = cells[k];
    out.push(JSON.stringify(part).slice(1, -1));
  }
  return out;
}

// Reuses the previous snapshot's texts where they are equal, so that equal
// chunks (and unchanged sheet members) are one stored string.
function snapSheet(sheet, prev) {
  const c = chunkTexts(sheet.cells || {});
  for (let n = 0; prev && n < c.length; n++) {
    if (prev.c[n] === c[n]) c[n] = prev.c[n];
  }
  const m = JSON.stringify({ ...sheet, cells: null });
  const same = prev && prev.m === m && prev.c.length === c.length && c.every((t, n) => t === prev.c[n]);
  if (same) return prev;
  return { m: prev && prev.m === m ? prev.m : m, c };
}

export function snapshot() {
  const prev = lastSnap;
  const names = JSON.stringify(wb.names || {});
  lastSnap = {
    title: wb.title,
    active: wb.active,
    names: prev && prev.names === names ? prev.names : names,
    sheets: wb.sheets.map((sh, i) => snapSheet(sh, prev && prev.sheets[i])),
  };
  return lastSnap;
}

export function pushUndo() {
  undoStack.push(snapshot());
  if (undoStack.length > UNDO_MAX) undoStack.shift();
  redoStack = [];
  historiqueChange();
}

export function restore(s) {
  wb.title = s.title;
  wb.sheets = s.sheets.map((e) => {
    const sheet = JSON.parse(e.m);
    sheet.cells = JSON.parse('{' + e.c.join(',') + '}');
    return sheet;
  });
  wb.names = JSON.parse(s.names);
  wb.active = Math.max(0, Math.min(wb.sheets.length - 1, s.active | 0));
  document.getElementById('wb-title').value = wb.title;
  for (const f of APRES_RESTAURATION) f();
  afterSheetChange(false);
}

// One step back or forward in the history; false when there is none.
export function stepBack() {
  if (!undoStack.length) return false;
  redoStack.push(snapshot());
  restore(undoStack.pop());
  historiqueChange();
  return true;
}

export function stepForward() {
  if (!redoStack.length) return false;
  undoStack.push(snapshot());
  restore(redoStack.pop());
  historiqueChange();
  return true;
}
