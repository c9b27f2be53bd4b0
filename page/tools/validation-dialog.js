// The dialog that sets or removes the validation list of the selection. A new
// list replaces every list that touches the selection, whole.

import { parseRange } from '../engine/addresses.js';
import { rangeStr, rectsOverlap } from '../engine/values.js';
import { t } from '../i18n/language.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { setSheetMember } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { sel, selRect } from '../grid/selection-state.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { closeModal, openModal } from '../shell/controls.js';
import { validationAt } from './validation.js';

// Fixed French markup only: the range and the list are written as text.
function formMarkup(existing) {
  const remove = existing ? '<button type="button" class="btn" id="dv-remove">Supprimer la validation</button>' : '';
  return '<p id="dv-intro" translate="no"></p>'
    + '<div class="form-grid"><label for="dv-src">Liste</label>'
    + '<input type="text" id="dv-src" autocomplete="off" spellcheck="false" placeholder="Oui;Non;Peut-être   ou   =$H$2:$H$4"></div>'
    + `<div class="btn-row">${remove}<button type="button" class="btn" data-act="modal-close">Annuler</button>`
    + '<button type="button" class="btn primary" id="dv-ok">OK</button></div>';
}

// The lists of the sheet that do not touch the rectangle.
export function listsApartFrom(valid, g) {
  return valid.filter((dv) => {
    const r = parseRange(dv.range);
    return !(r && rectsOverlap(r, g));
  });
}

function store(g, src) {
  closeModal();
  pushUndo();
  const sheet = cur();
  const kept = listsApartFrom(sheet.valid, g);
  setSheetMember(sheet, 'valid', src === null ? kept : [...kept, { range: rangeStr(g), src }]);
  changed();
}

function apply(g) {
  const field = document.getElementById('dv-src');
  const src = field.value.trim();
  if (!src) {
    field.focus();
    return;
  }
  store(g, src);
}

export function openValidation() {
  if (editing) commitEdit(0, 0, { focus: false });
  const g = selRect();
  const existing = validationAt(sel.ar, sel.ac);
  openModal('Validation des données', formMarkup(existing));
  document.getElementById('dv-intro').textContent = t('Limite la saisie dans {p} à une liste. Une flèche ▾ apparaît à côté de la cellule pour choisir (Alt+↓).', { p: rangeStr(g) });
  const field = document.getElementById('dv-src');
  if (existing) field.value = existing.src;
  field.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || e.isComposing) return;
    // The key must not reach the grid once the dialog has closed.
    e.preventDefault();
    e.stopPropagation();
    apply(g);
  });
  document.getElementById('dv-ok').addEventListener('click', () => apply(g));
  if (existing) document.getElementById('dv-remove').addEventListener('click', () => store(g, null));
}

registerActions({ validation: openValidation });
