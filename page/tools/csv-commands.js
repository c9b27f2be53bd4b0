// CSV import into a new sheet and CSV export of the active sheet: to a file in
// the application, to the clipboard inside a frame.

import { cellValue } from '../engine/evaluator.js';
import { fmtGeneral, formatValue } from '../engine/formats.js';
import { wb } from '../engine/open-workbook.js';
import { K } from '../engine/values.js';
import { applyInput } from '../grid/cell-input.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { setStyleRaw } from '../grid/mutations.js';
import { sel, setSel } from '../grid/selection-state.js';
import { afterSheetChange } from '../grid/sheet-change.js';
import { SHEET_NAME_FORBIDDEN, cur, newSheet } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { openModal, toast } from '../shell/controls.js';
import { parseCSV, pickDelimiter, writeCSV } from './csv.js';
import { STANDALONE } from './file-state.js';
import { readInputFile, saveTextFile } from './files.js';
import { keepSheetSelection, putSheetAt, setActiveSheet } from './sheet-edits.js';
import { uniqueName } from './sheet-names.js';
import { safeName } from './workbook-file.js';
import { setFreeze } from './workbook-edits.js';

export const IMPORT_ROWS = 200;
export const IMPORT_COLS = 30;
const SHEET_BASE_MAX = 28;
const MSG_READ_FAILED = 'Ce fichier n’a pas pu être lu. Choisis un fichier CSV ou texte.';

function csvSheetName(fileName) {
  const base = fileName.replace(/\.[^.]*$/, '').replace(SHEET_NAME_FORBIDDEN, ' ').slice(0, SHEET_BASE_MAX).trim();
  return uniqueName(base || t('Import'));
}

// The import message, with the limits the file went past.
export function importMessage(rows, name) {
  const parts = [t('{n} lignes importées dans « {f} ».', { n: Math.min(rows.length, IMPORT_ROWS), f: name })];
  if (rows.length > IMPORT_ROWS) parts.push(t('Limite de {n} lignes.', { n: IMPORT_ROWS }));
  if (rows.some((row) => row.length > IMPORT_COLS)) parts.push(t('Limite de {n} colonnes.', { n: IMPORT_COLS }));
  return parts.join(' ');
}

export function importCSV(text, fileName) {
  const body = text.replace(/^\uFEFF/, '');
  const rows = parseCSV(body, pickDelimiter(body));
  if (editing) commitEdit(0, 0, { focus: false });
  pushUndo();
  const sheet = newSheet(csvSheetName(fileName));
  rows.slice(0, IMPORT_ROWS).forEach((row, r) => {
    row.slice(0, IMPORT_COLS).forEach((field, c) => {
      if (field !== '') applyInput(r, c, field, sheet);
    });
  });
  setFreeze(sheet, 1, 0);
  const width = Math.min(IMPORT_COLS, rows.length ? rows[0].length : 0);
  for (let c = 0; c < width; c++) setStyleRaw(sheet, 0, c, { b: true });
  keepSheetSelection(cur(), sel);
  putSheetAt(wb.sheets.length, sheet);
  setActiveSheet(wb.sheets.length - 1);
  setSel(0, 0);
  afterSheetChange(true);
  toast(importMessage(rows, sheet.name));
}

async function importFromInput(input) {
  const file = await readInputFile(input, MSG_READ_FAILED);
  if (file) importCSV(file.text, file.name);
}

// The highest row and column holding a value, or null on an empty sheet.
function extent(sheet) {
  let rows = -1;
  let cols = -1;
  for (const [k, cell] of Object.entries(sheet.cells)) {
    if (cell.v === '' || cell.v == null) continue;
    const [r, c] = k.split(',').map(Number);
    rows = Math.max(rows, r);
    cols = Math.max(cols, c);
  }
  return rows < 0 ? null : { rows, cols };
}

// Numbers in the general form of the interface language, except dates,
// which are written as shown like every other value.
function fieldText(si, sheet, r, c) {
  const cell = sheet.cells[K(r, c)];
  if (!cell) return '';
  const v = cellValue(si, r, c);
  const fmt = cell.s && cell.s.fmt;
  if (typeof v === 'number' && !(typeof fmt === 'string' && fmt.startsWith('date'))) return fmtGeneral(v);
  return formatValue(v, cell.s);
}

// The active sheet as CSV lines joined by line feeds, or null when it is empty.
export function sheetCSV() {
  const sheet = cur();
  const size = extent(sheet);
  if (!size) return null;
  const rows = [];
  for (let r = 0; r <= size.rows; r++) {
    const row = [];
    for (let c = 0; c <= size.cols; c++) row.push(fieldText(wb.active, sheet, r, c));
    rows.push(row);
  }
  return { text: writeCSV(rows), rows: size.rows + 1 };
}

function csvType() {
  return { description: t('Fichier CSV'), accept: { 'text/csv': ['.csv'] } };
}

function showCopyDialog(text) {
  openModal('Copier le CSV', '<p>Le texte est sélectionné : copiez-le avec Ctrl+C, puis collez-le dans un fichier .csv.</p><textarea rows="14" readonly></textarea>');
  const area = document.querySelector('#modal-body textarea');
  area.value = text;
  area.focus();
  area.select();
}

export async function exportCSV() {
  const csv = sheetCSV();
  if (!csv) {
    toast('La feuille est vide.');
    return;
  }
  const s = cur().name;
  if (STANDALONE) {
    const f = await saveTextFile('\uFEFF' + csv.text.replace(/\n/g, '\r\n'), safeName(s) + '.csv', csvType());
    if (f) toast(t('« {s} » exportée dans « {f} » (séparateur « ; »).', { s, f }));
    return;
  }
  try {
    await navigator.clipboard.writeText(csv.text);
    toast(t('« {s} » copiée en CSV ({n} lignes, séparateur « ; »).', { s, n: csv.rows }));
  } catch {
    showCopyDialog(csv.text);
  }
}

export function installCSV() {
  const input = document.getElementById('file-in');
  input.addEventListener('change', () => importFromInput(input));
}

registerActions({ import: () => document.getElementById('file-in').click(), export: exportCSV });
