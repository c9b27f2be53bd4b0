// The grid's context menu: its entries in order, each shown where the request
// came from and when the selection allows it. Every entry names an action
// that the dispatcher runs on the selection left by the mouse press.

import { mergeAt, selIsMerge } from './merges.js';
import { isSingle, sel, selRect } from './selection-state.js';
import { cur, getCell } from './workbook.js';
import { showCtx } from '../shell/controls.js';

const rowsOf = (g) => g.r2 - g.r1 + 1;
const colsOf = (g) => g.c2 - g.c1 + 1;
const active = () => getCell(sel.ar, sel.ac);
const hasNote = () => !!(active() && active().note);
const hasLink = () => !!(active() && active().s && active().s.link);

// One or several: the singular label, or the "{n}" one with the count.
const counted = (one, many, count) => (g) => (count(g) === 1 ? { label: one } : { label: many, n: count(g) });

// `on`: where the request came from ("cells", "rows", "cols"; absent:
// everywhere); `when()`: shown only when true; `label` may be a function of
// the selection rectangle giving { label, n }. `sep` separates groups.
export const GRID_MENU = [
  { label: 'Couper', act: 'cut', k: 'Ctrl+X' },
  { label: 'Copier', act: 'copy', k: 'Ctrl+C' },
  { label: 'Coller', act: 'paste', k: 'Ctrl+V' },
  { label: 'Coller les valeurs', act: 'pasteValues', k: 'Ctrl+Maj+V' },
  { sep: true },
  { label: counted('Insérer une ligne au-dessus', 'Insérer {n} lignes au-dessus', rowsOf), act: 'insRow' },
  { label: counted('Insérer une colonne à gauche', 'Insérer {n} colonnes à gauche', colsOf), act: 'insCol' },
  { label: counted('Supprimer la ligne', 'Supprimer {n} lignes', rowsOf), act: 'delRow' },
  { label: counted('Supprimer la colonne', 'Supprimer {n} colonnes', colsOf), act: 'delCol' },
  { sep: true },
  { label: 'Masquer les lignes', act: 'hideRows', on: 'rows' },
  { label: 'Afficher les lignes masquées', act: 'unhide', on: 'rows' },
  { label: 'Hauteur automatique', act: 'autoRowH', on: 'rows' },
  { sep: true, on: 'rows' },
  { label: 'Masquer les colonnes', act: 'hideCols', on: 'cols' },
  { label: 'Afficher les colonnes masquées', act: 'unhide', on: 'cols' },
  { sep: true, on: 'cols' },
  { label: 'Trier de A à Z', act: 'sortAsc', on: 'cells' },
  { label: 'Trier de Z à A', act: 'sortDesc', on: 'cells' },
  { label: () => ({ label: cur().filter ? 'Retirer le filtre' : 'Filtrer' }), act: 'filter', on: 'cells' },
  { sep: true, on: 'cells' },
  { label: () => ({ label: hasNote() ? 'Modifier la note…' : 'Insérer une note…' }), act: 'note', on: 'cells' },
  { label: 'Supprimer la note', act: 'clearNotes', on: 'cells', when: hasNote },
  { label: () => ({ label: hasLink() ? 'Modifier le lien…' : 'Lien…' }), act: 'link', on: 'cells' },
  { sep: true, on: 'cells' },
  { label: 'Fusionner et centrer', act: 'merge', v: 'center', on: 'cells', when: (g) => !isSingle(g) && !selIsMerge(g) },
  { label: 'Annuler la fusion', act: 'unmerge', on: 'cells', when: () => !!mergeAt(sel.ar, sel.ac) },
  { label: 'Effacer le contenu', act: 'clearContent', k: 'Suppr' },
  { label: 'Effacer la mise en forme', act: 'clearFmt' },
];

function menuPlace(target) {
  if (target.closest('#grid th.rh')) return 'rows';
  if (target.closest('#grid th.ch')) return 'cols';
  return 'cells';
}

// Separators only between entries that are shown.
function tidySeparators(items) {
  const out = [];
  for (const it of items) {
    if (it === '-' && (!out.length || out[out.length - 1] === '-')) continue;
    out.push(it);
  }
  if (out[out.length - 1] === '-') out.pop();
  return out;
}

function menuItem(it, g) {
  if (it.sep) return '-';
  const label = typeof it.label === 'function' ? it.label(g) : { label: it.label };
  return { ...label, act: it.act, v: it.v, k: it.k };
}

export function gridMenuItems(place, g) {
  const shown = GRID_MENU.filter((it) => (!it.on || it.on === place) && (!it.when || it.when(g)));
  return tidySeparators(shown.map((it) => menuItem(it, g)));
}

export function gridContextMenu(e) {
  e.preventDefault();
  showCtx(e.clientX, e.clientY, gridMenuItems(menuPlace(e.target), selRect()));
}
