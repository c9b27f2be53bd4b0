// The border command: each kind gives every selected cell its own patch of
// side widths; the sides a kind does not name keep what they had.

import { pushUndo } from '../grid/history.js';
import { setStyleRaw } from '../grid/mutations.js';
import { changed } from '../grid/render.js';
import { selRect } from '../grid/selection-state.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { endEdit, forSel } from './format-target.js';

export const BORDER_KINDS = ['none', 'all', 'outline', 'outline2', 'top', 'bottom', 'bottom2', 'left', 'right'];
const THICK = '2';
const NO_BORDER = Object.freeze({ bd: null, bt: null, bb: null, bl: null, br: null });
const ALL_THIN = Object.freeze({ bd: null, bt: 1, bb: 1, bl: 1, br: 1 });

// The patch of cell (r, c) of the selection rectangle g; empty for an inner cell.
export function borderPatch(kind, g, r, c) {
  if (kind === 'none') return NO_BORDER;
  if (kind === 'all') return ALL_THIN;
  const w = kind.endsWith(THICK) ? 2 : 1;
  const base = w === 2 ? kind.slice(0, -1) : kind;
  const edge = (side) => base === 'outline' || base === side;
  const patch = {};
  if (r === g.r1 && edge('top')) patch.bt = w;
  if (r === g.r2 && edge('bottom')) patch.bb = w;
  if (c === g.c1 && edge('left')) patch.bl = w;
  if (c === g.c2 && edge('right')) patch.br = w;
  return patch;
}

export function applyBorder(kind) {
  if (!BORDER_KINDS.includes(kind)) return;
  endEdit();
  pushUndo();
  const sheet = cur();
  const g = selRect();
  forSel((r, c) => {
    const patch = borderPatch(kind, g, r, c);
    if (Object.keys(patch).length) setStyleRaw(sheet, r, c, patch);
  });
  changed();
}

registerActions({ borders: applyBorder });
