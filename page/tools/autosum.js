// The automatic sum: a function over the numbers just above or left of a
// single cell, or under each column of a larger selection.

import { cellValue } from '../engine/evaluator.js';
import { fnNom } from '../engine/formula-locale.js';
import { FBYNAME } from '../engine/functions/catalogue.js';
import { wb } from '../engine/open-workbook.js';
import { A1, ROWS } from '../engine/values.js';
import { updateHint } from '../grid/completion.js';
import { setEdValue } from '../grid/editor-box.js';
import { startEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { setRaw } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { isSingle, sel, selRect } from '../grid/selection-state.js';
import { registerActions } from '../shell/actions.js';
import { endEdit } from './format-target.js';

const DEFAULT_FN = 'SOMME';

// The numbers right above (r, c), else right left of it, as a rectangle;
// null when neither neighbour is a number. isNum(r, c) tells a number.
export function autoSumRange(r, c, isNum) {
  let top = r;
  while (top > 0 && isNum(top - 1, c)) top--;
  if (top < r) return { r1: top, c1: c, r2: r - 1, c2: c };
  let left = c;
  while (left > 0 && isNum(r, left - 1)) left--;
  if (left < c) return { r1: r, c1: left, r2: r, c2: c - 1 };
  return null;
}

// Always written as a range, also when it holds one cell.
export function sumFormula(name, g) {
  return '=' + name + '(' + A1(g.r1, g.c1) + ':' + A1(g.r2, g.c2) + ')';
}

const isNumberAt = (r, c) => typeof cellValue(wb.active, r, c) === 'number';

function sumIntoCell(name) {
  const range = autoSumRange(sel.ar, sel.ac, isNumberAt);
  if (!range) {
    const text = '=' + name + '()';
    startEdit(text, 'edit');
    setEdValue(text, text.length - 1);
    updateHint();
    return;
  }
  pushUndo();
  setRaw(sel.ar, sel.ac, sumFormula(name, range));
  changed();
}

function sumsBelow(name, g) {
  const below = g.r2 + 1;
  if (below >= ROWS) return;
  pushUndo();
  for (let c = g.c1; c <= g.c2; c++) setRaw(below, c, sumFormula(name, { r1: g.r1, c1: c, r2: g.r2, c2: c }));
  changed();
}

export function autoSum(fn = DEFAULT_FN) {
  const f = FBYNAME[String(fn).toUpperCase()];
  if (!f) return;
  endEdit();
  const g = selRect();
  if (isSingle(g)) sumIntoCell(fnNom(f));
  else sumsBelow(fnNom(f), g);
}

registerActions({ autosum: (fn) => autoSum(fn || DEFAULT_FN) });
