// A new empty workbook in place of the open one, as one undoable step.

import { wb } from '../engine/open-workbook.js';
import { editing } from '../grid/edit-state.js';
import { cancelEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { setSel } from '../grid/selection-state.js';
import { afterSheetChange } from '../grid/sheet-change.js';
import { registerActions, doAct } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { confirmReplace } from './replace-guard.js';
import { replaceWithEmptyWorkbook } from './workbook-edits.js';

// The file commands forget the workbook's file here; they register.
const ON_NEW = [];

export function onNewWorkbook(f) {
  ON_NEW.push(f);
}

function newWorkbook() {
  pushUndo();
  replaceWithEmptyWorkbook();
  for (const f of ON_NEW) f();
  document.getElementById('wb-title').value = wb.title;
  setSel(0, 0);
  afterSheetChange(false);
  toast('Nouveau classeur vide.', { label: 'Annuler¦défaire', fn: () => doAct('undo') });
}

// The typed text is dropped before anything is asked: the question is about
// the workbook, not about the cell being edited.
function askNew() {
  if (editing) cancelEdit();
  confirmReplace(newWorkbook);
}

registerActions({ new: askNew });
