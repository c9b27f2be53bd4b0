// The order of the sort's key values. Empty values go last in both
// directions; the kinds come as numbers, errors, texts, booleans, reversed
// when descending. Errors have their own place, compared by code, so the
// order is total and the same data always sorts the same way.

import { XErr } from '../engine/values.js';

const EMPTY = 4;

function kindOf(v) {
  if (v === null || v === undefined || v === '') return EMPTY;
  if (typeof v === 'number') return 0;
  if (v instanceof XErr) return 1;
  if (typeof v === 'string') return 2;
  return 3;
}

function sameKind(kind, x, y, collator) {
  if (kind === 2) return collator.compare(x, y);
  if (kind === 1) return x.code < y.code ? -1 : x.code > y.code ? 1 : 0;
  return x < y ? -1 : x > y ? 1 : 0;
}

// Texts compare by the interface language's collation: case and accents
// ignored, runs of digits by their number.
export function textCollator(locale) {
  return new Intl.Collator(locale, { numeric: true, sensitivity: 'base' });
}

// A comparison of two key values for Array.prototype.sort, which is stable.
export function keyOrder(asc, collator) {
  const dir = asc ? 1 : -1;
  return (x, y) => {
    const kx = kindOf(x);
    const ky = kindOf(y);
    if (kx === EMPTY || ky === EMPTY) return (kx === EMPTY) - (ky === EMPTY);
    if (kx !== ky) return dir * (kx - ky);
    return dir * Math.sign(sameKind(kx, x, y, collator));
  };
}
