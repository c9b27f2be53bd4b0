// The sheet and name commands by action name, as menus and buttons carry
// them (data-act, with the sheet index in data-i), and the wiring of the
// tab strip, the name box and the title field.

import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { installNameBox } from './name-box.js';
import { openNames } from './names-dialog.js';
import { addSheet, deleteSheet, dupSheet, moveSheet } from './sheets.js';
import { beginRename, installTabs } from './tabs.js';
import { installTitle } from './title.js';

const index = (el) => Number(el.dataset.i);

// Deleting takes two clicks: the first turns the entry into the confirmation
// and keeps the menu open, the second deletes.
function askDelete(v, el) {
  el.querySelector('span').textContent = t('Confirmer : supprimer définitivement');
  el.dataset.act = 'sheetDel';
  el.dataset.keep = '';
}

function confirmDelete(v, el) {
  delete el.dataset.keep;
  deleteSheet(index(el));
}

export const SHEET_ACTIONS = {
  addSheet: () => addSheet(),
  names: () => openNames(),
  sheetRename: (v, el) => beginRename(index(el)),
  sheetDup: (v, el) => dupSheet(index(el)),
  sheetLeft: (v, el) => moveSheet(index(el), -1),
  sheetRight: (v, el) => moveSheet(index(el), 1),
  sheetDelAsk: askDelete,
  sheetDel: confirmDelete,
};

registerActions(SHEET_ACTIONS);

export function installSheets() {
  installTabs();
  installNameBox();
  installTitle();
  // Pressing the button leaves the keyboard focus on the grid or the editor.
  document.getElementById('add-sheet').addEventListener('mousedown', (e) => e.preventDefault());
}
