// Every change the sheet, title and defined-name commands make to the
// workbook, in one place and all through the grid's mutators, which mark what
// they touch for the next undo snapshot.

import { wb } from '../engine/open-workbook.js';
import { renameSheetRefs } from '../engine/rewrite.js';
import { isFormula } from '../engine/values.js';
import {
  insertSheet, moveSheetTo, removeSheet, setActive, setName, setRaw, setSheetMember, setTitle,
} from '../grid/mutations.js';

// Gives sheet i its new name and rewrites every reference to the old one, in
// the formulas of every sheet and in the defined names.
export function renameSheetEverywhere(i, name) {
  const old = wb.sheets[i].name;
  setSheetMember(wb.sheets[i], 'name', name);
  for (const sheet of wb.sheets) {
    for (const [k, cell] of Object.entries(sheet.cells)) {
      if (!isFormula(cell)) continue;
      const v = renameSheetRefs(cell.v, old, name);
      if (v === cell.v) continue;
      const [r, c] = k.split(',').map(Number);
      setRaw(r, c, v, sheet);
    }
  }
  for (const [n, ref] of Object.entries(wb.names)) {
    const v = renameSheetRefs(ref, old, name);
    if (v !== ref) setName(n, v);
  }
}

// The active sheet stays the same sheet.
export function putSheetAt(at, sheet) {
  insertSheet(sheet, at);
  if (wb.active >= at) setActive(wb.active + 1);
}

// The active sheet stays the same sheet when it can; when it is the one
// removed, the one before it (or the new first one) takes its place.
export function dropSheet(i) {
  removeSheet(i);
  const active = wb.active > i ? wb.active - 1 : wb.active;
  setActive(Math.min(active, wb.sheets.length - 1));
}

// j is next to i: the two sheets change places, and the active one stays active.
export function swapSheets(i, j) {
  moveSheetTo(i, j);
  if (wb.active === i) setActive(j);
  else if (wb.active === j) setActive(i);
}

export function setActiveSheet(i) {
  setActive(i);
}

export function keepSheetSelection(sheet, s) {
  setSheetMember(sheet, 'sel', { ar: s.ar, ac: s.ac, er: s.er, ec: s.ec });
}

export function setWorkbookTitle(text) {
  setTitle(text);
}

export function ensureNamesMap() {
  if (!wb.names) wb.names = {};
}

export function setDefinedName(name, ref) {
  setName(name, ref);
}

export function removeDefinedName(name) {
  setName(name, null);
}
