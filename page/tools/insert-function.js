// The insert-function dialog: the library searched by French and English
// names and descriptions (case and accents folded), grouped by category;
// picking a function starts a formula with it in the active cell.

import { fnNom, fnSig } from '../engine/formula-locale.js';
import { FLIST } from '../engine/functions/catalogue.js';
import { norm } from '../engine/values.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit, startEdit } from '../grid/editing.js';
import { LANG } from '../i18n/lang.js';
import { t, tq } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { closeModal, openModal } from '../shell/controls.js';

const fold = (s) => norm(String(s).trim());

// The functions to list for a query and an optional category, in library order.
export function fxMatches(query, cat) {
  const q = fold(query);
  if (!q) return cat ? FLIST.filter((f) => f.cat === cat) : FLIST.slice();
  return FLIST.filter((f) => fold([f.fr, f.en, f.desc, tq(f.desc)].join(' ')).includes(q));
}

// The description and, when the names differ, the function's other name.
export function fxDescription(f) {
  const desc = tq(f.desc);
  if (f.en === f.fr) return desc;
  return LANG === 'fr' ? desc + ' · anglais : ' + f.en : desc + ' · ' + t('français') + ': ' + f.fr;
}

function pick(f) {
  closeModal();
  startEdit('=' + fnNom(f) + '(', 'edit');
}

function fxRow(f) {
  const row = document.createElement('button');
  row.type = 'button';
  row.className = 'fx-row';
  const sig = document.createElement('span');
  sig.className = 'fx-sig';
  sig.textContent = fnSig(f);
  const desc = document.createElement('span');
  desc.className = 'fx-desc';
  desc.textContent = fxDescription(f);
  row.append(sig, desc);
  row.addEventListener('click', () => pick(f));
  return row;
}

function fxHeading(cat) {
  const h = document.createElement('div');
  h.className = 'fx-cat';
  h.textContent = t(cat);
  return h;
}

function drawList(list, found) {
  if (!found.length) {
    const none = document.createElement('p');
    none.className = 'muted';
    none.textContent = t('Aucune fonction ne correspond à cette recherche.');
    list.replaceChildren(none);
    return;
  }
  const items = [];
  for (const cat of new Set(found.map((f) => f.cat))) {
    items.push(fxHeading(cat), ...found.filter((f) => f.cat === cat).map(fxRow));
  }
  list.replaceChildren(...items);
}

const BODY = '<input type="text" class="fx-q" placeholder="Rechercher : somme, date, recherche, texte…" aria-label="Rechercher une fonction" autocomplete="off" spellcheck="false">'
  + '<p class="muted fx-count"></p><div class="fx-list" translate="no"></div>';

export function openFx(cat) {
  if (editing) commitEdit(0, 0, { focus: false });
  openModal(cat ? t('Fonctions : {c}', { c: t(cat) }) : 'Insérer une fonction', BODY);
  const body = document.getElementById('modal-body');
  const query = body.querySelector('.fx-q');
  const list = body.querySelector('.fx-list');
  body.querySelector('.fx-count').textContent = t('{n} fonctions. Les noms français et anglais sont acceptés ; sépare les arguments par « ; ».', { n: FLIST.length });
  const redraw = () => drawList(list, fxMatches(query.value, cat));
  query.addEventListener('input', redraw);
  query.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    const first = fxMatches(query.value, cat)[0];
    if (first) pick(first);
  });
  redraw();
}

registerActions({ fx: () => openFx(), fxcat: (cat) => openFx(cat) });
