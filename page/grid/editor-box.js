// Where the in-cell editor sits and how large it is, and writing a text into
// both fields of an edit.

import { edInput, editing, editorEl, fxEl } from './edit-state.js';
import { mergeAt } from './merges.js';
import { sel } from './selection-state.js';
import { gridWrap, tds, textWidth } from './table.js';
import { POLICES, TAILLE_POLICE_DEFAUT, getCell } from './workbook.js';
import { zoomF } from '../shell/controls.js';

const ED_MARGE = 24;
const ED_MAX = 640;
export const ED_BORD = 2;
const ED_INTERLIGNE = 1.3;

// The edited cell's box in the scrolling area's pixels, zoom included.
let boiteEditee = null;

// A field's text is written only when it changes: writing it, even with the
// same text, would end a composition in progress.
export function ecrireChamp(el, text) {
  if (el.value !== text) el.value = text;
}

export function caretAuBout(el) {
  el.setSelectionRange(el.value.length, el.value.length);
}

function boiteDeCellule(r, c) {
  const m = mergeAt(r, c);
  const td = m ? tds[m.r1][m.c1] : tds[r][c];
  const wrap = gridWrap();
  const b = td.getBoundingClientRect();
  const w = wrap.getBoundingClientRect();
  return {
    left: b.left - w.left - wrap.clientLeft + wrap.scrollLeft,
    top: b.top - w.top - wrap.clientTop + wrap.scrollTop,
    width: b.width,
    height: b.height,
  };
}

function policeDuStyle(el, s, z) {
  el.style.fontSize = (s.fs || TAILLE_POLICE_DEFAUT) * z + 'px';
  el.style.fontWeight = s.b ? '600' : '';
  el.style.fontStyle = s.i ? 'italic' : '';
  el.style.fontFamily = POLICES.includes(s.ff) ? `"${s.ff}", var(--font-ui)` : '';
}

// While idle the hidden editor waits on the active cell, so that an input
// method opens its candidate window there.
export function placeEditor() {
  if (!editorEl) return;
  const r = editing ? editing.r : sel.ar;
  const c = editing ? editing.c : sel.ac;
  const z = zoomF();
  boiteEditee = boiteDeCellule(r, c);
  editorEl.style.left = boiteEditee.left - z + 'px';
  editorEl.style.top = boiteEditee.top - z + 'px';
  if (!editing) return;
  policeDuStyle(editorEl, (getCell(r, c) || {}).s || {}, z);
  sizeEditor();
}

// As wide as the cell, or as the text when that is wider (up to a limit); as
// tall as the cell, or as the lines of a text with line breaks.
export function sizeEditor() {
  if (!editing || !boiteEditee) return;
  const el = editorEl;
  const z = zoomF();
  const lignes = el.value.split('\n');
  const texte = Math.max(...lignes.map((l) => textWidth(l, el)));
  const largeur = Math.max(boiteEditee.width + z, Math.min(texte + ED_MARGE * z, ED_MAX * z));
  const interligne = Math.round(parseFloat(el.style.fontSize) * ED_INTERLIGNE);
  const contenu = lignes.length * interligne;
  const hauteur = Math.max(boiteEditee.height + 2 * z, contenu + 2 * ED_BORD + 2);
  el.style.width = largeur + 'px';
  el.style.height = hauteur + 'px';
  el.style.lineHeight = interligne + 'px';
  el.style.paddingTop = Math.max(0, (hauteur - 2 * ED_BORD - contenu) / 2) + 'px';
}

export function forgetEditedBox() {
  boiteEditee = null;
}

// Puts the text into both fields, the caret into the one that holds the edit.
export function setEdValue(text, caret) {
  editorEl.value = text;
  fxEl().value = text;
  const el = edInput();
  el.setSelectionRange(caret, caret);
  sizeEditor();
}

