// What the tab strip answers: a click switches, a double-click renames in
// place, a right-click opens the tab menu without switching.

import { wb } from '../engine/open-workbook.js';
import { focusGrid } from '../grid/table.js';
import { t } from '../i18n/language.js';
import { showCtx } from '../shell/controls.js';
import { renameSheet, switchSheet } from './sheets.js';
import { renderTabs, tabElement } from './tab-strip.js';

// The tab menu's entries for sheet i, each naming its action.
function tabMenu(i) {
  return [
    { label: 'Renommer', act: 'sheetRename', i },
    { label: 'Dupliquer', act: 'sheetDup', i },
    '-',
    { label: 'Déplacer vers la gauche', act: 'sheetLeft', i },
    { label: 'Déplacer vers la droite', act: 'sheetRight', i },
    '-',
    { label: 'Supprimer la feuille', act: 'sheetDelAsk', i, danger: true },
  ];
}

export function beginRename(i) {
  const tab = tabElement(i);
  if (!tab) return;
  const field = document.createElement('input');
  field.type = 'text';
  field.className = 'tab-in';
  field.spellcheck = false;
  field.setAttribute('aria-label', t('Nom de la feuille'));
  field.value = wb.sheets[i].name;
  let done = false;
  const finish = (rename) => {
    if (done) return;
    done = true;
    if (rename) renameSheet(i, field.value);
    renderTabs();
    focusGrid();
  };
  field.addEventListener('keydown', (e) => {
    // Keys typed here are the name's, not the grid's.
    e.stopPropagation();
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      finish(e.key === 'Enter');
    }
  });
  field.addEventListener('blur', () => finish(true));
  tab.replaceWith(field);
  field.focus();
  field.select();
}

function tabIndex(e) {
  const tab = e.target.closest('.tab');
  return tab ? Number(tab.dataset.i) : -1;
}

export function installTabs() {
  const strip = document.getElementById('tabs');
  // Pressing a tab leaves the keyboard focus on the grid or the editor.
  strip.addEventListener('mousedown', (e) => { if (tabIndex(e) >= 0) e.preventDefault(); });
  strip.addEventListener('click', (e) => {
    const i = tabIndex(e);
    if (i >= 0) switchSheet(i);
  });
  strip.addEventListener('dblclick', (e) => {
    const i = tabIndex(e);
    if (i >= 0) beginRename(i);
  });
  strip.addEventListener('contextmenu', (e) => {
    const i = tabIndex(e);
    if (i < 0) return;
    e.preventDefault();
    showCtx(e.clientX, e.clientY, tabMenu(i));
  });
}
