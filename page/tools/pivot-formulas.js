// The texts a pivot table writes: its label cells, the criterion that matches
// a label exactly as itself, and the conditional-aggregate formulas, in the
// formula form of the interface language.

import { ESCAPE } from '../engine/functions/args.js';
import { SEP_ARG, fnN } from '../engine/formula-locale.js';
import { readLiteral } from '../engine/literals.js';
import { quoteSheet } from '../engine/rewrite.js';
import { colName } from '../engine/values.js';
import { LANG } from '../i18n/lang.js';

export const CALCULATIONS = {
  sum: { label: 'Somme', fn: 'SOMME.SI.ENS', total: 'SOMME' },
  count: { label: 'Nombre¦compte', fn: 'NB.SI.ENS', total: 'NBVAL' },
  avg: { label: 'Moyenne', fn: 'MOYENNE.SI.ENS', total: 'MOYENNE' },
  max: { label: 'Max', fn: 'MAX.SI.ENS', total: 'MAX' },
  min: { label: 'Min', fn: 'MIN.SI.ENS', total: 'MIN' },
};

// The raw text that reads back as the value: a number as its plain decimal
// text, a boolean as its stored word, a text unchanged unless it would be read
// as something else (a number, a date, a time, a boolean, a formula, a text
// behind an apostrophe), then behind an apostrophe.
export function labelCell(v) {
  if (typeof v === 'number') return String(v);
  if (typeof v === 'boolean') return v ? 'VRAI' : 'FAUX';
  return v.startsWith('=') || readLiteral(v) !== v ? "'" + v : v;
}

const LINE_BREAK = /[\n\r]/;
const WILDCARD_OR_ESCAPE = /[~*?]/;
const quoted = (text) => '"' + text.replace(/"/g, '""') + '"';

// A text as an operand the criteria take literally: its first character
// behind the escape marks it as a literal text, and every later wildcard or
// escape character is escaped too. Line breaks split the matching into lines,
// so the mark goes on the first character that is not one.
function literalText(v) {
  let marked = false;
  return Array.from(v, (ch) => {
    if (LINE_BREAK.test(ch)) return ch;
    const escaped = !marked || WILDCARD_OR_ESCAPE.test(ch);
    marked = true;
    return escaped ? ESCAPE + ch : ch;
  }).join('');
}

// A criterion that passes exactly the value: a number by "=" and its exact
// decimal text (so a text that reads as that number does not pass); a text by
// "=" and its literal form, so that comparison signs, wildcards and texts that
// read as numbers or dates stand for themselves; a boolean as itself.
export function exactCriterion(v) {
  if (typeof v === 'number') return quoted('=' + String(v));
  if (typeof v === 'boolean') return LANG === 'fr' ? (v ? 'VRAI' : 'FAUX') : (v ? 'TRUE' : 'FALSE');
  return quoted('=' + literalText(v));
}

// The absolute reference of column c over the data rows of block g (its first
// row is the header) on the sheet named sheetName.
export function dataRef(sheetName, g, c) {
  const col = '$' + colName(c) + '$';
  return quoteSheet(sheetName) + '!' + col + (g.r1 + 2) + ':' + col + (g.r2 + 1);
}

function call(name, args) {
  return fnN(name) + '(' + args.join(SEP_ARG()) + ')';
}

// The formula of calculation f over the value reference V for the pairs
// [[range, criterion], …].
export function pivotFormula(f, V, pairs) {
  const crit = pairs.flat();
  const calc = CALCULATIONS[f];
  if (f === 'count') return '=' + call(calc.fn, crit);
  const inner = call(calc.fn, [V, ...crit]);
  return '=' + (f === 'avg' ? call('SIERREUR', [inner, '""']) : inner);
}

// The whole-column total: the non-empty cells of the row field for a count,
// otherwise the total function over the values.
export function totalFormula(f, V, R) {
  return '=' + (f === 'count' ? call('NBVAL', [R]) : call(CALCULATIONS[f].total, [V]));
}
