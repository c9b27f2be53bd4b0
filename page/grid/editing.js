// The cell edit: the in-cell editor and the formula field are two views of
// one edit, started by typing, F2, a double-click or the formula field, and
// ended by a commit (one undo step) or a cancel.
//
// The in-cell editor lives in a shadow root of #grid-wrap and keeps the
// keyboard focus while the grid is idle, hidden and empty. A composition (a
// dead key, a Chinese, Japanese or Korean input method) then starts inside a
// text field from its very first key, and the edit simply takes over the
// field it is already composing in. For every other script the grid itself
// holds the focus: document.activeElement stays #grid-wrap.

import { normalizeFormula, shiftFormula } from '../engine/rewrite.js';
import { isFormulaText, isTextFormatted } from '../engine/values.js';
import { applyInput, texteStocke } from './cell-input.js';
import { ac, acceptAC, closeAC, moveAC, placerFlottants, updateAC, updateHint } from './completion.js';
import { edInput, editing, editorEl, fxEl, pointing, setEditing, setEditorEl, setPointing } from './edit-state.js';
import { ED_BORD, caretAuBout, ecrireChamp, forgetEditedBox, placeEditor, sizeEditor } from './editor-box.js';
import { pushUndo } from './history.js';
import { selIsMerge } from './merges.js';
import { cycleAbs, isPointMode, pointerAvecFleche } from './point-mode.js';
import { changed, setMode, updateBars } from './render.js';
import { isSingle, sel, selRect } from './selection-state.js';
import { ARROWS, ensureVisible, gridFocused, moveActive } from './selection.js';
import { focusGrid } from './table.js';
import { getCell } from './workbook.js';
import { t } from '../i18n/language.js';
import { closeMenus, modalOuvert, toast } from '../shell/controls.js';

const VALIDATION_MONTRES = 8;

// The editor's look, and the grid's focus ring, which the grid shows while
// its idle editor holds the focus.
const EDITEUR_CSS = `
:host(:focus-within) { box-shadow: inset 0 0 0 2px var(--accent-soft); }
#editor-layer { position: absolute; left: 0; top: 0; width: 0; height: 0; contain: size layout; z-index: 6; }
#editor {
  position: absolute; z-index: 6; margin: 0; padding: 0 5px; box-sizing: border-box;
  border: ${ED_BORD}px solid var(--accent); border-radius: 0; background: var(--panel); color: var(--fg);
  box-shadow: var(--shadow); outline: none; resize: none; overflow: hidden; white-space: pre;
  font-family: var(--font-ui); font-size: 13px;
}
#editor.attente {
  width: 2px; height: 2px; padding: 0; border: 0; opacity: 0; box-shadow: none;
  pointer-events: none; caret-color: transparent; z-index: 0;
}`;

// The editor sits in a shadow root, where the document does not see its focus.
function aLeFocus(el) {
  return el.getRootNode().activeElement === el;
}

// ---- Starting, committing, cancelling

export function startEdit(initial, mode, src = 'cell') {
  if (editing) return;
  closeMenus();
  ensureVisible(sel.ar, sel.ac);
  const cell = getCell(sel.ar, sel.ac);
  const text = initial !== undefined && initial !== null ? String(initial) : cell ? cell.v : '';
  setEditing({ r: sel.ar, c: sel.ac, mode, src });
  setPointing(null);
  ecrireChamp(editorEl, text);
  ecrireChamp(fxEl(), text);
  editorEl.classList.remove('attente');
  placeEditor();
  if (src === 'cell') {
    editorEl.focus({ preventScroll: true });
    if (!compositionEnCours) caretAuBout(editorEl);
  }
  setMode(mode === 'enter' ? 'Entrer' : 'Modifier');
  updateAC();
}

function closeEdit() {
  setEditing(null);
  setPointing(null);
  forgetEditedBox();
  editorEl.classList.add('attente');
  if (!compositionEnCours) editorEl.value = '';
  // Idle, it stays where it was: text reaching it must not scroll the grid away.
  const { left, top } = editorEl.style;
  editorEl.removeAttribute('style');
  Object.assign(editorEl.style, { left, top });
  document.getElementById('pt-box').hidden = true;
  closeAC();
  setMode('Prêt');
}

// The items of the validation list that holds a cell, or null; the data
// tools give the real lookup.
let listeDeValidation = () => null;

export function setValidationLookup(lookup) {
  listeDeValidation = lookup;
}

// The message refusing a text outside the cell's validation list, or null.
function refusDeValidation(r, c, text) {
  const v = text.trim();
  if (!v || isFormulaText(text)) return null;
  const items = listeDeValidation(r, c);
  if (!items) return null;
  const bas = v.toLowerCase();
  if (items.some((x) => String(x).trim().toLowerCase() === bas)) return null;
  const montres = items.slice(0, VALIDATION_MONTRES).join(', ');
  const l = items.length > VALIDATION_MONTRES ? montres + '…' : montres;
  return t('« {v} » n’est pas dans la liste autorisée : {l}', { v, l });
}

