// Filling a rectangle from the cells it extends: a series where the source
// cells form one, else the source cells repeated with their formulas shifted.
// One fill is one step of the history.

import { shiftFormula } from '../engine/rewrite.js';
import { ROWS, isFormula } from '../engine/values.js';
import { seriesOf } from './fill-series.js';
import { pushUndo } from './history.js';
import { putCell } from './mutations.js';
import { changed } from './render.js';
import { selRect, setSel } from './selection-state.js';
import { cur, getCell } from './workbook.js';

const mod = (a, n) => ((a % n) + n) % n;

// A fill along rows (vertical) or along columns: `along` is the position in
// the fill's direction, `across` the line it belongs to.
// `shift` moves a formula by d along the fill.
const AXES = {
  vertical: {
    first: 'r1', last: 'r2', from: 'c1', to: 'c2',
    cell: (along, across) => [along, across],
    shift: (f, d) => shiftFormula(f, d, 0),
  },
  horizontal: {
    first: 'c1', last: 'c2', from: 'r1', to: 'r2',
    cell: (along, across) => [across, along],
    shift: (f, d) => shiftFormula(f, 0, d),
  },
};

export function isVerticalFill(s, t) {
  return t.r1 !== s.r1 || t.r2 !== s.r2;
}

// The cell written at position p of a line whose source cells are `cells`
// starting at `first`; null for an empty cell.
function filledCell(cells, series, first, p, axis) {
  const k = p - first;
  const i = mod(k, cells.length);
  const src = cells[i];
  if (series) return { v: series(k), s: src && src.s };
  if (!src) return null;
  return { v: isFormula(src) ? axis.shift(src.v, p - (first + i)) : src.v, s: src.s };
}

function fillLine(sheet, s, t, axis, across) {
  const first = s[axis.first];
  const cells = [];
  for (let p = first; p <= s[axis.last]; p++) cells.push(getCell(...axis.cell(p, across), sheet) || null);
  const series = seriesOf(cells.map((cell) => (cell ? cell.v : '')));
  for (let p = t[axis.first]; p <= t[axis.last]; p++) {
    if (p >= first && p <= s[axis.last]) continue;
    const out = filledCell(cells, series, first, p, axis);
    const [r, c] = axis.cell(p, across);
    putCell(sheet, r, c, out ? out.v : '', out && out.s);
  }
}

// t extends s in one direction.
export function doFill(s, t) {
  pushUndo();
  const sheet = cur();
  const axis = isVerticalFill(s, t) ? AXES.vertical : AXES.horizontal;
  for (let across = s[axis.from]; across <= s[axis.to]; across++) fillLine(sheet, s, t, axis, across);
  setSel(t.r1, t.c1, t.r2, t.c2);
  changed();
}

const filled = (r, c) => {
  const cell = getCell(r, c);
  return !!cell && cell.v !== '';
};

// Down as far as the neighbouring column's block goes, below the selection.
export function fillDownAuto() {
  const g = selRect();
  const side = g.c1 > 0 ? g.c1 - 1 : g.c2 + 1;
  let last = g.r2;
  while (last + 1 < ROWS && filled(last + 1, side)) last++;
  if (last > g.r2) doFill(g, { ...g, r2: last });
}
