// The note dialog of the active cell: write, change or delete its note.

import { A1 } from '../engine/values.js';
import { pushUndo } from '../grid/history.js';
import { setNote } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { sel } from '../grid/selection-state.js';
import { cur, getCell } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { closeModal, openModal } from '../shell/controls.js';
import { endEdit } from './format-target.js';

// Fixed French markup only: the note goes in as the field's value.
function bodyMarkup(hasNote) {
  return '<textarea id="note-text" class="note-text" rows="5" placeholder="Écris ta note…"></textarea>'
    + '<div class="btn-row">'
    + (hasNote ? '<button type="button" class="btn" id="note-del">Supprimer la note</button>' : '')
    + '<button type="button" class="btn" data-act="modal-close">Annuler</button>'
    + '<button type="button" class="btn primary" id="note-save">Enregistrer</button>'
    + '</div>';
}

// An empty text takes the note away.
function saveNote(sheet, r, c, text) {
  closeModal();
  pushUndo();
  setNote(sheet, r, c, text.trim() || null);
  changed();
}

export function editNote() {
  endEdit();
  const sheet = cur();
  const { ar: r, ac: c } = sel;
  const cell = getCell(r, c, sheet);
  const note = (cell && cell.note) || '';
  openModal(t('Note de la cellule {c}', { c: A1(r, c) }), bodyMarkup(!!note));
  const field = document.getElementById('note-text');
  field.value = note;
  document.getElementById('note-save').addEventListener('click', () => saveNote(sheet, r, c, field.value));
  const del = document.getElementById('note-del');
  if (del) del.addEventListener('click', () => saveNote(sheet, r, c, ''));
}

registerActions({ note: editNote });
