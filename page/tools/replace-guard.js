// The question asked before a command replaces the whole workbook while it
// holds changes that are not in its file: save first, go on without saving,
// or stop with nothing changed.

import { fileState } from '../grid/storage.js';
import { closeModal, openModal } from '../shell/controls.js';

// Saves the workbook to its file and tells whether it was saved; the file
// commands give the real one. Until then nothing can be saved, so choosing
// to save stops the replacement.
let saveWorkbook = async () => false;

export function setWorkbookSaver(save) {
  saveWorkbook = save;
}

const BODY = '<p>Ce classeur contient des modifications qui ne sont pas enregistrées dans son fichier.</p>'
  + '<div class="btn-row">'
  + '<button type="button" class="btn" data-act="modal-close">Annuler</button>'
  + '<button type="button" class="btn" data-choice="discard">Ne pas enregistrer</button>'
  + '<button type="button" class="btn primary" data-choice="save">Enregistrer</button>'
  + '</div>';

async function choose(choice, proceed) {
  closeModal();
  if (choice === 'discard' || await saveWorkbook()) proceed();
}

export function confirmReplace(proceed) {
  if (!fileState().dirty) {
    proceed();
    return;
  }
  openModal('Enregistrer les modifications ?', BODY);
  const body = document.getElementById('modal-body');
  for (const b of body.querySelectorAll('[data-choice]')) b.addEventListener('click', () => choose(b.dataset.choice, proceed));
  body.querySelector('[data-choice="save"]').focus();
}
