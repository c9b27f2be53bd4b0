// Frozen panes: the four commands of the freeze menu and the check marks
// that menu shows for the active sheet.

import { A1 } from '../engine/values.js';
import { pushUndo } from '../grid/history.js';
import { changed } from '../grid/render.js';
import { sel } from '../grid/selection-state.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { t } from '../i18n/language.js';
import { setFreeze } from './workbook-edits.js';

const CHECK = '✓';
const isExactly = (f, r, c) => f.r === r && f.c === c;

// The texts of the marks #k-frow, #k-fcol and #k-fsel for a freeze setting.
export function freezeMarks(f) {
  const row = isExactly(f, 1, 0);
  const col = isExactly(f, 0, 1);
  const other = (f.r || f.c) && !row && !col;
  return { frow: row ? CHECK : '', fcol: col ? CHECK : '', fsel: other ? CHECK + ' ' + A1(f.r, f.c) : '' };
}

export function refreshViewMenu() {
  const marks = freezeMarks(cur().freeze);
  for (const [id, text] of Object.entries(marks)) document.getElementById('k-' + id).textContent = text;
}

function freezeTo(r, c) {
  pushUndo();
  setFreeze(cur(), r, c);
  changed();
}

function freezeSel() {
  freezeTo(sel.ar, sel.ac);
  if (sel.ar || sel.ac) toast(t('Volets figés : {l} ligne(s) et {c} colonne(s).', { l: sel.ar, c: sel.ac }));
  else toast('Place-toi plus bas ou plus à droite que A1 pour figer des volets.');
}

// The first row or column alone, or nothing when it is already so.
const toggleTo = (r, c) => () => (isExactly(cur().freeze, r, c) ? freezeTo(0, 0) : freezeTo(r, c));

registerActions({
  freezeSel,
  freezeRow: toggleTo(1, 0),
  freezeCol: toggleTo(0, 1),
  unfreeze: () => freezeTo(0, 0),
});
