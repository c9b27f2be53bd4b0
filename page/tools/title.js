// The workbook title field: committed on change, never left blank, and
// Enter hands the keyboard back to the grid.

import { wb } from '../engine/open-workbook.js';
import { scheduleSave } from '../grid/storage.js';
import { focusGrid } from '../grid/table.js';
import { t } from '../i18n/language.js';
import { markDirty, updateFileState } from './file-state.js';
import { setWorkbookTitle } from './sheet-edits.js';

function commitTitle(field) {
  const title = field.value.trim() || t('Classeur sans titre');
  field.value = title;
  if (title === wb.title) return;
  setWorkbookTitle(title);
  markDirty();
  // The window title shows the workbook title while there is no file.
  updateFileState();
  scheduleSave();
}

export function installTitle() {
  const field = document.getElementById('wb-title');
  field.addEventListener('change', () => commitTitle(field));
  field.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' && e.key !== 'Escape') return;
    e.preventDefault();
    e.stopPropagation();
    if (e.key === 'Escape') field.value = wb.title;
    focusGrid();
  });
}
