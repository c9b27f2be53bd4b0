// The ribbon's tab strip: the tab shown, remembered between visits, and the
// keyboard way in and out of the ribbon (F6, arrows along the tabs).

import { focusGrid } from '../grid/table.js';
import { modalOuvert } from '../shell/controls.js';

const TAB_KEY = 'grivo-tab';

const tabs = () => [...document.querySelectorAll('.rtab')];
const ribbon = () => document.querySelector('.ribbon-wrap');

export function showTab(name) {
  for (const tab of tabs()) {
    const on = tab.dataset.tab === name;
    tab.classList.toggle('on', on);
    tab.setAttribute('aria-selected', String(on));
    // One stop in the tab order for the strip; the arrows move along it.
    tab.tabIndex = on ? 0 : -1;
  }
  for (const panel of document.querySelectorAll('.rpanel')) panel.hidden = panel.dataset.panel !== name;
  try { localStorage.setItem(TAB_KEY, name); } catch { /* the choice then lasts until the page closes */ }
}

export function restoreTab() {
  let name = null;
  try { name = localStorage.getItem(TAB_KEY); } catch { /* storage refused: the first tab stays */ }
  if (name && document.querySelector(`.rpanel[data-panel="${CSS.escape(name)}"]`)) showTab(name);
}

function tabKey(e) {
  const list = tabs();
  const i = list.indexOf(e.target);
  const next = { ArrowRight: i + 1, ArrowLeft: i - 1, Home: 0, End: list.length - 1 }[e.key];
  if (next === undefined) return;
  e.preventDefault();
  const tab = list[(next + list.length) % list.length];
  showTab(tab.dataset.tab);
  tab.focus();
}

// F6 goes from the grid to the ribbon's tab strip and back; an open dialog keeps the focus.
function f6(e) {
  if (e.key !== 'F6' || modalOuvert()) return;
  e.preventDefault();
  if (ribbon().contains(document.activeElement)) focusGrid();
  else document.querySelector('.rtab.on').focus();
}

// Keys typed on a focused control belong to it (Tab, Enter, Space, the
// arrows), not to the grid's map; shortcuts and function keys still reach it.
export function isShortcut(e) {
  return e.ctrlKey || e.metaKey || e.altKey || /^F\d+$/.test(e.key);
}

function keepControlKeys(e) {
  if (e.key === 'Escape') focusGrid();
  else if (!isShortcut(e)) e.stopPropagation();
}

export function installRibbon() {
  for (const tab of tabs()) tab.addEventListener('click', () => showTab(tab.dataset.tab));
  document.querySelector('.rtabs').addEventListener('keydown', tabKey);
  for (const area of [ribbon(), document.querySelector('.file-acts')]) area.addEventListener('keydown', keepControlKeys);
  document.addEventListener('keydown', f6, true);
}
