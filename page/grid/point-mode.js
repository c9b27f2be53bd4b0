// Point mode: while a formula is typed, arrow keys and the mouse write the
// reference of the cells they point at into the formula. Also F4, which
// cycles a reference through its absolute forms.

import { addressParts, scan } from '../engine/tokens.js';
import { rangeStr } from '../engine/values.js';
import { updateHint } from './completion.js';
import { edInput, editing, editsFormula, pointing, setPointing } from './edit-state.js';
import { setEdValue } from './editor-box.js';
import { setMode } from './render.js';
import { clampCol, clampRow } from './selection-state.js';
import { ensureVisible } from './selection.js';
import { placeBox } from './table.js';

// A1 → $A$1 → A$1 → $A1 → A1, by (column absolute ? 2 : 0) + (row absolute ? 1 : 0).
const ETAT_ABS_SUIVANT = [3, 2, 0, 1];

// After an operator (but the percent sign), an opening parenthesis or a
// separator, a reference is expected.
function attendReference(tk) {
  return (tk.t === 'op' && tk.v !== '%') || tk.t === '(' || tk.t === ',';
}

export function pointModeAt(text, caret, dernier) {
  if (text[0] !== '=') return false;
  if (dernier && caret === dernier.end) return true;
  const avant = scan(text.slice(0, caret));
  return avant.length > 0 && attendReference(avant[avant.length - 1]);
}

export function isPointMode() {
  if (!editsFormula()) return false;
  const el = edInput();
  return pointModeAt(el.value, el.selectionStart, pointing);
}

export function setPoint(ar, ac, er, ec) {
  const el = edInput();
  const text = el.value;
  const auBout = pointing && el.selectionStart === pointing.end;
  const start = auBout ? pointing.start : el.selectionStart;
  const end = auBout ? pointing.end : el.selectionEnd;
  const ref = rangeStr({ r1: Math.min(ar, er), c1: Math.min(ac, ec), r2: Math.max(ar, er), c2: Math.max(ac, ec) });
  setEdValue(text.slice(0, start) + ref + text.slice(end), start + ref.length);
  setPointing({ start, end: start + ref.length, ar, ac, er, ec });
  const box = document.getElementById('pt-box');
  placeBox(box, selRectDe(pointing));
  box.hidden = false;
  setMode('Pointer');
  updateHint();
}

function selRectDe(p) {
  return { r1: Math.min(p.ar, p.er), c1: Math.min(p.ac, p.ec), r2: Math.max(p.ar, p.er), c2: Math.max(p.ac, p.ec) };
}

// One cell further from the current pointing's extent (or from the edited
// cell); with Shift the pointed range keeps its anchor.
export function pointerAvecFleche(dr, dc, etendre) {
  const depuis = pointing ? { r: pointing.er, c: pointing.ec } : { r: editing.r, c: editing.c };
  const r = clampRow(depuis.r + dr);
  const c = clampCol(depuis.c + dc);
  if (etendre && pointing) setPoint(pointing.ar, pointing.ac, r, c);
  else setPoint(r, c, r, c);
  ensureVisible(r, c);
}

// The text with the reference at the caret cycled to its next absolute form,
// and the caret after it; null when no reference holds the caret. In a range,
// the corner on the caret's side of the colon moves.
export function cycleAbsAt(text, caret) {
  for (const tk of scan(text)) {
    if (tk.start > caret) break;
    if (tk.end < caret || tk.t !== 'ref') continue;
    const second = tk.b !== null && caret >= tk.bStart;
    const start = second ? tk.bStart : tk.aStart;
    const p = addressParts(second ? tk.b : tk.a);
    const etat = ETAT_ABS_SUIVANT[(p.ac ? 2 : 0) + (p.ar ? 1 : 0)];
    const ref = (etat & 2 ? '$' : '') + p.letters + (etat & 1 ? '$' : '') + p.digits;
    const end = start + (second ? tk.b : tk.a).length;
    return { text: text.slice(0, start) + ref + text.slice(end), caret: start + ref.length };
  }
  return null;
}

export function cycleAbs() {
  const el = edInput();
  const r = cycleAbsAt(el.value, el.selectionStart);
  if (!r) return;
  setPointing(null);
  document.getElementById('pt-box').hidden = true;
  setEdValue(r.text, r.caret);
  updateHint();
}
