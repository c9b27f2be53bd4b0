// What a pivot table reads from its source block: the columns with their
// header names, the fields the dialog proposes, and the distinct values of a
// column in the order the table lists them.

import { cellValue } from '../engine/evaluator.js';
import { cmpVals, toStrSafe } from '../engine/coerce.js';
import { XErr, colName } from '../engine/values.js';
import { LANG, LOCALES } from '../i18n/lang.js';
import { t } from '../i18n/language.js';

// The values of column c in the data rows of block g (its first row is the header).
export function dataValues(si, g, c) {
  const out = [];
  for (let r = g.r1 + 1; r <= g.r2; r++) out.push(cellValue(si, r, c));
  return out;
}

// One description per column of the block: its index and its header name.
export function columnHeads(si, g) {
  const heads = [];
  for (let c = g.c1; c <= g.c2; c++) {
    const v = cellValue(si, g.r1, c);
    const name = v == null || v === '' ? t('Colonne {c}', { c: colName(c) }) : toStrSafe(v);
    heads.push({ c, name });
  }
  return heads;
}

const isNumeric = (values) => values.some((v) => typeof v === 'number');

// How many different lower-cased text forms, blanks included; a column with a
// single one ranks after every other.
function rowFieldRank(values) {
  const n = new Set(values.map((v) => toStrSafe(v).toLowerCase())).size;
  return n === 1 ? Infinity : n;
}

const absSum = (values) => values.reduce((s, v) => (typeof v === 'number' ? s + Math.abs(v) : s), 0);

// The first of the candidates with the best score (strictly better wins, so
// the leftmost keeps a tie), or the fallback when there is none.
function best(candidates, score, better, fallback) {
  let pick = null;
  for (const cand of candidates) {
    if (pick === null || better(score(cand), score(pick))) pick = cand;
  }
  return pick === null ? fallback : pick;
}

// The columns the dialog presets: rows and values, as column indexes.
export function defaultFields(si, g) {
  const cols = [];
  for (let c = g.c1; c <= g.c2; c++) cols.push({ c, values: dataValues(si, g, c) });
  const numeric = cols.filter((x) => isNumeric(x.values));
  const other = cols.filter((x) => !isNumeric(x.values));
  const rows = best(other, (x) => rowFieldRank(x.values), (a, b) => a < b, cols[0]);
  const values = best(numeric, (x) => absSum(x.values), (a, b) => a > b, cols[cols.length - 1]);
  return { rc: rows.c, vc: values.c };
}

function sortKey(a, b, collator) {
  if (typeof a === 'string' && typeof b === 'string') return collator.compare(a, b);
  return cmpVals(a, b);
}

// The distinct values of a list: no blanks, empty texts or errors; texts
// told apart ignoring case, the first form met kept; a number and a text
// never merge. Sorted texts by the interface's collation, digit runs as
// numbers, anything else by the value order.
export function distinctValues(values) {
  const seen = new Map();
  for (const v of values) {
    if (v == null || v === '' || v instanceof XErr) continue;
    const key = typeof v === 'string' ? 's' + v.toLowerCase() : typeof v + String(v);
    if (!seen.has(key)) seen.set(key, v);
  }
  const collator = new Intl.Collator(LOCALES[LANG], { numeric: true });
  return [...seen.values()].sort((a, b) => sortKey(a, b, collator));
}
