// What inserting or deleting rows or columns makes of the workbook's records:
// where each index goes, the sheet that changes shape, the formulas of the
// other sheets and the defined names. Reads records and returns new ones; the
// command writes them through the mutators.
// e: { axis: "r" | "c", at, n, del, sheet: the edited sheet's name }.

import { indexApresStructure, structuralRefs } from '../engine/rewrite.js';
import { ERR_REF } from '../engine/tokens.js';
import { COLS, K, ROWS, isFormula, isFormulaText } from '../engine/values.js';

export const AXIS_LIMIT = Object.freeze({ r: ROWS, c: COLS });

// Where index x goes; null when it is deleted or pushed off the grid.
export function indexOnGrid(x, e) {
  const y = indexApresStructure(x, e);
  return y !== null && y < AXIS_LIMIT[e.axis] ? y : null;
}

function keyParts(k) {
  const comma = k.indexOf(',');
  return { r: Number(k.slice(0, comma)), c: Number(k.slice(comma + 1)) };
}

// A cell exists only while it holds content, a style or a note, so any cell
// an insertion would push off the grid would be lost.
export function pushesCellsOff(sheet, e) {
  if (e.del) return false;
  const first = Math.max(e.at, AXIS_LIMIT[e.axis] - e.n);
  return Object.keys(sheet.cells).some((k) => keyParts(k)[e.axis] >= first);
}

// A cell formatted as text holds "=…" as text: it is never rewritten.
function movedRaw(cell, e, own) {
  return isFormula(cell) ? structuralRefs(cell.v, e, own) : cell.v;
}

function movedCells(cells, e) {
  const out = {};
  for (const [k, cell] of Object.entries(cells)) {
    const p = keyParts(k);
    p[e.axis] = indexOnGrid(p[e.axis], e);
    if (p[e.axis] === null) continue;
    const v = movedRaw(cell, e, true);
    out[K(p.r, p.c)] = v === cell.v ? cell : { ...cell, v };
  }
  return out;
}

// A map from an index of the axis to a size or a hidden mark.
function movedMap(map, e) {
  const out = {};
  for (const [k, v] of Object.entries(map)) {
    const y = indexOnGrid(Number(k), e);
    if (y !== null) out[y] = v;
  }
  return out;
}

// A range text of the sheet's features; null when the change destroys it.
export function movedRange(text, e) {
  const moved = structuralRefs(text, e, true);
  return moved.includes(ERR_REF) ? null : moved;
}

function withMovedRange(e) {
  return (rec) => {
    const range = movedRange(rec.range, e);
    if (range === null) return null;
    return range === rec.range ? rec : { ...rec, range };
  };
}

// A list whose source is a formula follows the change like any reference,
// whichever sheet holds the list.
function withMovedSource(dv, e, own) {
  if (!dv || !isFormulaText(dv.src.trim())) return dv;
  const src = structuralRefs(dv.src, e, own);
  return src === dv.src ? dv : { ...dv, src };
}

function movedValidation(e) {
  const moveRange = withMovedRange(e);
  return (dv) => withMovedSource(moveRange(dv), e, true);
}

// The validation lists of another sheet, or null when none changes.
export function otherSheetValidations(sheet, e) {
  const valid = sheet.valid.map((dv) => withMovedSource(dv, e, false));
  return valid.some((dv, i) => dv !== sheet.valid[i]) ? valid : null;
}

// The filter's hidden values are kept by column index, so a column change
// forgets them.
function movedFilter(filter, e) {
  if (!filter) return filter;
  const range = movedRange(filter.range, e);
  if (range === null) return null;
  return { ...filter, range, hide: e.axis === 'c' ? {} : filter.hide };
}

const present = (x) => x !== null;

// The edited sheet as a new record: its cells moved and rewritten, its sizes,
// hidden marks and ranged features following them.
export function structuralSheet(sheet, e) {
  const [size, hidden] = e.axis === 'r' ? ['rowH', 'hiddenRows'] : ['colW', 'hiddenCols'];
  return {
    ...sheet,
    cells: movedCells(sheet.cells, e),
    [size]: movedMap(sheet[size], e),
    [hidden]: movedMap(sheet[hidden], e),
    cf: sheet.cf.map(withMovedRange(e)).filter(present),
    charts: sheet.charts.map(withMovedRange(e)).filter(present),
    valid: sheet.valid.map(movedValidation(e)).filter(present),
    merges: sheet.merges.map((m) => movedRange(m, e)).filter(present),
    filter: movedFilter(sheet.filter, e),
  };
}

// The formulas of another sheet that change: only their prefixed references
// to the edited sheet can. [{ r, c, v }].
export function otherSheetEdits(sheet, e) {
  const edits = [];
  for (const [k, cell] of Object.entries(sheet.cells)) {
    const v = movedRaw(cell, e, false);
    if (v !== cell.v) edits.push({ ...keyParts(k), v });
  }
  return edits;
}

// Names always carry a sheet prefix; one whose cells are deleted keeps its
// text with "#REF!" in it. [[name, new reference]] for those that change.
export function movedNames(names, e) {
  return Object.entries(names)
    .map(([name, ref]) => [name, structuralRefs(ref, e, false)])
    .filter(([name, ref]) => ref !== names[name]);
}
