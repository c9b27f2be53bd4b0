// Every change the sheet, title and defined-name commands make to the
// workbook, in one place: the commands record their undo step, then call
// these. Cells are written through the grid's cell mutator.

import { wb } from '../engine/open-workbook.js';
import { renameSheetRefs } from '../engine/rewrite.js';
import { isFormula } from '../engine/values.js';
import { setRaw } from '../grid/cell-input.js';

// Gives sheet i its new name and rewrites every reference to the old one, in
// the formulas of every sheet and in the defined names.
export function renameSheetEverywhere(i, name) {
  const old = wb.sheets[i].name;
  wb.sheets[i].name = name;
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
    if (v !== ref) wb.names[n] = v;
  }
}

export function insertSheet(at, sheet) {
  wb.sheets.splice(at, 0, sheet);
  if (wb.active >= at) wb.active++;
}

// The active sheet stays the same sheet when it can; when it is the one
// removed, the one before it (or the new first one) takes its place.
export function removeSheet(i) {
  wb.sheets.splice(i, 1);
  if (wb.active > i) wb.active--;
  wb.active = Math.min(wb.active, wb.sheets.length - 1);
}

// j is next to i: the two sheets change places.
export function moveSheetTo(i, j) {
  const [sheet] = wb.sheets.splice(i, 1);
  wb.sheets.splice(j, 0, sheet);
  if (wb.active === i) wb.active = j;
  else if (wb.active === j) wb.active = i;
}

export function setActiveSheet(i) {
  wb.active = i;
}

export function keepSheetSelection(sheet, s) {
  sheet.sel = { ar: s.ar, ac: s.ac, er: s.er, ec: s.ec };
}

export function setTitle(text) {
  wb.title = text;
}

export function ensureNamesMap() {
  if (!wb.names) wb.names = {};
}

export function setDefinedName(name, ref) {
  wb.names[name] = ref;
}

export function removeDefinedName(name) {
  delete wb.names[name];
}
