// Printing the used area of the active sheet: print-only rules hide the rows
// and columns beyond it, and the grid is printed at its natural size.

import { ROWS } from '../engine/values.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { renderedMerges } from '../grid/merges.js';
import { drawPendingCells } from '../grid/render.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { setZoom, zoomF } from '../shell/controls.js';
import { STANDALONE } from './file-state.js';

const LAYOUT_MS = 60;

// The last row and column printed; A1 at least.
export function usedArea(sheet, merges) {
  let r2 = 0;
  let c2 = 0;
  for (const [k, cell] of Object.entries(sheet.cells)) {
    if (cell.v === '' || cell.v == null) continue;
    const [r, c] = k.split(',').map(Number);
    r2 = Math.max(r2, r);
    c2 = Math.max(c2, c);
  }
  for (const m of merges) {
    r2 = Math.max(r2, m.r2);
    c2 = Math.max(c2, m.c2);
  }
  return { r2, c2 };
}

// The rows after the used area, by their number.
function rowsAfter(r2) {
  return Array.from({ length: ROWS - 1 - r2 }, (_, i) => `#grid tr[data-row="${r2 + 1 + i}"]`).join(', ');
}

// Each row and the column list start with the header, hence the offsets. The
// rows sit in several tables: a row placed past the used area's count in its
// table is past the area too, and the rows of the blocks go by their number.
export function printRules({ r2, c2 }) {
  const after = r2 < ROWS - 1 ? `${rowsAfter(r2)} { display: none !important; }\n` : '';
  return '@media print {\n'
    + '#grid { width: auto !important; }\n'
    + `#grid tbody tr:nth-child(n+${r2 + 2}) { display: none !important; }\n`
    + after
    + `#grid col:nth-child(n+${c2 + 3}) { width: 0 !important; }\n`
    + `#grid tr > :nth-child(n+${c2 + 3}) { display: none !important; }\n`
    + '}';
}

export function printSheet() {
  if (editing) commitEdit(0, 0, { focus: false });
  // Cells off screen may still wait for idle time; the paper shows them all.
  drawPendingCells();
  const style = document.getElementById('print-style');
  style.textContent = printRules(usedArea(cur(), renderedMerges()));
  const zoom = Math.round(zoomF() * 100);
  document.getElementById('grid-inner').style.removeProperty('zoom');
  setTimeout(() => {
    try {
      window.print();
    } finally {
      style.textContent = '';
      setZoom(zoom);
    }
  }, LAYOUT_MS);
}

function printShortcut(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey || e.key.toLowerCase() !== 'p') return;
  e.preventDefault();
  e.stopImmediatePropagation();
  printSheet();
}

export function installPrint() {
  if (STANDALONE) window.addEventListener('keydown', printShortcut, true);
}

registerActions({ print: printSheet });
