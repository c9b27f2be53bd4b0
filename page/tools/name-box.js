// The name box: Enter goes to a defined name, defines a new name for the
// selection, or goes to a typed address; Escape gives the box back its text.

import { wb } from '../engine/open-workbook.js';
import { quoteSheet } from '../engine/rewrite.js';
import { rangeStr } from '../engine/values.js';
import { updateBars } from '../grid/render.js';
import { selRect } from '../grid/selection-state.js';
import { focusGrid } from '../grid/table.js';
import { cur } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { toast } from '../shell/controls.js';
import { defineName, gotoRef, showArea } from './defined-names.js';
import { absRange, findSheet, looksLikeName, readArea, splitSheetRef } from './sheet-names.js';
import { switchSheet } from './sheets.js';

function leaveBox() {
  focusGrid();
  updateBars();
}

function defineForSelection(text) {
  const g = selRect();
  const refusal = defineName(text, quoteSheet(cur().name) + '!' + absRange(g));
  if (refusal) {
    toast(refusal);
    return;
  }
  toast(t('Nom {n} défini pour {p}. Utilise-le dans tes formules.', { n: text.toUpperCase(), p: rangeStr(g) }));
  leaveBox();
}

function goToAddress(text) {
  const p = splitSheetRef(text);
  if (p.sheet !== null) {
    const i = findSheet(p.sheet);
    if (i < 0) {
      toast(t('Feuille introuvable : {n}', { n: p.sheetText }));
      return;
    }
    switchSheet(i);
  }
  const g = readArea(p.address);
  if (!g) {
    toast('Adresse invalide. Exemple : B5 ou A1:C10');
    return;
  }
  showArea(g);
  updateBars();
}

export function nameBoxEnter(raw) {
  const text = raw.trim();
  const name = text.toUpperCase();
  if (Object.hasOwn(wb.names, name)) {
    leaveBox();
    gotoRef(wb.names[name]);
  } else if (looksLikeName(text)) {
    defineForSelection(text);
  } else {
    goToAddress(text);
  }
}

// The box's keys never reach the grid.
function boxKey(e) {
  if (e.key !== 'Enter' && e.key !== 'Escape') return;
  e.preventDefault();
  e.stopPropagation();
  if (e.key === 'Escape') leaveBox();
  else nameBoxEnter(e.target.value);
}

export function installNameBox() {
  const box = document.getElementById('namebox');
  box.addEventListener('focus', () => box.select());
  box.addEventListener('keydown', boxKey);
  // Left without Enter, the box shows the selection again.
  box.addEventListener('blur', () => updateBars());
}
