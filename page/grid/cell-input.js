// Typed input: formulas stored in their canonical form, and the display
// format a typed date, time, percentage, amount or date formula earns by
// itself, written through the cell mutators.

import { FR2EN } from '../engine/functions/catalogue.js';
import { parseDate, parseNum } from '../engine/literals.js';
import { normalizeFormula } from '../engine/rewrite.js';
import { isCall, scan } from '../engine/tokens.js';
import { K, isFormulaText, isTextFormatted } from '../engine/values.js';
import { setRaw, setStyleRaw } from './mutations.js';
import { cur } from './workbook.js';
// The French names of the functions below come with their families.
import '../engine/functions/index.js';

// The format a formula earns when it starts with a call to one of these
// functions (by English key), which give a date, a date and time, or a time.
const FORMAT_DU_PREMIER_APPEL = {
  TODAY: 'date', DATE: 'date', EDATE: 'date', EOMONTH: 'date',
  NOW: 'datetime',
  TIME: 'time',
};
const RE_HEURE_TAPEE = /^\d{1,2}:\d{2}(?::\d{2})?$/;
const RE_DECIMALES_TAPEES = /[.,](\d+)\s*(?:%\s*)?$/;

export function decimalsIn(v) {
  const m = RE_DECIMALES_TAPEES.exec(v);
  return m ? m[1].length : 0;
}

// The display format that typed text earns, or null. The text of a formula
// is taken as stored (normalised).
export function formatAuto(v) {
  if (isFormulaText(v)) {
    const toks = scan(v);
    const fmt = isCall(toks, 1) ? FORMAT_DU_PREMIER_APPEL[FR2EN[toks[1].v] || toks[1].v] : undefined;
    return fmt ? { fmt } : null;
  }
  if (v === '') return null;
  if (parseDate(v) !== null) return { fmt: 'date' };
  if (/%\s*$/.test(v) && parseNum(v) !== null) return { fmt: 'percent', dec: decimalsIn(v) };
  if (RE_HEURE_TAPEE.test(v.trim())) return { fmt: 'time' };
  if (v.includes('$') && parseNum(v) !== null) return { fmt: 'currency' };
  return null;
}

// The form in which typed text is stored in a cell: formulas normalised,
// anything else, and anything typed into a cell formatted as text, exactly as
// typed.
export function texteStocke(v, cell) {
  return isFormulaText(v) && !isTextFormatted(cell) ? normalizeFormula(v) : v;
}

// An automatic format never replaces a format the cell already has.
export function applyInput(r, c, v, sheet = cur()) {
  const cell = sheet.cells[K(r, c)];
  const texte = texteStocke(v, cell);
  if (!(cell && cell.s && cell.s.fmt)) {
    const auto = formatAuto(texte);
    if (auto) setStyleRaw(sheet, r, c, auto);
  }
  setRaw(r, c, texte, sheet);
}
