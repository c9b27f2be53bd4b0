// Addresses and ranges written alone, as the name box, merges and stored
// feature ranges hold them ("B2", "$A$1:C10"), read by the formula scanner's rule.

import { addressParts } from './tokens.js';

export function parseA1(s) {
  if (typeof s !== 'string') return null;
  const p = addressParts(s.trim());
  return p ? { r: p.r, c: p.c } : null;
}

export function parseRange(s) {
  if (typeof s !== 'string' || s === '') return null;
  const [premier, second] = s.split(':');
  const a = parseA1(premier);
  if (!a) return null;
  const b = second ? parseA1(second) : a;
  if (!b) return null;
  return {
    r1: Math.min(a.r, b.r), c1: Math.min(a.c, b.c),
    r2: Math.max(a.r, b.r), c2: Math.max(a.c, b.c),
  };
}
