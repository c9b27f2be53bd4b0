// Links: the dialog that sets or removes the active cell's link and the text
// it shows, and the opening of a link, which only ever opens web and mail
// addresses whatever a stored or opened workbook holds.

import { isFormula } from '../engine/values.js';
import { applyInput } from '../grid/cell-input.js';
import { pushUndo } from '../grid/history.js';
import { setLinkOpener } from '../grid/mouse.js';
import { setStyleRaw } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { sel } from '../grid/selection-state.js';
import { cur, getCell } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { closeModal, openModal } from '../shell/controls.js';
import { endEdit } from './format-target.js';

const OPENABLE = /^(https?|mailto):/i;
const DEFAULT_SCHEME = 'https://';

// Fixed French markup only: the address and the text go in as field values.
function bodyMarkup(hasLink) {
  return '<div class="form-grid">'
    + '<label for="link-url">Adresse</label><input type="text" id="link-url" placeholder="https://exemple.ca" autocomplete="off" spellcheck="false">'
    + '<label for="link-text">Texte affiché</label><input type="text" id="link-text" autocomplete="off">'
    + '</div>'
    + '<p class="muted">Ctrl+clic sur la cellule ouvre le lien.</p>'
    + '<div class="btn-row">'
    + (hasLink ? '<button type="button" class="btn" id="link-del">Retirer le lien</button>' : '')
    + '<button type="button" class="btn" data-act="modal-close">Annuler</button>'
    + '<button type="button" class="btn primary" id="link-ok">OK</button>'
    + '</div>';
}

// An address without one of the schemes the page opens is taken for a web address.
export function linkAddress(typed) {
  const url = typed.trim();
  return OPENABLE.test(url) ? url : DEFAULT_SCHEME + url;
}

// What the cell holds after the dialog, or null to keep its content: a
// formula stays unless the user typed a text for it; an empty text shows
// the address.
export function linkedContent(cell, text, typed, url) {
  if (isFormula(cell) && !(typed && text)) return null;
  const content = text || url;
  return cell && cell.v === content ? null : content;
}

function setLink(target, url, text, typed) {
  const { sheet, r, c } = target;
  const cell = getCell(r, c, sheet);
  closeModal();
  pushUndo();
  setStyleRaw(sheet, r, c, { link: url });
  const content = linkedContent(cell, text, typed, url);
  if (content !== null) applyInput(r, c, content, sheet);
  changed();
}

function removeLink({ sheet, r, c }) {
  closeModal();
  pushUndo();
  setStyleRaw(sheet, r, c, { link: null });
  changed();
}

function wireDialog(target) {
  const urlField = document.getElementById('link-url');
  const textField = document.getElementById('link-text');
  let typed = false;
  textField.addEventListener('input', () => { typed = true; });
  const ok = () => {
    if (!urlField.value.trim()) {
      urlField.focus();
      return;
    }
    setLink(target, linkAddress(urlField.value), textField.value.trim(), typed);
  };
  document.getElementById('link-ok').addEventListener('click', ok);
  for (const field of [urlField, textField]) {
    field.addEventListener('keydown', (e) => {
      if (e.key !== 'Enter' || e.isComposing) return;
      e.preventDefault();
      ok();
    });
  }
  const del = document.getElementById('link-del');
  if (del) del.addEventListener('click', () => removeLink(target));
}

export function editLink() {
  endEdit();
  const target = { sheet: cur(), r: sel.ar, c: sel.ac };
  const cell = getCell(target.r, target.c, target.sheet);
  const link = (cell && cell.s && cell.s.link) || '';
  openModal('Lien hypertexte', bodyMarkup(!!link));
  document.getElementById('link-url').value = link;
  document.getElementById('link-text').value = cell && !isFormula(cell) ? cell.v : '';
  wireDialog(target);
}

// A new tab with no hold on this page and no referrer.
export function openLink(u) {
  if (typeof u !== 'string' || !OPENABLE.test(u)) return;
  window.open(u, '_blank', 'noopener,noreferrer');
}

setLinkOpener(openLink);
registerActions({ link: editLink });
