// The view commands of the ribbon: formula display, full recalculation, the
// gridline box of the active sheet and the zoom choice.

import { astCache, cellValue } from '../engine/evaluator.js';
import { wb } from '../engine/open-workbook.js';
import { isFormulaText } from '../engine/values.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { changed, render, setShowFormulas, showFormulas } from '../grid/render.js';
import { focusGrid } from '../grid/table.js';
import { cur } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { setZoom, toast } from '../shell/controls.js';
import { setNoGrid } from './workbook-edits.js';

// Charts redraw themselves on a full recalculation; the charts register.
const ON_RECALC = [];

export function onRecalc(f) {
  ON_RECALC.push(f);
}

export function toggleShowFormulas() {
  setShowFormulas(!showFormulas);
  render();
  toast(showFormulas ? 'Les formules sont affichées dans les cellules.' : 'Les résultats sont affichés dans les cellules.');
}

export function recalcMessage(formulas, sheets, ms) {
  const f = formulas > 1 ? t('{n} formules recalculées', { n: formulas }) : t('{n} formule recalculée', { n: formulas });
  const s = sheets > 1 ? t('sur {n} feuilles', { n: sheets }) : t('sur {n} feuille', { n: sheets });
  return t('Recalcul terminé : {f} {s} ({ms} ms).', { f, s, ms: Math.max(1, Math.round(ms)) });
}

function evaluateAll() {
  let n = 0;
  wb.sheets.forEach((sheet, si) => {
    for (const [k, cell] of Object.entries(sheet.cells)) {
      if (!isFormulaText(cell.v)) continue;
      const comma = k.indexOf(',');
      cellValue(si, +k.slice(0, comma), +k.slice(comma + 1));
      n++;
    }
  });
  return n;
}

export function recalc() {
  if (editing) commitEdit(0, 0);
  const start = performance.now();
  astCache.clear();
  for (const f of ON_RECALC) f();
  render();
  const n = evaluateAll();
  toast(recalcMessage(n, wb.sheets.length, performance.now() - start));
}

function gridlinesChanged(e) {
  pushUndo();
  setNoGrid(cur(), !e.target.checked);
  changed();
  focusGrid();
}

export function installViewControls() {
  document.getElementById('chk-grid').addEventListener('change', gridlinesChanged);
  document.getElementById('zoom').addEventListener('change', (e) => { setZoom(e.target.value); focusGrid(); });
}

registerActions({ showFormulas: toggleShowFormulas, recalc });
