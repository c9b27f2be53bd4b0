// Inserting and deleting rows and columns on the active sheet: the command,
// its refusal when cells would leave the grid, and its four actions.

import { astCache } from '../engine/evaluator.js';
import { wb } from '../engine/open-workbook.js';
import { COLS, ROWS, colName } from '../engine/values.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { replaceSheet, setName, setRaw, setSheetMember } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { selRect } from '../grid/selection-state.js';
import { applyColWidths } from '../grid/table.js';
import { cur } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { movedNames, otherSheetEdits, otherSheetValidations, pushesCellsOff, structuralSheet } from './structural-plan.js';

function refusal(axis) {
  return axis === 'r'
    ? t('Insertion impossible : des cellules non vides dépasseraient la ligne {n}.', { n: ROWS })
    : t('Insertion impossible : des cellules non vides dépasseraient la colonne {c}.', { c: colName(COLS - 1) });
}

// Inserts n empty rows (axis "r") or columns ("c") before index at, or
// deletes the n starting there. An insertion that would push a cell off the
// grid is refused and changes nothing.
export function structural(axis, at, n, del) {
  if (editing) commitEdit(0, 0);
  const sheet = cur();
  const e = { axis, at, n, del, sheet: sheet.name };
  if (pushesCellsOff(sheet, e)) {
    toast(refusal(axis));
    return;
  }
  pushUndo();
  wb.sheets.forEach((other) => {
    if (other === sheet) return;
    for (const { r, c, v } of otherSheetEdits(other, e)) setRaw(r, c, v, other);
    const valid = otherSheetValidations(other, e);
    if (valid) setSheetMember(other, 'valid', valid);
  });
  for (const [name, ref] of movedNames(wb.names || {}, e)) setName(name, ref);
  replaceSheet(wb.active, structuralSheet(sheet, e));
  astCache.clear();
  applyColWidths();
  changed();
}

// Rows above the selection and columns to its left, as many as it spans.
const onRows = (del) => () => {
  const g = selRect();
  structural('r', g.r1, g.r2 - g.r1 + 1, del);
};

const onCols = (del) => () => {
  const g = selRect();
  structural('c', g.c1, g.c2 - g.c1 + 1, del);
};

registerActions({
  insRow: onRows(false),
  delRow: onRows(true),
  insCol: onCols(false),
  delCol: onCols(true),
});
