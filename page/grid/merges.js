// Merged areas of the active sheet, read from its merge texts at every render:
// which cells anchor a merge and which are covered by one.

import { parseRange } from '../engine/addresses.js';
import { COLS, ROWS, cellIndex } from '../engine/values.js';

export const MERGE_NONE = 0;
export const MERGE_ANCHOR = 1;
export const MERGE_COVERED = 2;

let mergeList = [];
export const mergeMarks = new Uint8Array(ROWS * COLS);

export function mergeAt(r, c) {
  for (const m of mergeList) {
    if (r >= m.r1 && r <= m.r2 && c >= m.c1 && c <= m.c2) return m;
  }
  return null;
}

export function selIsMerge(g) {
  const m = mergeAt(g.r1, g.c1);
  return !!m && m.r1 === g.r1 && m.c1 === g.c1 && m.r2 === g.r2 && m.c2 === g.c2;
}

// A merge reaching past the grid keeps its part inside; one that starts
// outside or covers a single cell draws nothing.
function parseMerge(text) {
  const g = parseRange(text);
  if (!g || g.r1 < 0 || g.c1 < 0 || g.r1 >= ROWS || g.c1 >= COLS) return null;
  const m = { r1: g.r1, c1: g.c1, r2: Math.min(g.r2, ROWS - 1), c2: Math.min(g.c2, COLS - 1) };
  return m.r1 === m.r2 && m.c1 === m.c2 ? null : m;
}

// Covered wins over anchor, so overlapping merges never draw a cell twice.
export function markMerges(sheet) {
  mergeList = [];
  mergeMarks.fill(MERGE_NONE);
  for (const text of sheet.merges) {
    const m = typeof text === 'string' ? parseMerge(text) : null;
    if (!m) continue;
    mergeList.push(m);
    for (let r = m.r1; r <= m.r2; r++) {
      for (let c = m.c1; c <= m.c2; c++) {
        const i = cellIndex(r, c);
        if (r === m.r1 && c === m.c1) {
          if (mergeMarks[i] !== MERGE_COVERED) mergeMarks[i] = MERGE_ANCHOR;
        } else {
          mergeMarks[i] = MERGE_COVERED;
        }
      }
    }
  }
}


// The merges drawn by the last render.
export function renderedMerges() {
  return mergeList;
}
