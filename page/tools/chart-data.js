// What a chart shows: its types, and the labels and series read from its
// range on the active sheet's computed values.

import { parseRange } from '../engine/addresses.js';
import { toStr } from '../engine/coerce.js';
import { cellValue } from '../engine/evaluator.js';
import { wb } from '../engine/open-workbook.js';
import { COLS, ROWS, XErr } from '../engine/values.js';
import { t } from '../i18n/language.js';

// The type selector lists them in this order, with these labels.
export const CHART_TYPES = [
  ['bar', 'Histogramme'],
  ['line', 'Courbes'],
  ['area', 'Aires'],
  ['pie', 'Secteurs'],
  ['doughnut', 'Anneau'],
];

export const isChartType = (type) => CHART_TYPES.some(([k]) => k === type);

// At most this many rows may turn into series when a block is wider than tall.
const MAX_SERIES_ROWS = 3;

const isNum = (v) => typeof v === 'number';

// The values of a range clipped to the grid, errors as gaps (null); null when
// no row of it lies on the grid.
function rangeMatrix(g) {
  const r2 = Math.min(g.r2, ROWS - 1);
  const c2 = Math.min(g.c2, COLS - 1);
  if (g.r1 > r2 || g.c1 > c2) return null;
  const si = wb.active;
  const rows = [];
  for (let r = g.r1; r <= r2; r++) {
    const row = [];
    for (let c = g.c1; c <= c2; c++) {
      const v = cellValue(si, r, c);
      row.push(v instanceof XErr ? null : v);
    }
    rows.push(row);
  }
  return rows;
}

function transpose(m) {
  return m[0].map((_, j) => m.map((row) => row[j]));
}

const labelText = (v) => (v === null || v === undefined ? '' : toStr(v));

// Rows become series when the block is wider than tall and has few rows.
function oriented(m) {
  return m[0].length > m.length && m.length <= MAX_SERIES_ROWS ? transpose(m) : m;
}

function hasHeaderRow(m) {
  return m.length > 1 && !m[0].some(isNum) && m.slice(1).some((row) => row.some(isNum));
}

function seriesLabel(header, j, n) {
  const h = header ? header[j] : null;
  return h === null || h === undefined || h === '' ? t('Série {n}', { n }) : labelText(h);
}

export function chartData(ch) {
  const empty = { labels: [], datasets: [] };
  const g = parseRange(ch.range);
  const raw = g && rangeMatrix(g);
  if (!raw) return empty;
  const m = oriented(raw);
  const header = hasHeaderRow(m) ? m[0] : null;
  const body = header ? m.slice(1) : m;
  const labelCol = m[0].length > 1 && !body.some((row) => isNum(row[0]));
  const labels = body.map((row, i) => (labelCol ? labelText(row[0]) : String(i + 1)));
  const datasets = [];
  for (let j = labelCol ? 1 : 0; j < m[0].length; j++) {
    datasets.push({
      label: seriesLabel(header, j, datasets.length + 1),
      data: body.map((row) => (isNum(row[j]) ? row[j] : null)),
    });
  }
  return { labels, datasets };
}
