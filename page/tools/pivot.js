// The pivot table: a new sheet of fixed labels and conditional-aggregate
// formulas pointing back to the source block, so that its figures follow
// every later change of the source.

import { wb } from '../engine/open-workbook.js';
import { COLS, K, ROWS, colName, rangeStr } from '../engine/values.js';
import { pushUndo } from '../grid/history.js';
import { putCell, setChart, setSheetEntry, setSheetMember } from '../grid/mutations.js';
import { setSel, sel } from '../grid/selection-state.js';
import { afterSheetChange } from '../grid/sheet-change.js';
import { SHEET_NAME_FORBIDDEN, cur, newSheet } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { toast } from '../shell/controls.js';
import { insertChart } from './charts.js';
import { distinctValues, dataValues } from './pivot-fields.js';
import {
  CALCULATIONS, dataRef, exactCriterion, labelCell, pivotFormula, totalFormula,
} from './pivot-formulas.js';
import { keepSheetSelection, putSheetAt, setActiveSheet } from './sheet-edits.js';
import { uniqueName } from './sheet-names.js';
import { setFreeze } from './workbook-edits.js';

// The grid less the title, blank, header and total rows; less the label and
// total columns (and one to spare).
export const MAX_ROW_VALUES = ROWS - 8;
export const MAX_COL_VALUES = COLS - 3;
const HEADER_ROW = 3;
const FIRST_ROW = 4;
const NAME_MAX = 26;
const LABEL_WIDTH = 190;
const FIGURE_WIDTH = 120;
// The merged title rows reach the total column, and at least column F.
const MIN_MERGE_END = 5;
export const CHART_BOX = { x: 396, y: 140, w: 420, h: 280 };

export const MSG_EMPTY_ROWS = 'La colonne choisie pour les lignes est vide.';
export const MSG_TOO_MANY = 'Trop de valeurs différentes pour un tableau croisé.';

const BOLD = { b: true };
const HEADER = { b: true, bg: 'bleu' };
const HEADER_FIGURE = { b: true, bg: 'bleu', al: 'r' };
const TOTAL_ROW = { b: true, bg: 'gris' };

export function pivotSheetName(rowName) {
  const base = (t('TCD') + ' ' + rowName).replace(SHEET_NAME_FORBIDDEN, ' ').slice(0, NAME_MAX).trim();
  return uniqueName(base);
}

// The number format of the figures: that of the value column's first data
// cell, none for a count.
function figureFormat(si, g, vc, f) {
  const s = f === 'count' ? null : (wb.sheets[si].cells[K(g.r1 + 1, vc)] || {}).s;
  if (!s || !s.fmt) return {};
  return s.dec === undefined ? { fmt: s.fmt } : { fmt: s.fmt, dec: s.dec };
}

function titleText(f, name, rc, cc, vc) {
  const values = { f: t(CALCULATIONS[f].label), v: name(vc), r: name(rc) };
  if (cc === null) return t('{f} de {v} par {r}', values);
  return t('{f} de {v} par {r} et {c}', { ...values, c: name(cc) });
}

// The figures of a pivot without a column field: one column of the
// calculation, and the whole-column total.
function singleColumn(x) {
  const cells = [[HEADER_ROW, 1, t(CALCULATIONS[x.f].label), HEADER_FIGURE]];
  for (let r = FIRST_ROW; r < x.totalRow; r++) cells.push([r, 1, pivotFormula(x.f, x.V, [x.rowPair(r)]), x.figure]);
  cells.push([x.totalRow, 1, totalFormula(x.f, x.V, x.R), { ...TOTAL_ROW, ...x.figure }]);
  return cells;
}

// The figures of a pivot with a column field: one column per column value,
// each with its total, then the total column.
function crossColumns(x, colVals) {
  const cells = [];
  const colPair = (j) => [x.C, exactCriterion(colVals[j - 1])];
  colVals.forEach((v, i) => {
    const j = i + 1;
    cells.push([HEADER_ROW, j, labelCell(v), HEADER_FIGURE]);
    for (let r = FIRST_ROW; r < x.totalRow; r++) cells.push([r, j, pivotFormula(x.f, x.V, [x.rowPair(r), colPair(j)]), x.figure]);
    cells.push([x.totalRow, j, pivotFormula(x.f, x.V, [colPair(j)]), { ...TOTAL_ROW, ...x.figure }]);
  });
  const last = colVals.length + 1;
  cells.push([HEADER_ROW, last, t('Total'), HEADER_FIGURE]);
  for (let r = FIRST_ROW; r < x.totalRow; r++) cells.push([r, last, pivotFormula(x.f, x.V, [x.rowPair(r)]), { ...BOLD, ...x.figure }]);
  cells.push([x.totalRow, last, totalFormula(x.f, x.V, x.R), { ...TOTAL_ROW, ...x.figure }]);
  return cells;
}

