// The history of the workbook by whole-workbook snapshots. Every command
// records the state before it changes anything, so no command needs an
// inverse of its own.
// A snapshot holds each sheet's members as one text and its cells as chunk
// texts (see the mutators). Only what the mutators marked since a record was
// last serialised is serialised again; everything else is the previous
// snapshot's own text, shared, which keeps 120 steps of a full workbook cheap
// and a step of a one-cell edit quick.

import { wb } from '../engine/open-workbook.js';
import { COLS, K, ROWS } from '../engine/values.js';
import { CHUNK, chunkOf, takeMarks, takeNamesMark } from './mutations.js';
import { afterSheetChange } from './sheet-change.js';

const UNDO_MAX = 120;

export let undoStack = [];
export let redoStack = [];
// By sheet record: the snapshot entry last made of it and the cells map it
// was made from; by names map: its last text. A record missing here (new, or
// replaced as a whole) is serialised in full.
const SERIALISES = new WeakMap();
let namesBase = { names: null, text: '' };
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

// The keys of the cells of chunk n, in address order.
function chunkKeys(n) {
  const keys = [];
  const end = Math.min((n + 1) * CHUNK, ROWS * COLS);
  for (let i = n * CHUNK; i < end; i++) keys.push(K(Math.floor(i / COLS), i % COLS));
  return keys;
}

// The "key":cell pairs of chunk n, in address order; "" when it holds no cell.
function chunkText(cells, n) {
  const parts = [];
  for (const k of chunkKeys(n)) {
    const cell = cells[k];
    if (cell) parts.push('"' + k + '":' + JSON.stringify(cell));
  }
  return parts.join(',');
}

// The chunk list ends with its last chunk that holds a cell.
function trimmed(c) {
  let n = c.length;
  while (n && !c[n - 1]) n--;
  return n === c.length ? c : c.slice(0, n);
}

// Only the chunks listed are serialised again; while none comes out different,
// the previous list itself is kept.
function chunkTexts(cells, prev, which) {
  let c = null;
  for (const n of which) {
    const text = chunkText(cells, n);
    if (text === ((prev && prev[n]) || '')) continue;
    if (!c) c = prev ? prev.slice() : [];
    c[n] = text;
  }
  if (!c) return prev || [];
  for (let n = 0; n < c.length; n++) if (c[n] === undefined) c[n] = '';
  return trimmed(c);
}

// For cells serialised in full: the chunks holding a cell now, and those that
// held one before.
function occupiedChunks(cells, prev) {
  const out = new Set();
  for (const k of Object.keys(cells)) {
    const comma = k.indexOf(',');
    out.add(chunkOf(Number(k.slice(0, comma)), Number(k.slice(comma + 1))));
  }
  if (prev) prev.forEach((text, n) => text && out.add(n));
  return out;
}

// The chunk texts of a sheet's cells: the last ones where nothing is marked,
// all of them again when its cells map is not the one serialised last.
function sheetChunks(sheet, base, marks) {
  const prev = base ? base.entry.c : null;
  if (!base || base.cells !== sheet.cells) return chunkTexts(sheet.cells, prev, occupiedChunks(sheet.cells, prev));
  return marks.chunks.size ? chunkTexts(sheet.cells, prev, marks.chunks) : prev;
}

function sheetMembers(sheet, base, marks) {
  if (base && !marks.members) return base.entry.m;
  const m = JSON.stringify({ ...sheet, cells: null });
  return base && base.entry.m === m ? base.entry.m : m;
}

function snapSheet(sheet) {
  const base = SERIALISES.get(sheet);
  const marks = takeMarks(sheet);
  const m = sheetMembers(sheet, base, marks);
  const c = sheetChunks(sheet, base, marks);
  const entry = base && m === base.entry.m && c === base.entry.c ? base.entry : { m, c };
  SERIALISES.set(sheet, { entry, cells: sheet.cells });
  return entry;
}

function namesText() {
  const marked = takeNamesMark();
  if (!marked && wb.names === namesBase.names) return namesBase.text;
  const text = JSON.stringify(wb.names || {});
  namesBase = { names: wb.names, text: text === namesBase.text ? namesBase.text : text };
  return namesBase.text;
}

