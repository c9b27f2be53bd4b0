// The sheet and name commands by action name, as menus and buttons carry
// them (data-act, with the sheet index in data-i), and the wiring of the
// tab strip, the name box and the title field.

import { t } from '../i18n/language.js';
import { closeMenus } from '../shell/controls.js';
import { installNameBox } from './name-box.js';
import { openNames } from './names-dialog.js';
import { addSheet, deleteSheet, dupSheet, moveSheet } from './sheets.js';
import { beginRename, installTabs } from './tabs.js';
import { installTitle } from './title.js';

const index = (el) => Number(el.dataset.i);

// Deleting takes two clicks: the first turns the entry into the confirmation
// and keeps the menu open, the second deletes.
function askDelete(el) {
  el.querySelector('span').textContent = t('Confirmer : supprimer définitivement');
  el.dataset.act = 'sheetDel';
  el.dataset.keep = '';
}

function confirmDelete(el) {
  delete el.dataset.keep;
  deleteSheet(index(el));
}

export const SHEET_ACTIONS = {
  addSheet: () => addSheet(),
  names: () => openNames(),
  sheetRename: (el) => beginRename(index(el)),
  sheetDup: (el) => dupSheet(index(el)),
  sheetLeft: (el) => moveSheet(index(el), -1),
  sheetRight: (el) => moveSheet(index(el), 1),
  sheetDelAsk: askDelete,
  sheetDel: confirmDelete,
};

// The tab menu's entries run here; an entry without the keep mark closes the
// menu. The click goes no further: the first click of a deletion renames its
// entry, which no other handler may then read as the confirmation.
function menuClick(e) {
  const el = e.target.closest('[data-act]');
  if (!el || !Object.hasOwn(SHEET_ACTIONS, el.dataset.act)) return;
  e.stopPropagation();
  SHEET_ACTIONS[el.dataset.act](el);
  if (!('keep' in el.dataset)) closeMenus();
}

export function installSheets() {
  installTabs();
  installNameBox();
  installTitle();
  const add = document.getElementById('add-sheet');
  add.addEventListener('mousedown', (e) => e.preventDefault());
  add.addEventListener('click', () => addSheet());
  const menu = document.getElementById('ctx');
  menu.addEventListener('mousedown', (e) => { if (e.target.closest('[data-act]')) e.preventDefault(); });
  menu.addEventListener('click', menuClick);
}
