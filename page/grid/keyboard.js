// The grid's keyboard map: one handler on the document that sees every key
// after the elements' own handlers. "Ctrl" is Ctrl or Cmd, so the same map
// serves Windows, Linux and macOS.

import { editing } from './edit-state.js';
import { startEdit } from './editing.js';
import { sel } from './selection-state.js';
import { ARROWS, goToCell, gridKeyEvent, jumpSel, moveActive, selectAll } from './selection.js';
import { redo, undo } from './undo.js';
import { doAct } from '../shell/actions.js';
import { closeMenus, modalOuvert, openMenuEl } from '../shell/controls.js';

const PAGE_ROWS = 20;

// Ctrl shortcuts by lower-case key. `keep` leaves the browser's default
// running, for keys whose browser event follows (the clipboard's).
const CTRL_KEYS = {
  z: { run: (e) => (e.shiftKey ? redo() : undo()) },
  y: { run: () => redo() },
  a: { run: () => selectAll() },
  home: { run: () => goToCell(0, 0) },
  b: { run: () => doAct('bold') },
  g: { run: () => doAct('bold') },
  i: { run: () => doAct('italic') },
  u: { run: () => doAct('underline') },
  "'": { run: () => doAct('showFormulas') },
  '`': { run: () => doAct('showFormulas') },
};

// Escape on the grid: each feature that holds something pending (the copy
// box, the armed format painter) lets it go.
const ESCAPES = [];

export function onGridEscape(f) {
  ESCAPES.push(f);
}

// Ctrl shortcuts that a later feature owns, by lower-case key as above;
// `anywhere` runs it also while another text field has the focus.
export function registerCtrlKeys(table) {
  for (const [key, entry] of Object.entries(table)) {
    if (CTRL_KEYS[key]) throw new Error(`Ctrl+${key} is taken`);
    CTRL_KEYS[key] = entry;
  }
}

// Alt keys that a later feature owns, by lower-case key: `when(e)` says
// whether it takes the key, otherwise the key goes on to the rest of the map.
const ALT_KEYS = {};

export function registerAltKeys(table) {
  for (const [key, entry] of Object.entries(table)) {
    if (ALT_KEYS[key]) throw new Error(`Alt+${key} is taken`);
    ALT_KEYS[key] = entry;
  }
}

// Keys without Ctrl, once the grid has the focus. `keep` as above.
const PLAIN_KEYS = {
  escape: { keep: true, run: () => { for (const f of ESCAPES) f(); } },
  enter: { run: (e) => moveActive(e.shiftKey ? -1 : 1, 0, false) },
  tab: { run: (e) => moveActive(0, e.shiftKey ? -1 : 1, false) },
  home: { run: () => goToCell(sel.ar, 0) },
  pagedown: { run: (e) => moveActive(PAGE_ROWS, 0, e.shiftKey) },
  pageup: { run: (e) => moveActive(-PAGE_ROWS, 0, e.shiftKey) },
  f2: { run: () => startEdit(undefined, 'edit') },
  delete: { run: () => doAct('clearContent') },
  backspace: { run: () => doAct('clearContent') },
};

// Alt+= and Alt++: the automatic sum. Also by the key's place, since Option
// with = types another character on macOS.
const isAutoSumKey = (e) => e.altKey && (e.key === '=' || e.key === '+' || e.code === 'Equal' || e.code === 'NumpadAdd');

const hasCtrl = (e) => e.ctrlKey || e.metaKey;

function runKey(entry, e) {
  if (!entry.keep) e.preventDefault();
  entry.run(e);
}

// Keys typed into the editor or the formula field belong to editing.
function fromEditor(e) {
  const t = e.target;
  return !!t && (t.id === 'editor' || t.id === 'fx');
}

function gridKey(e) {
  const key = e.key.toLowerCase();
  // The dialog's own handler has already taken Escape.
  if (modalOuvert()) return;
  if (key === 'escape' && openMenuEl) { closeMenus(); return; }
  // Recalculating also from an edit, which the command commits first.
  if (key === 'f9') { e.preventDefault(); doAct('recalc'); return; }
  if (editing || fromEditor(e)) return;
  const ctrlEntry = hasCtrl(e) ? CTRL_KEYS[key] : null;
  if (ctrlEntry && ctrlEntry.anywhere) { runKey(ctrlEntry, e); return; }
  if (!gridKeyEvent(e)) return;
  const altEntry = e.altKey && !hasCtrl(e) ? ALT_KEYS[key] : null;
  if (altEntry && altEntry.when(e)) { runKey(altEntry, e); return; }
  const arrow = ARROWS[key];
  if (arrow) {
    e.preventDefault();
    if (hasCtrl(e)) jumpSel(arrow[0], arrow[1], e.shiftKey);
    else moveActive(arrow[0], arrow[1], e.shiftKey);
    return;
  }
  if (hasCtrl(e)) {
    if (CTRL_KEYS[key]) runKey(CTRL_KEYS[key], e);
    return;
  }
  if (isAutoSumKey(e)) { e.preventDefault(); doAct('autosum'); return; }
  if (PLAIN_KEYS[key]) { runKey(PLAIN_KEYS[key], e); return; }
  if (e.key.length === 1 && !e.altKey) {
    e.preventDefault();
    startEdit(e.key, 'enter');
  }
}

export function installKeyboard() {
  document.addEventListener('keydown', gridKey);
}
