// The edit in progress and the two fields that show it: the in-cell editor
// and the formula field. Only the functions here replace these values.

import { isTextFormatted } from '../engine/values.js';
import { getCell } from './workbook.js';

// The open edit: { r, c, mode: "enter" | "edit", src: "cell" | "bar" }, or null.
export let editing = null;
// The reference last inserted by pointing: its span in the text and the
// pointed rectangle's anchor and extent; or null.
export let pointing = null;
// The in-cell editor, which lives in a shadow root of the grid area.
export let editorEl = null;

export const fxEl = () => document.getElementById('fx');

export function setEditing(e) {
  editing = e;
}

export function setPointing(p) {
  pointing = p;
}

export function setEditorEl(el) {
  editorEl = el;
}

// Whether the open edit is a formula being typed: "=" first, in a cell that
// is not formatted as text (there "=1+1" is the text itself).
export function editsFormula() {
  if (!editing) return false;
  const text = edInput().value;
  return text[0] === '=' && !isTextFormatted(getCell(editing.r, editing.c));
}

export function edInput() {
  return editing && editing.src === 'bar' ? fxEl() : editorEl;
}
