// The edit in progress and the two fields that show it: the in-cell editor
// and the formula field. Only the functions here replace these values.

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

export function edInput() {
  return editing && editing.src === 'bar' ? fxEl() : editorEl;
}
