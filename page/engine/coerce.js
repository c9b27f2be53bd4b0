// The coercions between kinds of value, and the order in which values of
// different kinds compare.

import { fmtGeneral } from './formats.js';
import { parseDate, parseNum } from './literals.js';
import { MOTS_FAUX, MOTS_VRAI, XErr, boolAff, err } from './values.js';

export function toNum(v) {
  if (v == null) return 0;
  if (typeof v === 'number') return v;
  if (typeof v === 'boolean') return v ? 1 : 0;
  if (v instanceof XErr) throw v;
  if (typeof v === 'string') {
    if (v === '') return 0;
    const n = parseNum(v);
    if (n !== null) return n;
    const d = parseDate(v);
    if (d !== null) return d;
  }
  throw err('#VALEUR!');
}

// A result that has left the numbers (an overflow, a root of a negative
// number) raises where it is made, so that the functions testing for errors see it.
export function nombreFini(x) {
  if (!Number.isFinite(x)) throw err('#NOMBRE!');
  return x;
}

export function toStr(v) {
  if (v == null) return '';
  if (v instanceof XErr) throw v;
  if (typeof v === 'number') return fmtGeneral(v);
  if (typeof v === 'boolean') return boolAff(v);
  if (typeof v === 'string') return v;
  throw err('#VALEUR!');
}

export function toStrSafe(v) {
  if (v instanceof XErr) return v.code;
  try {
    return toStr(v);
  } catch (e) {
    if (e instanceof XErr) return e.code;
    throw e;
  }
}

export function toBool(v) {
  if (v == null) return false;
  if (typeof v === 'boolean') return v;
  if (typeof v === 'number') return v !== 0;
  if (v instanceof XErr) throw v;
  if (typeof v === 'string') {
    const mot = v.toUpperCase();
    if (MOTS_VRAI.has(mot)) return true;
    if (MOTS_FAUX.has(mot)) return false;
  }
  throw err('#VALEUR!');
}

export function rank(v) {
  if (typeof v === 'string') return 1;
  if (typeof v === 'boolean') return 2;
  return 0;
}

let COLL_BASE = null;
let COLL_FR = null;

function collBase() {
  return COLL_BASE || (COLL_BASE = new Intl.Collator('fr', { sensitivity: 'base' }));
}

export function collFr() {
  return COLL_FR || (COLL_FR = new Intl.Collator('fr'));
}

// An empty value stands for the zero of the other side's kind.
function videSelon(autre) {
  if (typeof autre === 'string') return '';
  if (typeof autre === 'boolean') return false;
  return 0;
}

export function cmpVals(a, b) {
  if (a == null) a = videSelon(b);
  if (b == null) b = videSelon(a);
  const ecart = rank(a) - rank(b);
  if (ecart) return ecart;
  if (typeof a === 'string') return Math.sign(collBase().compare(a, b));
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

// Whether the comparison c (negative, zero, positive) satisfies op.
export function compareOp(op, c) {
  switch (op) {
    case '=': return c === 0;
    case '<>': return c !== 0;
    case '<': return c < 0;
    case '>': return c > 0;
    case '<=': return c <= 0;
    default: return c >= 0;
  }
}