// Every cell of the pivot sheet as [row, column, raw text, style], and its
// layout. p: { sourceName, g, rc, cc, vc, f, heads, rowVals, colVals (null
// without a column field), format }.
export function pivotPlan(p) {
  const name = (c) => p.heads.find((h) => h.c === c).name;
  const ref = (c) => dataRef(p.sourceName, p.g, c);
  const R = ref(p.rc);
  const totalRow = FIRST_ROW + p.rowVals.length;
  const x = {
    f: p.f, V: ref(p.vc), R, C: p.colVals ? ref(p.cc) : null, totalRow, figure: p.format,
    rowPair: (r) => [R, exactCriterion(p.rowVals[r - FIRST_ROW])],
  };
  const cells = [
    [0, 0, titleText(p.f, name, p.rc, p.cc, p.vc), { b: true, fs: 15 }],
    [1, 0, t('Source : {s} · se met à jour automatiquement', { s: p.sourceName + '!' + rangeStr(p.g) }), { i: true, col: 'gris' }],
    [HEADER_ROW, 0, labelCell(name(p.rc)), HEADER],
    ...p.rowVals.map((v, i) => [FIRST_ROW + i, 0, labelCell(v), null]),
    [totalRow, 0, t('Total général'), TOTAL_ROW],
    ...(p.colVals ? crossColumns(x, p.colVals) : singleColumn(x)),
  ];
  const k = p.colVals ? p.colVals.length : 1;
  const totalCol = p.colVals ? k + 1 : 0;
  const mergeEnd = colName(Math.max(totalCol, MIN_MERGE_END));
  return {
    cells,
    widths: [[0, LABEL_WIDTH], ...Array.from({ length: k + 1 }, (v, j) => [j + 1, FIGURE_WIDTH])],
    merges: ['A1:' + mergeEnd + '1', 'A2:' + mergeEnd + '2'],
    chart: p.colVals ? null : { r1: HEADER_ROW, c1: 0, r2: totalRow - 1, c2: 1 },
  };
}

function writePlan(sheet, plan) {
  for (const [r, c, v, s] of plan.cells) putCell(sheet, r, c, v, s);
  for (const [c, w] of plan.widths) setSheetEntry(sheet, 'colW', c, w);
  setFreeze(sheet, FIRST_ROW, 1);
  setSheetMember(sheet, 'merges', plan.merges);
  if (plan.chart) {
    const ch = insertChart(sheet, 'bar', plan.chart);
    setChart(sheet, ch.id, CHART_BOX);
  }
}

// The refusal of a pivot with these row and column values, or null.
function refusal(rowVals, colVals) {
  if (!rowVals.length) return MSG_EMPTY_ROWS;
  if (rowVals.length > MAX_ROW_VALUES || (colVals && colVals.length > MAX_COL_VALUES)) return MSG_TOO_MANY;
  return null;
}

// g: the source block on sheet si (header row first); rc, cc (or null), vc:
// the row, column and value fields; f: the calculation key; heads: the column
// descriptions.
export function buildPivot(g, si, rc, cc, vc, f, heads) {
  const rowVals = distinctValues(dataValues(si, g, rc));
  const colVals = cc === null ? null : distinctValues(dataValues(si, g, cc));
  const refused = refusal(rowVals, colVals);
  if (refused) {
    toast(refused);
    return;
  }
  const sourceName = wb.sheets[si].name;
  const plan = pivotPlan({ sourceName, g, rc, cc, vc, f, heads, rowVals, colVals, format: figureFormat(si, g, vc, f) });
  pushUndo();
  const sheet = newSheet(pivotSheetName(heads.find((h) => h.c === rc).name));
  writePlan(sheet, plan);
  keepSheetSelection(cur(), sel);
  putSheetAt(wb.sheets.length, sheet);
  setActiveSheet(wb.sheets.length - 1);
  setSel(HEADER_ROW, 0);
  afterSheetChange(true);
  toast(t('Tableau croisé créé dans la feuille « {n} ».', { n: sheet.name }));
}