export function snapshot() {
  return {
    title: wb.title,
    active: wb.active,
    names: namesText(),
    sheets: wb.sheets.map(snapSheet),
  };
}

export function pushUndo() {
  undoStack.push(snapshot());
  if (undoStack.length > UNDO_MAX) undoStack.shift();
  redoStack = [];
  historiqueChange();
}

// A workbook put in place of the open one with nothing to undo: no step and
// no text of the previous one is kept.
export function clearHistory() {
  undoStack = [];
  redoStack = [];
  namesBase = { names: null, text: '' };
}

// A restored record is exactly what the snapshot holds, so its texts are the
// base of the next snapshot.
function parsedSheet(entry) {
  const sheet = JSON.parse(entry.m);
  sheet.cells = JSON.parse('{' + entry.c.filter(Boolean).join(',') + '}');
  SERIALISES.set(sheet, { entry, cells: sheet.cells });
  return sheet;
}

// The cells of each chunk whose text differs, parsed; null when one of them
// would be a new key of the map, whose address order would then be lost.
function changedChunks(cells, now, entry) {
  const parts = [];
  for (let n = 0; n < Math.max(now.c.length, entry.c.length); n++) {
    const text = entry.c[n] || '';
    if (text === (now.c[n] || '')) continue;
    const part = text ? JSON.parse('{' + text + '}') : {};
    for (const k of Object.keys(part)) if (!Object.hasOwn(cells, k)) return null;
    parts.push([n, part]);
  }
  return parts;
}

function putChunk(cells, n, part) {
  for (const k of chunkKeys(n)) {
    if (part[k]) cells[k] = part[k];
    else delete cells[k];
  }
}

// A sheet whose other members are those restored takes over the cells map of
// the sheet the step replaces, with only the chunks that differ written back:
// a step back over a one-cell edit parses one chunk, not the whole sheet.
function patchedSheet(current, now, entry) {
  const parts = changedChunks(current.cells, now, entry);
  if (!parts) return parsedSheet(entry);
  const sheet = JSON.parse(entry.m);
  sheet.cells = current.cells;
  for (const [n, part] of parts) putChunk(sheet.cells, n, part);
  SERIALISES.set(sheet, { entry, cells: sheet.cells });
  return sheet;
}

// Each restored entry takes the current sheet that has exactly its texts, or
// else is patched from the one that has its other members, or else is parsed;
// the snapshot taken first makes every sheet's entry current.
function restoredSheets(entries) {
  const now = snapshot().sheets;
  const free = new Map(now.map((entry, i) => [entry, wb.sheets[i]]));
  const kept = entries.map((entry) => {
    const sheet = free.get(entry);
    free.delete(entry);
    return sheet;
  });
  return kept.map((sheet, i) => {
    if (sheet) return sheet;
    const entry = entries[i];
    const same = [...free.keys()].find((e) => e.m === entry.m);
    if (!same) return parsedSheet(entry);
    const current = free.get(same);
    free.delete(same);
    return patchedSheet(current, same, entry);
  });
}

export function restore(s) {
  const sheets = restoredSheets(s.sheets);
  wb.title = s.title;
  wb.sheets = sheets;
  wb.names = JSON.parse(s.names);
  takeNamesMark();
  namesBase = { names: wb.names, text: s.names };
  wb.active = Math.max(0, Math.min(wb.sheets.length - 1, s.active | 0));
  document.getElementById('wb-title').value = wb.title;
  for (const f of APRES_RESTAURATION) f();
  afterSheetChange(false);
}

// The last step recorded may carry state kept outside the workbook that goes
// with it (the file an opening replaced): swap() puts that state back and
// gives the swap that undoes it, carried by the step in the other direction.
export function tagLastStep(swap) {
  undoStack[undoStack.length - 1].swap = swap;
}

function step(from, to) {
  if (!from.length) return false;
  const now = snapshot();
  to.push(now);
  const s = from.pop();
  restore(s);
  // A step that carries its own state puts back exactly what it recorded.
  if (s.swap) now.swap = s.swap();
  else historiqueChange();
  return true;
}

// One step back or forward in the history; false when there is none.
export function stepBack() {
  return step(undoStack, redoStack);
}

export function stepForward() {
  return step(redoStack, undoStack);
}
