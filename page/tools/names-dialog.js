// The defined-names dialog: the list of names with "Aller" and "Supprimer",
// and the fields that add a name. Names and references are the user's text
// and are put on screen as text, never as markup.

import { wb } from '../engine/open-workbook.js';
import { quoteSheet } from '../engine/rewrite.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { selRect } from '../grid/selection-state.js';
import { cur } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { closeModal, openModal, toast } from '../shell/controls.js';
import { defineName, deleteName, gotoRef } from './defined-names.js';
import { absRange } from './sheet-names.js';

const BODY = `<div id="names-list" class="names-list"></div>
<hr class="names-sep">
<div class="form-grid">
  <label for="names-new">Nouveau nom</label>
  <input id="names-new" type="text" placeholder="ex. TOTAL_VENTES" spellcheck="false" autocomplete="off">
  <label for="names-ref">Fait référence à</label>
  <input id="names-ref" type="text" spellcheck="false" autocomplete="off">
</div>
<div class="btn-row">
  <button type="button" class="btn" data-act="modal-close">Fermer</button>
  <button type="button" class="btn primary" id="names-add">Ajouter le nom</button>
</div>`;

function element(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text !== undefined) el.textContent = text;
  return el;
}

function rowButton(label, run) {
  const b = element('button', 'btn', t(label));
  b.type = 'button';
  b.addEventListener('click', run);
  return b;
}

function nameRow(name, ref) {
  const row = element('div', 'names-row');
  const shown = element('span', 'names-ref', ref);
  shown.title = ref;
  row.append(
    element('span', 'names-name', name),
    shown,
    rowButton('Aller', () => { closeModal(); gotoRef(ref); }),
    rowButton('Supprimer', () => { deleteName(name); drawList(); }),
  );
  return row;
}

function drawList() {
  const list = document.getElementById('names-list');
  const names = Object.keys(wb.names).sort();
  if (!names.length) {
    list.replaceChildren(element('p', 'muted', t('Aucun nom défini. Un nom remplace une adresse dans les formules : =SOMME(VENTES) au lieu de =SOMME(Ventes!$E$2:$E$9).')));
    return;
  }
  list.replaceChildren(...names.map((n) => nameRow(n, wb.names[n])));
}

function addName() {
  const field = document.getElementById('names-new');
  const refusal = defineName(field.value, document.getElementById('names-ref').value);
  if (refusal) {
    toast(refusal);
    return;
  }
  toast('Nom ajouté.');
  field.value = '';
  drawList();
}

function enterAdds(e) {
  if (e.key !== 'Enter') return;
  e.preventDefault();
  addName();
}

export function openNames() {
  if (editing) commitEdit(0, 0, { focus: false });
  openModal('Gestionnaire de noms', BODY);
  document.getElementById('names-ref').value = quoteSheet(cur().name) + '!' + absRange(selRect());
  drawList();
  document.getElementById('names-add').addEventListener('click', addName);
  document.getElementById('names-new').addEventListener('keydown', enterAdds);
}
