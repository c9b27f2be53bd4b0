// Undo and redo as commands: the text being typed is dropped, not committed,
// since undo is about recorded steps.

import { editing } from './edit-state.js';
import { cancelEdit } from './editing.js';
import { stepBack, stepForward } from './history.js';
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

registerActions({ undo, redo });
