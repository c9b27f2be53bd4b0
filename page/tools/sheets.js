// The commands on whole sheets (switch, add, rename, duplicate, move, delete)
// and the one refresh after the active sheet or the whole workbook changed.

import { astCache } from '../engine/evaluator.js';
import { wb } from '../engine/open-workbook.js';
import { uid } from '../engine/values.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { changed } from '../grid/render.js';
import { sel, setSel } from '../grid/selection-state.js';
import { ensureVisible } from '../grid/selection.js';
import { setSheetChangeRefresh } from '../grid/sheet-change.js';
import { applyColWidths, gridWrap } from '../grid/table.js';
import { undo } from '../grid/undo.js';
import { cur, newSheet, normalizeSheet } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { toast } from '../shell/controls.js';
import {
  dropSheet, ensureNamesMap, keepSheetSelection, putSheetAt, renameSheetEverywhere, setActiveSheet, swapSheets,
} from './sheet-edits.js';
import { uniqueName, validName } from './sheet-names.js';
import { renderTabs } from './tab-strip.js';

// The title field shows the workbook's title unless the user is typing in it.
function showTitle() {
  const field = document.getElementById('wb-title');
  if (document.activeElement !== field) field.value = wb.title;
}

function refreshAfterSheetChange(keepSel = true) {
  wb.sheets.forEach(normalizeSheet);
  ensureNamesMap();
  const saved = cur().sel;
  if (!keepSel && saved) setSel(saved.ar, saved.ac, saved.er, saved.ec);
  else setSel(sel.ar, sel.ac, sel.er, sel.ec);
  applyColWidths();
  showTitle();
  renderTabs();
  changed();
  ensureVisible(sel.ar, sel.ac);
}

setSheetChangeRefresh(refreshAfterSheetChange);

// A command on sheets ends the cell edit first, leaving the focus where it is.
function endEdit() {
  if (editing) commitEdit(0, 0, { focus: false });
}

function leaveCurrentSheet() {
  keepSheetSelection(cur(), sel);
}

function selectSaved(sheet) {
  const s = sheet.sel;
  if (s) setSel(s.ar, s.ac, s.er, s.ec);
  else setSel(0, 0);
}

export function switchSheet(i) {
  if (i === wb.active || !wb.sheets[i]) return;
  endEdit();
  leaveCurrentSheet();
  setActiveSheet(i);
  selectSaved(cur());
  gridWrap().scrollTop = 0;
  gridWrap().scrollLeft = 0;
  refreshAfterSheetChange(true);
}

export function addSheet() {
  endEdit();
  pushUndo();
  const sheet = newSheet(uniqueName(t('Feuille {n}', { n: wb.sheets.length + 1 })));
  leaveCurrentSheet();
  putSheetAt(wb.sheets.length, sheet);
  setActiveSheet(wb.sheets.length - 1);
  setSel(0, 0);
  refreshAfterSheetChange(true);
}

// A refused name is told and the sheet keeps its name.
export function renameSheet(i, name) {
  const n = name.trim();
  if (n === wb.sheets[i].name) return;
  const refusal = validName(n, i);
  if (refusal) {
    toast(refusal);
    return;
  }
  pushUndo();
  renameSheetEverywhere(i, n);
  astCache.clear();
  renderTabs();
  changed();
}

export function dupSheet(i) {
  const source = wb.sheets[i];
  if (!source) return;
  endEdit();
  pushUndo();
  const copy = JSON.parse(JSON.stringify(source));
  copy.name = uniqueName(source.name);
  for (const chart of copy.charts) chart.id = uid();
  leaveCurrentSheet();
  putSheetAt(i + 1, copy);
  setActiveSheet(i + 1);
  refreshAfterSheetChange(false);
}

export function moveSheet(i, d) {
  const j = i + d;
  if (!wb.sheets[i] || j < 0 || j >= wb.sheets.length) return;
  endEdit();
  pushUndo();
  swapSheets(i, j);
  renderTabs();
  changed();
}

export function deleteSheet(i) {
  if (!wb.sheets[i]) return;
  if (wb.sheets.length === 1) {
    toast('Un classeur doit garder au moins une feuille.');
    return;
  }
  endEdit();
  pushUndo();
  const name = wb.sheets[i].name;
  // The sheet that stays active keeps the selection it has now.
  leaveCurrentSheet();
  dropSheet(i);
  selectSaved(cur());
  refreshAfterSheetChange(true);
  toast(t('Feuille « {n} » supprimée.', { n: name }), { label: 'Annuler', fn: undo });
}
