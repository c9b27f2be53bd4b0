// Whether the first row of a block looks like a header row, on the computed
// values of the active sheet; sorting and duplicate removal share it.

import { cellValue } from '../engine/evaluator.js';
import { wb } from '../engine/open-workbook.js';
import { getCell } from '../grid/workbook.js';

const isEmpty = (v) => v === null || v === undefined || v === '';
const isText = (v) => typeof v === 'string' && v !== '';

function rowValues(g, r) {
  const out = [];
  for (let c = g.c1; c <= g.c2; c++) out.push(cellValue(wb.active, r, c));
  return out;
}

// A first row of texts (or gaps) over a row holding something else; or a
// full row of texts whose first cell is bold.
export function hasHeaderRow(g) {
  const first = rowValues(g, g.r1);
  if (!first.every((v) => isEmpty(v) || isText(v))) return false;
  const second = rowValues(g, g.r1 + 1);
  if (second.some((v) => !isEmpty(v) && !isText(v))) return true;
  const corner = getCell(g.r1, g.c1);
  return first.every(isText) && !!(corner && corner.s && corner.s.b);
}
