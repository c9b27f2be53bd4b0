// The merge commands: the selection merged whole or row by row, the values
// under a new merge emptied (only the top-left one is kept), and the merges
// touching the selection taken away.

import { parseRange } from '../engine/addresses.js';
import { rangeStr, rectsOverlap } from '../engine/values.js';
import { pushUndo } from '../grid/history.js';
import { setRaw, setSheetMember, setStyleRaw } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { isSingle, selRect, setSel } from '../grid/selection-state.js';
import { cur, getCell } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { endEdit } from './format-target.js';

export const MERGE_MODES = ['center', 'plain', 'across'];

// The rectangles a mode merges in the selection g; one-cell groups are left out.
export function mergeGroups(mode, g) {
  const groups = [];
  if (mode === 'across') {
    for (let r = g.r1; r <= g.r2; r++) groups.push({ r1: r, c1: g.c1, r2: r, c2: g.c2 });
  } else {
    groups.push({ ...g });
  }
  return groups.filter((grp) => !isSingle(grp));
}

// The merge texts that do not touch g; a text that does not read touches nothing.
function mergesApartFrom(merges, g) {
  return merges.filter((text) => {
    const m = parseRange(text);
    return !m || !rectsOverlap(m, g);
  });
}

// Empties every cell of the group but its top-left one; the count of values lost.
function emptyCovered(sheet, grp) {
  let lost = 0;
  for (let r = grp.r1; r <= grp.r2; r++) {
    for (let c = grp.c1; c <= grp.c2; c++) {
      if (r === grp.r1 && c === grp.c1) continue;
      const cell = getCell(r, c, sheet);
      if (!cell || cell.v === '') continue;
      setRaw(r, c, '', sheet);
      lost++;
    }
  }
  return lost;
}

function lossMessage(n) {
  return n > 1
    ? t('Cellules fusionnées. Seule la valeur en haut à gauche est gardée ({n} valeurs effacées). Ctrl+Z pour annuler.', { n })
    : t('Cellules fusionnées. Seule la valeur en haut à gauche est gardée ({n} valeur effacée). Ctrl+Z pour annuler.', { n });
}

export function mergeCells(mode) {
  if (!MERGE_MODES.includes(mode)) return;
  endEdit();
  const g = selRect();
  if (isSingle(g)) {
    toast('Sélectionne plusieurs cellules à fusionner.');
    return;
  }
  pushUndo();
  const sheet = cur();
  let merges = sheet.merges;
  let lost = 0;
  for (const grp of mergeGroups(mode, g)) {
    merges = mergesApartFrom(merges, grp);
    lost += emptyCovered(sheet, grp);
    merges = [...merges, rangeStr(grp)];
    if (mode === 'center') setStyleRaw(sheet, grp.r1, grp.c1, { al: 'c' });
  }
  setSheetMember(sheet, 'merges', merges);
  setSel(g.r1, g.c1, g.r2, g.c2);
  changed();
  if (lost) toast(lossMessage(lost));
}

// Contents emptied by the merge are not brought back.
export function unmerge() {
  endEdit();
  const sheet = cur();
  const kept = mergesApartFrom(sheet.merges, selRect());
  if (kept.length === sheet.merges.length) {
    toast('Aucune cellule fusionnée dans la sélection.');
    return;
  }
  pushUndo();
  setSheetMember(sheet, 'merges', kept);
  changed();
}

registerActions({ merge: mergeCells, unmerge });
