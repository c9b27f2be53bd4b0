// Undo and redo as commands: the text being typed is dropped, not committed,
// since undo is about recorded steps. Also the minimal refresh after a
// restored snapshot, until the sheet commands give the full one.

import { wb } from '../engine/open-workbook.js';
import { editing } from './edit-state.js';
import { cancelEdit } from './editing.js';
import { stepBack, stepForward } from './history.js';
import { changed } from './render.js';
import { sel, setSel } from './selection-state.js';
import { ensureVisible } from './selection.js';
import { setSheetChangeRefresh } from './sheet-change.js';
import { applyColWidths } from './table.js';
import { cur, normalizeSheet } from './workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';

export function undo() {
  dropEdit();
  if (!stepBack()) toast('Rien à annuler');
}

export function redo() {
  dropEdit();
  if (!stepForward()) toast('Rien à rétablir');
}

function dropEdit() {
  if (editing) cancelEdit();
}

function rafraichirApresRestauration() {
  wb.sheets.forEach(normalizeSheet);
  const saved = cur().sel;
  if (saved) setSel(saved.ar, saved.ac, saved.er, saved.ec);
  else setSel(sel.ar, sel.ac, sel.er, sel.ec);
  applyColWidths();
  changed();
  ensureVisible(sel.ar, sel.ac);
}

setSheetChangeRefresh(rafraichirApresRestauration);
registerActions({ undo, redo });
