// Sorting the rows of a block by one of its columns.

import { cellValue } from '../engine/evaluator.js';
import { wb } from '../engine/open-workbook.js';
import { parseRange } from '../engine/addresses.js';
import { shiftFormula } from '../engine/rewrite.js';
import { clamp, colName, isFormula, rangeStr } from '../engine/values.js';
import { LANG, LOCALES } from '../i18n/lang.js';
import { t } from '../i18n/language.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { putCell, setNote } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { currentRegion } from '../grid/selection.js';
import { isSingle, sel, selRect, setSel } from '../grid/selection-state.js';
import { cur, getCell } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { hasHeaderRow } from './header-row.js';
import { keyOrder, textCollator } from './sort-order.js';

const inside = (g, r, c) => r >= g.r1 && r <= g.r2 && c >= g.c1 && c <= g.c2;

// The block and whether its header is known: the selection, its region
// around a single cell, or the auto-filter's range holding that cell.
function blockOf() {
  const g = selRect();
  if (!isSingle(g)) return { g, header: undefined };
  const filter = cur().filter;
  const f = filter && parseRange(filter.range);
  if (f && inside(f, sel.ar, sel.ac)) return { g: f, header: true };
  return { g: currentRegion(sel.ar, sel.ac), header: undefined };
}

function rowsOf(g, from, key) {
  const rows = [];
  for (let r = from; r <= g.r2; r++) {
    const cells = [];
    for (let c = g.c1; c <= g.c2; c++) cells.push(getCell(r, c));
    rows.push({ r, cells, key: cellValue(wb.active, r, key) });
  }
  return rows;
}

// A formula moves by its row distance, so its relative references follow the
// row; a missing source cell clears the target. Duplicate removal writes its
// kept rows the same way.
export function writeRow(sheet, g, target, src) {
  src.cells.forEach((cell, i) => {
    const c = g.c1 + i;
    if (!cell) {
      putCell(sheet, target, c, '', undefined);
      return;
    }
    const v = isFormula(cell) ? shiftFormula(cell.v, target - src.r, 0) : cell.v;
    putCell(sheet, target, c, v, cell.s);
    if (cell.note) setNote(sheet, target, c, cell.note);
  });
}

function sortedMessage(asc, g, key, header) {
  const p = rangeStr(g);
  const c = colName(key);
  const text = asc
    ? t('Plage {p} triée de A à Z sur la colonne {c}.', { p, c })
    : t('Plage {p} triée de Z à A sur la colonne {c}.', { p, c });
  return header ? text + ' ' + t('En-tête conservé.') : text;
}

// opts: { g: the block, key: its key column, header }, each optional.
export function sortSel(asc, opts = {}) {
  if (editing) commitEdit(0, 0);
  const block = opts.g ? { g: opts.g, header: undefined } : blockOf();
  const g = block.g;
  if (g.r1 === g.r2) {
    toast('Sélectionne au moins deux lignes à trier.');
    return;
  }
  const key = opts.key ?? clamp(sel.ac, g.c1, g.c2);
  const header = opts.header ?? block.header ?? hasHeaderRow(g);
  const from = header ? g.r1 + 1 : g.r1;
  const rows = rowsOf(g, from, key);
  const order = keyOrder(asc, textCollator(LOCALES[LANG]));
  rows.sort((x, y) => order(x.key, y.key));
  pushUndo();
  const sheet = cur();
  rows.forEach((src, i) => writeRow(sheet, g, from + i, src));
  if (!opts.g) setSel(g.r1, g.c1, g.r2, g.c2);
  changed();
  toast(sortedMessage(asc, g, key, header));
}

registerActions({
  sortAsc: () => sortSel(true),
  sortDesc: () => sortSel(false),
});
