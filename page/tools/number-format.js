// The number-format buttons: percent, thousands, and one decimal more or
// fewer counted from what the active cell shows now.

import { cellValue } from '../engine/evaluator.js';
import { DECIMALES_PAR_DEFAUT, fmtGeneral } from '../engine/formats.js';
import { wb } from '../engine/open-workbook.js';
import { clamp } from '../engine/values.js';
import { sel } from '../grid/selection-state.js';
import { registerActions } from '../shell/actions.js';
import { applyStyle, styleFromActive } from './format-target.js';

export const DEC_MAX = 10;
const GENERAL_DECIMALS = /[.,](.*)$/;

// The decimals a cell of style s holding v shows: its own count, its
// format's, or those of the General display of a number.
export function defaultDec(s, v) {
  if (s.dec != null) return s.dec;
  if (Object.hasOwn(DECIMALES_PAR_DEFAUT, s.fmt)) return DECIMALES_PAR_DEFAUT[s.fmt];
  if (typeof v !== 'number') return 0;
  const m = GENERAL_DECIMALS.exec(fmtGeneral(v));
  return m ? m[1].length : 0;
}

export function changeDec(d) {
  styleFromActive((s) => {
    const v = cellValue(wb.active, sel.ar, sel.ac);
    return { dec: clamp(defaultDec(s, v) + d, 0, DEC_MAX) };
  });
}

registerActions({
  pct: () => applyStyle({ fmt: 'percent', dec: null }),
  thousands: () => applyStyle({ fmt: 'number', dec: 0 }),
  'dec+': () => changeDec(1),
  'dec-': () => changeDec(-1),
});
