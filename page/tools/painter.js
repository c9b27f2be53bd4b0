// The format painter: armed with a copy of the active cell's style, it gives
// that whole style to the cells of the next click or drag, once.

import { pushUndo } from '../grid/history.js';
import { onGridEscape } from '../grid/keyboard.js';
import { onCellsReleased } from '../grid/mouse.js';
import { setStyleRaw } from '../grid/mutations.js';
import { addRenderLayer, changed, updateBars } from '../grid/render.js';
import { cur, getCell } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { activeStyle, copyStyle, endEdit, forSel, restylePatch } from './format-target.js';

// The style waiting to be applied, or null.
export let painter = null;

function disarm() {
  painter = null;
  updateBars();
}

export function togglePainter() {
  if (painter) {
    disarm();
    return;
  }
  endEdit();
  painter = copyStyle(activeStyle());
  updateBars();
  toast('Clique ou glisse sur les cellules à mettre en forme (Échap pour annuler).');
}

export function applyPainter() {
  if (!painter) return;
  const style = painter;
  disarm();
  pushUndo();
  const sheet = cur();
  forSel((r, c) => {
    const cell = getCell(r, c, sheet);
    setStyleRaw(sheet, r, c, restylePatch(cell && cell.s, style));
  });
  changed();
}

addRenderLayer({ controls: () => document.getElementById('b-painter').classList.toggle('on', !!painter) });
onCellsReleased(applyPainter);
onGridEscape(() => { if (painter) disarm(); });
registerActions({ painter: togglePainter });