// Ctrl+Enter: the text goes into every cell of the selection, a formula
// shifted by each cell's distance from the edited cell.
function remplirSelection(g, r, c, text) {
  const formule = isFormulaText(text) ? normalizeFormula(text) : null;
  pushUndo();
  for (let y = g.r1; y <= g.r2; y++) {
    for (let x = g.c1; x <= g.c2; x++) {
      const enTexte = isTextFormatted(getCell(y, x));
      applyInput(y, x, formule && !enTexte ? shiftFormula(formule, y - r, x - c) : text);
    }
  }
  changed();
}

// Re-entering what the cell already holds records nothing.
function saisirCellule(r, c, text) {
  const cell = getCell(r, c);
  if (texteStocke(text, cell) === (cell ? cell.v : '')) {
    updateBars();
    return;
  }
  pushUndo();
  applyInput(r, c, text);
  changed();
}

export function commitEdit(dr, dc, opts = {}) {
  if (!editing) return;
  const text = edInput().value;
  const { r, c } = editing;
  const g = opts.fillSel ? selRect() : null;
  closeEdit();
  const refus = refusDeValidation(r, c, text);
  if (refus) {
    toast(refus);
    updateBars();
    if (opts.focus !== false) focusGrid();
    return;
  }
  if (g && !isSingle(g) && !selIsMerge(g)) remplirSelection(g, r, c, text);
  else saisirCellule(r, c, text);
  if (dr || dc) moveActive(dr, dc, false);
  if (opts.focus !== false) focusGrid();
}

export function cancelEdit() {
  if (!editing) return;
  closeEdit();
  updateBars();
  focusGrid();
}

// ---- Both fields

function apresSaisie() {
  setPointing(null);
  document.getElementById('pt-box').hidden = true;
  setMode(editing.mode === 'enter' ? 'Entrer' : 'Modifier');
  sizeEditor();
  if (!compositionEnCours) updateAC();
}

// A line break typed with Alt+Enter, through the field's own undo history.
function insererSautDeLigne(el) {
  if (!document.execCommand('insertText', false, '\n')) {
    el.setRangeText('\n', el.selectionStart, el.selectionEnd, 'end');
    el.dispatchEvent(new Event('input'));
  }
}

function deplacementDeFleche(e) {
  return ARROWS[e.key.toLowerCase()] || null;
}

// Keys that would commit, move or leave the field never do so while an input
// method is composing; the method itself has them.
const TOUCHES_DE_SORTIE = new Set(['Enter', 'Tab', 'Escape']);

function edKey(e) {
  if (e.isComposing || e.keyCode === 229) {
    if (e.isComposing && TOUCHES_DE_SORTIE.has(e.key)) e.preventDefault();
    return;
  }
  const ctrl = e.ctrlKey || e.metaKey;
  if (ac.open && toucheDeCompletion(e, ctrl)) {
    e.preventDefault();
    return;
  }
  const action = actionDeTouche(e, ctrl);
  if (!action) return;
  e.preventDefault();
  action();
}

function toucheDeCompletion(e, ctrl) {
  if (e.key === 'ArrowDown' || e.key === 'ArrowUp') moveAC(e.key === 'ArrowDown' ? 1 : -1);
  else if (e.key === 'Tab' || (e.key === 'Enter' && !ctrl)) acceptAC(ac.idx);
  else if (e.key === 'Escape') { closeAC(); updateHint(); }
  else return false;
  return true;
}

// What a key does in the editor or the formula field; null leaves it to the field.
function actionDeTouche(e, ctrl) {
  const el = e.currentTarget;
  if (e.key === 'Enter') {
    if (e.altKey) return () => insererSautDeLigne(el);
    if (ctrl) return () => commitEdit(0, 0, { fillSel: true });
    return () => commitEdit(e.shiftKey ? -1 : 1, 0);
  }
  if (e.key === 'Tab') return () => commitEdit(0, e.shiftKey ? -1 : 1);
  if (e.key === 'Escape') return () => cancelEdit();
  if (e.key === 'F4') return () => cycleAbs();
  // F2 turns typing into editing, so the arrows move the caret.
  if (e.key === 'F2') return () => { editing.mode = 'edit'; setMode(pointing ? 'Pointer' : 'Modifier'); };
  const fleche = deplacementDeFleche(e);
  if (!fleche || ctrl || editing.mode !== 'enter' || editing.src !== 'cell') return null;
  if (isPointMode()) return () => pointerAvecFleche(fleche[0], fleche[1], e.shiftKey);
  return () => commitEdit(fleche[0], fleche[1]);
}

