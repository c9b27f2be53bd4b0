// The clear commands: contents, formats, whole cells, notes or links of the
// selected cells, each one undo step. Merges and the sheet's features stay.

import { pushUndo } from '../grid/history.js';
import { putCell, setNote, setRaw, setStyleRaw } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { cur, getCell } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { endEdit, forSel, restylePatch } from './format-target.js';

// What each command does to a stored cell; the mutators remove a cell left empty.
const CLEARS = {
  content: (sheet, r, c) => setRaw(r, c, '', sheet),
  fmt: (sheet, r, c, cell) => setStyleRaw(sheet, r, c, restylePatch(cell.s, {})),
  all: (sheet, r, c) => putCell(sheet, r, c, ''),
  notes: (sheet, r, c) => setNote(sheet, r, c, null),
  links: (sheet, r, c) => setStyleRaw(sheet, r, c, { link: null }),
};

export function clearWhat(what) {
  if (!Object.hasOwn(CLEARS, what)) return;
  const clear = CLEARS[what];
  endEdit();
  pushUndo();
  const sheet = cur();
  forSel((r, c) => {
    const cell = getCell(r, c, sheet);
    if (cell) clear(sheet, r, c, cell);
  });
  changed();
}

export const clearContent = () => clearWhat('content');
export const clearFmt = () => clearWhat('fmt');

registerActions({
  clearContent,
  clearFmt,
  clearAll: () => clearWhat('all'),
  clearNotes: () => clearWhat('notes'),
  clearLinks: () => clearWhat('links'),
});
