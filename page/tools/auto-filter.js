// The auto-filter of a sheet: its block (the first row holds the headers),
// and for each filtered column the keys of the values whose rows are hidden.
// The rows to hide are found again at every render.

import { cellValue } from '../engine/evaluator.js';
import { formatValue } from '../engine/formats.js';
import { wb } from '../engine/open-workbook.js';
import { parseRange } from '../engine/addresses.js';
import { K, ROWS, rangeStr } from '../engine/values.js';
import { canon } from '../i18n/lang.js';
import { t } from '../i18n/language.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { registerCtrlKeys } from '../grid/keyboard.js';
import { setSheetMember } from '../grid/mutations.js';
import { addRenderLayer, changed } from '../grid/render.js';
import { currentRegion } from '../grid/selection.js';
import { isSingle, sel, selRect } from '../grid/selection-state.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';

export const EMPTY_KEY = '(Vides)';

// The rows of the active sheet hidden by its filter at the last render.
export const filterHidden = new Set();

function displayText(si, r, c) {
  const sheet = wb.sheets[si];
  const cell = sheet && sheet.cells[K(r, c)];
  return cell ? formatValue(cellValue(si, r, c), cell.s) : '';
}

// The key is the French display text, so what is hidden stays hidden when
// the interface changes language.
export function filterText(si, r, c) {
  return canon(() => displayText(si, r, c)) || EMPTY_KEY;
}

export function filterAff(si, r, c) {
  return displayText(si, r, c) || t(EMPTY_KEY);
}

// The filter's block, or null when the sheet has none or its range does not read.
export function filterRect(sheet) {
  return sheet.filter ? parseRange(sheet.filter.range) : null;
}

export function lastDataRow(g) {
  return Math.min(g.r2, ROWS - 1);
}

function filteredColumns(hide) {
  return Object.entries(hide || {})
    .filter(([, list]) => list.length > 0)
    .map(([c, list]) => [Number(c), new Set(list)]);
}

export function computeFilter(sh, si) {
  filterHidden.clear();
  const g = filterRect(sh);
  if (!g) return null;
  const cols = filteredColumns(sh.filter.hide);
  if (!cols.length) return g;
  for (let r = g.r1 + 1; r <= lastDataRow(g); r++) {
    if (cols.some(([c, keys]) => keys.has(filterText(si, r, c)))) filterHidden.add(r);
  }
  return g;
}

// The header cells carry the filter button, marked when the column filters.
function headerDecorations(sheet, si) {
  const g = computeFilter(sheet, si);
  const out = new Map();
  if (!g) return out;
  const hide = sheet.filter.hide || {};
  for (let c = g.c1; c <= g.c2; c++) {
    const active = Array.isArray(hide[c]) && hide[c].length > 0;
    out.set(K(g.r1, c), { cls: active ? 'fhead factive' : 'fhead' });
  }
  return out;
}

// The selection, or the data block around a single cell.
export function tableBlock() {
  const g = selRect();
  return isSingle(g) ? currentRegion(sel.ar, sel.ac) : g;
}

export function toggleFilter() {
  if (editing) commitEdit(0, 0);
  const sheet = cur();
  if (sheet.filter) {
    pushUndo();
    setSheetMember(sheet, 'filter', null);
    changed();
    return;
  }
  const g = tableBlock();
  if (g.r1 === g.r2) {
    toast('Place-toi dans un tableau qui a une ligne d’en-tête.');
    return;
  }
  pushUndo();
  setSheetMember(sheet, 'filter', { range: rangeStr(g), hide: {} });
  changed();
  toast('Filtre ajouté : clique sur ▾ dans les en-têtes pour filtrer ou trier.');
}

export function clearFilters() {
  const sheet = cur();
  if (!sheet.filter) return;
  pushUndo();
  setSheetMember(sheet, 'filter', { ...sheet.filter, hide: {} });
  changed();
}

// The hidden keys of one column; null removes the column's list.
export function setHiddenKeys(c, keys) {
  const sheet = cur();
  if (!sheet.filter) return;
  const hide = { ...sheet.filter.hide };
  if (keys === null) delete hide[c];
  else hide[c] = keys;
  pushUndo();
  setSheetMember(sheet, 'filter', { ...sheet.filter, hide });
  changed();
}

addRenderLayer({ cells: headerDecorations, hiddenRows: () => filterHidden });
registerActions({ filter: toggleFilter, filterClear: clearFilters });
registerCtrlKeys({
  l: {
    keep: true,
    run: (e) => {
      if (!e.shiftKey) return;
      e.preventDefault();
      toggleFilter();
    },
  },
});
