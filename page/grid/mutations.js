// The mutators: every change to the workbook goes through one of these, and
// each marks what it touches, so that the next undo snapshot serialises only
// that. Cells are marked by chunk: a chunk holds the cells of CHUNK
// consecutive addresses, row by row, so adding or deleting a cell never moves
// any other cell to another chunk. The other members of a sheet are marked as
// one. A whole workbook is replaced through setWorkbook; the history tells new
// records from those it has already serialised by their identity, so a new
// workbook, sheet or cells map needs no mark.

import { wb } from '../engine/open-workbook.js';
import { COLS, K, ROWS, cellIndex } from '../engine/values.js';
import { cur } from './workbook.js';

export const CHUNK = 64;

// For each sheet record: its other members changed, and the chunks of its
// cells that changed, since the history last serialised it.
const MARKS = new WeakMap();
let namesMarked = false;

function marksOf(sheet) {
  let m = MARKS.get(sheet);
  if (!m) MARKS.set(sheet, (m = { members: false, chunks: new Set() }));
  return m;
}

const NO_MARKS = Object.freeze({ members: false, chunks: new Set() });

// The marks of a sheet since the last call, which forgets them.
export function takeMarks(sheet) {
  const m = MARKS.get(sheet) || NO_MARKS;
  MARKS.delete(sheet);
  return m;
}

export function takeNamesMark() {
  const m = namesMarked;
  namesMarked = false;
  return m;
}

export function chunkOf(r, c) {
  return Math.floor(cellIndex(r, c) / CHUNK);
}

// The key of a cell of the grid, marked as changed. A cell outside the grid
// would never reach the history, so it is refused.
function touchCell(sheet, r, c) {
  if (!(Number.isInteger(r) && Number.isInteger(c) && r >= 0 && r < ROWS && c >= 0 && c < COLS)) {
    throw new RangeError(`no cell at row ${r}, column ${c}`);
  }
  marksOf(sheet).chunks.add(chunkOf(r, c));
  return K(r, c);
}

// ---- Cells

// A member set to one of these is removed from the style.
const estEffacement = (v) => v === undefined || v === null || v === false || v === '';

// A cell with no raw text, no style and no note does not exist.
function oterSiVide(sheet, k) {
  const cell = sheet.cells[k];
  if (cell && cell.v === '' && !cell.s && !cell.note) delete sheet.cells[k];
}

export function setStyleRaw(sheet, r, c, patch) {
  const k = touchCell(sheet, r, c);
  const cell = sheet.cells[k] || (sheet.cells[k] = { v: '' });
  const s = { ...(cell.s || {}) };
  for (const [m, v] of Object.entries(patch)) {
    if (estEffacement(v)) delete s[m];
    else s[m] = v;
  }
  if (Object.keys(s).length) cell.s = s;
  else delete cell.s;
  oterSiVide(sheet, k);
}

export function setRaw(r, c, v, sheet = cur()) {
  const k = touchCell(sheet, r, c);
  if (!sheet.cells[k] && v === '') return;
  const cell = sheet.cells[k] || (sheet.cells[k] = { v: '' });
  cell.v = v;
  oterSiVide(sheet, k);
}

// A whole cell: the value and a copy of the style (members cleared as by a
// patch left out), whatever the cell held before, its note included, dropped.
// An empty value without a style deletes it.
export function putCell(sheet, r, c, v, style) {
  const k = touchCell(sheet, r, c);
  sheet.cells[k] = { v };
  if (style) setStyleRaw(sheet, r, c, style);
  oterSiVide(sheet, k);
}

// An empty or missing note removes it.
export function setNote(sheet, r, c, note) {
  const k = touchCell(sheet, r, c);
  const cell = sheet.cells[k] || (sheet.cells[k] = { v: '' });
  if (note) cell.note = note;
  else delete cell.note;
  oterSiVide(sheet, k);
}

// ---- Other members of a sheet

// Any member but the cells: name, sizes, hidden marks, freeze, rules, charts,
// filter, validation lists, merges, the saved selection, noGrid. Undefined
// removes the member.
export function setSheetMember(sheet, member, value) {
  if (member === 'cells') throw new TypeError('cells change through the cell mutators');
  marksOf(sheet).members = true;
  if (value === undefined) delete sheet[member];
  else sheet[member] = value;
}

// One entry of a member that maps a row or column to a value (colW, rowH,
// hiddenRows, hiddenCols); undefined or null removes the entry.
export function setSheetEntry(sheet, member, index, value) {
  marksOf(sheet).members = true;
  if (value === undefined || value === null) delete sheet[member][index];
  else sheet[member][index] = value;
}

// One chart of a sheet, by its id: some of its members changed, or the chart
// removed when the patch is null.
export function setChart(sheet, id, patch) {
  marksOf(sheet).members = true;
  sheet.charts = patch === null
    ? sheet.charts.filter((ch) => ch.id !== id)
    : sheet.charts.map((ch) => (ch.id === id ? { ...ch, ...patch } : ch));
}

// ---- The workbook

// A defined name; a missing reference removes it.
export function setName(name, ref) {
  namesMarked = true;
  if (!wb.names) wb.names = {};
  if (ref === undefined || ref === null) delete wb.names[name];
  else wb.names[name] = ref;
}

// The title, the active index and the list of sheets are read afresh by every
// snapshot, and a sheet by its identity, so these mark nothing; they are here
// so that every change has its one way in.
export function setTitle(title) {
  wb.title = title;
}

export function setActive(i) {
  wb.active = i;
}

export function insertSheet(sheet, at = wb.sheets.length) {
  wb.sheets.splice(at, 0, sheet);
}

export function removeSheet(i) {
  wb.sheets.splice(i, 1);
}

export function moveSheetTo(from, to) {
  wb.sheets.splice(to, 0, ...wb.sheets.splice(from, 1));
}

export function replaceSheet(i, sheet) {
  wb.sheets[i] = sheet;
}
