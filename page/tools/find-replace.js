// Find and replace on the active sheet. The query is plain text (no pattern
// characters), compared without regard to case; a cell is found by its
// display text or its raw content, and only raw contents are replaced.

import { cellValue } from '../engine/evaluator.js';
import { formatValue } from '../engine/formats.js';
import { wb } from '../engine/open-workbook.js';
import { A1, COLS, K, ROWS } from '../engine/values.js';
import { t } from '../i18n/language.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { registerCtrlKeys } from '../grid/keyboard.js';
import { setRaw } from '../grid/mutations.js';
import { changed, onSelChange } from '../grid/render.js';
import { ensureVisible } from '../grid/selection.js';
import { sel, setSel } from '../grid/selection-state.js';
import { focusGrid } from '../grid/table.js';
import { cur, getCell } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';

const PATTERN_CHARS = /[\\^$.*+?()[\]{}|/]/g;

// Every occurrence of the query, taken literally, case ignored.
export function literalPattern(query) {
  return new RegExp(query.replace(PATTERN_CHARS, '\\$&'), 'giu');
}

// The text with each occurrence replaced (the replacement taken literally
// too), at most `limit` of them, and how many were.
export function replaceLiteral(text, query, replacement, limit = Infinity) {
  let count = 0;
  const out = text.replace(literalPattern(query), (found) => {
    if (count >= limit) return found;
    count++;
    return replacement;
  });
  return { text: out, count };
}

// q is already lower-cased.
export function matches(r, c, q) {
  const cell = getCell(r, c);
  if (!cell) return false;
  const shown = formatValue(cellValue(wb.active, r, c), cell.s);
  return shown.toLowerCase().includes(q) || cell.v.toLowerCase().includes(q);
}

// The matching cells of the active sheet in reading order, hidden ones too.
export function findAll(q) {
  const found = [];
  const cells = cur().cells;
  for (let r = 0; r < ROWS; r++) {
    for (let c = 0; c < COLS; c++) {
      if (cells[K(r, c)] && matches(r, c, q)) found.push({ r, c });
    }
  }
  return found;
}

const panel = () => document.getElementById('find-panel');
const queryField = () => document.getElementById('find-q');
const replacementField = () => document.getElementById('find-r');

export function openFind() {
  if (editing) commitEdit(0, 0, { focus: false });
  panel().hidden = false;
  const field = queryField();
  field.focus();
  field.select();
}

export function closeFind() {
  panel().hidden = true;
  focusGrid();
}

export function findNext() {
  const typed = queryField().value;
  if (!typed) return;
  const found = findAll(typed.toLowerCase());
  if (!found.length) {
    toast(t('Aucun résultat pour « {q} » dans cette feuille.', { q: typed }));
    return;
  }
  const here = sel.ar * COLS + sel.ac;
  const next = found.find((p) => p.r * COLS + p.c > here) || found[0];
  setSel(next.r, next.c);
  ensureVisible(next.r, next.c);
  onSelChange();
  const n = found.length;
  toast((n > 1 ? t('{n} résultats', { n }) : t('{n} résultat', { n })) + ' · ' + A1(next.r, next.c));
}

export function replaceOne() {
  const query = queryField().value;
  if (!query) return;
  const cell = getCell(sel.ar, sel.ac);
  if (cell) {
    const { text, count } = replaceLiteral(cell.v, query, replacementField().value, 1);
    if (count) {
      pushUndo();
      setRaw(sel.ar, sel.ac, text);
      changed();
    }
  }
  findNext();
}

export function replaceAll() {
  const query = queryField().value;
  if (!query) return;
  const replacement = replacementField().value;
  const edits = [];
  let total = 0;
  for (const [k, cell] of Object.entries(cur().cells)) {
    const { text, count } = replaceLiteral(cell.v, query, replacement);
    if (!count) continue;
    total += count;
    const [r, c] = k.split(',').map(Number);
    edits.push({ r, c, text });
  }
  if (total) {
    pushUndo();
    for (const e of edits) setRaw(e.r, e.c, e.text);
    changed();
  }
  toast(total > 1 ? t('{n} remplacements effectués.', { n: total })
    : total === 1 ? t('{n} remplacement effectué.', { n: total }) : t('Aucune occurrence trouvée.'));
}

function fieldKeys(run) {
  return (e) => {
    if (e.isComposing) return;
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      closeFind();
    } else if (e.key === 'Enter') {
      e.preventDefault();
      run();
    }
  };
}

export function installFindPanel() {
  queryField().addEventListener('keydown', fieldKeys(findNext));
  replacementField().addEventListener('keydown', fieldKeys(replaceOne));
}

registerActions({
  find: openFind,
  'find-close': closeFind,
  'find-next': findNext,
  'find-rep': replaceOne,
  'find-all': replaceAll,
});
registerCtrlKeys({ f: { anywhere: true, run: openFind } });