// ---- Events of the two fields

let compositionEnCours = false;

// While idle, a key that belongs to an input method stays with it (the grid's
// keyboard map must not take it for a typed character), and the hidden
// editor moves to the active cell, where the method shows its candidates.
function toucheEditeur(e) {
  if (editing) {
    edKey(e);
    // Handled here, the key must not reach the grid's map once the edit is over.
    if (e.defaultPrevented) e.stopPropagation();
    return;
  }
  const methode = e.isComposing || e.keyCode === 229;
  if (methode) e.stopPropagation();
  if (methode || e.key === 'Dead') placeEditor();
}

// While idle, text can only reach the editor around the keyboard map (a
// character typed with Alt or AltGr) or by a paste, which the grid handles.
function saisieEditeur(e) {
  if (!editing) {
    const colle = e.inputType === 'insertFromPaste' || e.inputType === 'insertFromDrop';
    if (colle || compositionEnCours || !editorEl.value) {
      if (!compositionEnCours) editorEl.value = '';
      return;
    }
    startEdit(editorEl.value, 'enter');
    return;
  }
  fxEl().value = editorEl.value;
  apresSaisie();
}

function debutComposition() {
  compositionEnCours = true;
  if (!editing && gridFocused()) startEdit('', 'enter');
}

// A composition still running when its edit was committed (by a press on
// another cell) ends in the idle editor, which must stay empty.
function finComposition() {
  compositionEnCours = false;
  if (!editing) {
    editorEl.value = '';
    return;
  }
  fxEl().value = edInput().value;
  apresSaisie();
}

function focusEditeur() {
  if (editing && editing.src === 'bar') editing.src = 'cell';
}

function toucheBarre(e) {
  if (editing) {
    edKey(e);
    return;
  }
  if (e.key === 'Enter' || e.key === 'Escape') {
    if (e.key === 'Enter') e.preventDefault();
    focusGrid();
  }
}

function focusBarre() {
  if (!editing) startEdit(undefined, 'edit', 'bar');
  else editing.src = 'bar';
}

function saisieBarre() {
  const fx = fxEl();
  if (!editing) startEdit(fx.value, 'edit', 'bar');
  ecrireChamp(editorEl, fx.value);
  apresSaisie();
}

// Runs once focus has settled: the action that took the focus may already
// have ended the edit.
function blurCommit() {
  setTimeout(() => {
    if (!editing || modalOuvert()) return;
    if (aLeFocus(editorEl) || aLeFocus(fxEl())) return;
    commitEdit(0, 0, { focus: false });
  }, 0);
}

const TOUCHES_DE_CARET = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Home', 'End']);

function caretDeplace(e) {
  if (editing && (e.type === 'click' || TOUCHES_DE_CARET.has(e.key))) updateHint();
}

// Presses, double-clicks and the context menu inside the editor are the
// editor's: the grid's handlers would take them for presses on the grid.
function garderDansEditeur(e) {
  e.stopPropagation();
}

function brancherEditeur(el, fx) {
  el.addEventListener('keydown', toucheEditeur);
  el.addEventListener('input', saisieEditeur);
  el.addEventListener('compositionstart', debutComposition);
  el.addEventListener('compositionend', finComposition);
  el.addEventListener('focus', focusEditeur);
  el.addEventListener('blur', blurCommit);
  for (const type of ['mousedown', 'dblclick', 'contextmenu']) el.addEventListener(type, garderDansEditeur);
  fx.addEventListener('keydown', toucheBarre);
  fx.addEventListener('focus', focusBarre);
  fx.addEventListener('input', saisieBarre);
  fx.addEventListener('compositionstart', () => { compositionEnCours = true; });
  fx.addEventListener('compositionend', finComposition);
  fx.addEventListener('blur', blurCommit);
  for (const f of [el, fx]) {
    f.addEventListener('click', caretDeplace);
    f.addEventListener('keyup', caretDeplace);
  }
}

export function installerEditeur() {
  const wrap = document.getElementById('grid-wrap');
  const el = document.getElementById('editor');
  const racine = wrap.attachShadow({ mode: 'open', delegatesFocus: true });
  const style = document.createElement('style');
  style.textContent = EDITEUR_CSS;
  // A layer of no size of its own holds the editor, so that opening, closing
  // or typing into it never lays out the scrolling area and the table again.
  const couche = document.createElement('div');
  couche.id = 'editor-layer';
  couche.append(el);
  racine.append(style, couche, document.createElement('slot'));
  el.hidden = false;
  el.classList.add('attente');
  setEditorEl(el);
  brancherEditeur(el, fxEl());
  window.addEventListener('resize', () => { if (editing) placeEditor(); placerFlottants(); });
  wrap.addEventListener('scroll', placerFlottants);
}

