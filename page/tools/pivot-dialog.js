// The pivot dialog: the source block around the selection, the four choices
// preset from its columns, and the build on "Créer".

import { wb } from '../engine/open-workbook.js';
import { rangeStr } from '../engine/values.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { isSingle, selRect } from '../grid/selection-state.js';
import { currentRegion } from '../grid/selection.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { closeModal, openModal, toast } from '../shell/controls.js';
import { buildPivot } from './pivot.js';
import { columnHeads, defaultFields } from './pivot-fields.js';
import { CALCULATIONS } from './pivot-formulas.js';

export const MSG_ONE_ROW = 'Place-toi dans un tableau qui a une ligne d’en-tête et des données.';
const NO_COLUMN = '';

// Fixed French markup; the choices and the source line are filled in as text.
function bodyMarkup() {
  return '<p class="muted" id="pv-src" translate="no"></p>'
    + '<div class="form-grid">'
    + '<label for="pv-rows">Lignes</label><select id="pv-rows" translate="no"></select>'
    + '<label for="pv-cols">Colonnes</label><select id="pv-cols" translate="no"></select>'
    + '<label for="pv-vals">Valeurs</label><select id="pv-vals" translate="no"></select>'
    + '<label for="pv-calc">Calcul</label><select id="pv-calc" translate="no"></select>'
    + '</div>'
    + '<p class="muted">Le tableau est créé dans une nouvelle feuille, avec des formules : il se met à jour quand les données changent.</p>'
    + '<div class="btn-row"><button type="button" class="btn" data-act="modal-close">Annuler</button>'
    + '<button type="button" class="btn primary" id="pv-create">Créer</button></div>';
}

function fillSelect(id, options, chosen) {
  const select = document.getElementById(id);
  for (const [value, text] of options) select.append(new Option(text, value));
  select.value = String(chosen);
}

// The block the pivot reads: the selection, or the region around a single cell.
export function sourceBlock() {
  const g = selRect();
  return isSingle(g) ? currentRegion(g.r1, g.c1) : g;
}

function create(g, si, heads) {
  const read = (id) => document.getElementById(id).value;
  const rc = Number(read('pv-rows'));
  const picked = read('pv-cols');
  const cc = picked === NO_COLUMN || Number(picked) === rc ? null : Number(picked);
  const vc = Number(read('pv-vals'));
  const f = read('pv-calc');
  closeModal();
  buildPivot(g, si, rc, cc, vc, f, heads);
}

export function openPivot() {
  if (editing) commitEdit(0, 0, { focus: false });
  const g = sourceBlock();
  if (g.r1 === g.r2) {
    toast(MSG_ONE_ROW);
    return;
  }
  const si = wb.active;
  const heads = columnHeads(si, g);
  const { rc, vc } = defaultFields(si, g);
  const columns = heads.map((h) => [String(h.c), h.name]);
  openModal('Tableau croisé dynamique', bodyMarkup());
  document.getElementById('pv-src').textContent = t('Source : {s} ({n} lignes de données)', {
    s: wb.sheets[si].name + '!' + rangeStr(g), n: g.r2 - g.r1,
  });
  fillSelect('pv-rows', columns, rc);
  fillSelect('pv-cols', [[NO_COLUMN, t('(aucune)')], ...columns], NO_COLUMN);
  fillSelect('pv-vals', columns, vc);
  fillSelect('pv-calc', Object.entries(CALCULATIONS).map(([k, x]) => [k, t(x.label)]), 'sum');
  document.getElementById('pv-create').addEventListener('click', () => create(g, si, heads));
}

registerActions({ pivot: openPivot });
