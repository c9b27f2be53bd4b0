// Click routing of the whole page: a button naming a menu opens or closes
// it, an element naming an action runs it through the dispatcher and closes
// the menu it sits in (unless it carries the keep mark). Presses on the
// page's buttons leave the keyboard focus where it was, and the open menu
// answers the arrow keys.

import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { focusGrid } from '../grid/table.js';
import { doAct } from '../shell/actions.js';
import { closeMenus, openMenu, openMenuEl } from '../shell/controls.js';
import { refreshViewMenu } from './freeze.js';
import { isShortcut } from './ribbon.js';

const MENU_GAP = 4;
// Where a press on a button must not take the focus from the grid or the editor.
const FOCUS_KEEPING = '.ribbon-wrap button, .menu button, .file-acts button, .file-acts a';

function toggleMenu(button, byKeyboard) {
  const menu = document.getElementById(button.dataset.menu);
  if (openMenuEl === menu) {
    closeMenus();
    return;
  }
  if (editing) commitEdit(0, 0, { focus: false });
  refreshViewMenu();
  const box = button.getBoundingClientRect();
  openMenu(menu, box.left, box.bottom + MENU_GAP);
  if (byKeyboard) focusEntry(menu, 0);
}

function routeClick(e) {
  if (!e.target.closest) return;
  const menuButton = e.target.closest('[data-menu]');
  if (menuButton) {
    toggleMenu(menuButton, e.detail === 0);
    return;
  }
  const el = e.target.closest('[data-act]');
  if (!el) return;
  const menu = el.closest('.menu');
  doAct(el.dataset.act, el);
  if (menu && el.dataset.keep === undefined) closeMenus();
}

function keepFocus(e) {
  if (e.target.closest && e.target.closest(FOCUS_KEEPING)) e.preventDefault();
}

const entries = (menu) => [...menu.querySelectorAll('button:not([hidden])')];

function focusEntry(menu, i) {
  const list = entries(menu);
  if (list.length) list[(i + list.length) % list.length].focus();
}

function menuKey(e) {
  const menu = e.currentTarget;
  const i = entries(menu).indexOf(document.activeElement);
  const next = { ArrowDown: i + 1, ArrowUp: i < 0 ? -1 : i - 1, Home: 0, End: -1 }[e.key];
  if (e.key === 'Escape') {
    e.preventDefault();
    closeMenus();
    focusGrid();
  } else if (next !== undefined) {
    e.preventDefault();
    focusEntry(menu, next);
  }
  // The grid's map must not act behind the menu.
  if (!isShortcut(e)) e.stopPropagation();
}

export function installMenus() {
  document.addEventListener('click', routeClick);
  document.addEventListener('mousedown', keepFocus);
  for (const menu of document.querySelectorAll('.menu')) menu.addEventListener('keydown', menuKey);
}
