// Removing duplicate rows from a block: rows compare by the text of their
// values, case ignored; the first row of each kind stays and the kept rows
// close up from the top, leaving the freed rows at the bottom empty.

import { cellValue } from '../engine/evaluator.js';
import { toStrSafe } from '../engine/coerce.js';
import { wb } from '../engine/open-workbook.js';
import { rangeStr } from '../engine/values.js';
import { t } from '../i18n/language.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { putCell } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { cur, getCell } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { tableBlock } from './auto-filter.js';
import { hasHeaderRow } from './header-row.js';
import { writeRow } from './sort.js';

const KEY_SEP = '\u0001';

// Numbers in their general form, booleans in words, errors by code, empty as
// nothing; lower case, so Paris and PARIS are the same row.
export function rowKey(values) {
  return values.map((v) => toStrSafe(v).toLowerCase()).join(KEY_SEP);
}

// The rows of the block from `from` down, split into those kept and the count
// of duplicates.
function sortOut(g, from) {
  const seen = new Set();
  const kept = [];
  let dropped = 0;
  for (let r = from; r <= g.r2; r++) {
    const values = [];
    const cells = [];
    for (let c = g.c1; c <= g.c2; c++) {
      values.push(cellValue(wb.active, r, c));
      cells.push(getCell(r, c));
    }
    const key = rowKey(values);
    if (seen.has(key)) dropped++;
    else {
      seen.add(key);
      kept.push({ r, cells });
    }
  }
  return { kept, dropped };
}

function resultMessage(dropped, kept) {
  const a = dropped > 1 ? t('{n} doublons supprimés', { n: dropped }) : t('{n} doublon supprimé', { n: dropped });
  const b = kept > 1 ? t('{n} lignes uniques conservées.', { n: kept }) : t('{n} ligne unique conservée.', { n: kept });
  return a + ' ; ' + b;
}

export function removeDuplicates() {
  if (editing) commitEdit(0, 0);
  const g = tableBlock();
  if (g.r1 === g.r2) {
    toast('Sélectionne un tableau d’au moins deux lignes.');
    return;
  }
  const from = hasHeaderRow(g) ? g.r1 + 1 : g.r1;
  const { kept, dropped } = sortOut(g, from);
  if (!dropped) {
    toast(t('Aucun doublon trouvé dans {p}.', { p: rangeStr(g) }));
    return;
  }
  pushUndo();
  const sheet = cur();
  kept.forEach((src, i) => writeRow(sheet, g, from + i, src));
  for (let r = from + kept.length; r <= g.r2; r++) {
    for (let c = g.c1; c <= g.c2; c++) putCell(sheet, r, c, '', undefined);
  }
  changed();
  toast(resultMessage(dropped, kept.length));
}

registerActions({ dedupe: removeDuplicates });
