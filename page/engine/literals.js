// The value of a typed cell content that is not a formula: number, percentage,
// amount, date, time, boolean or text. Reading is the same in every language.

import { dateSerial } from './dates.js';
import { MOTS_BOOLEENS } from './values.js';

const RE_VIRGULE_DECIMALE = /^[+-]?\d*,\d+$/;
const RE_MILLIERS = /^[+-]?\d{1,3}(?:,\d{3})+(?:\.\d+)?$/;
const RE_NOMBRE_LITTERAL = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?$/;

export function parseNum(s) {
  if (typeof s !== 'string') return null;
  let x = s.replace(/\s/g, '');
  if (!x) return null;
  const pourcent = x.endsWith('%');
  if (pourcent) x = x.slice(0, -1);
  x = x.replace(/^([+-]?)[$€]/, '$1').replace(/[$€]$/, '');
  if (RE_VIRGULE_DECIMALE.test(x)) x = x.replace(',', '.');
  else if (RE_MILLIERS.test(x)) x = x.replace(/,/g, '');
  if (!RE_NOMBRE_LITTERAL.test(x)) return null;
  const n = Number(x) / (pourcent ? 100 : 1);
  // 1e999 and the like stay text rather than becoming an infinite cell value.
  return Number.isFinite(n) ? n : null;
}

const RE_DATE_ISO = /^(\d{4})-(\d{1,2})-(\d{1,2})$/;
const RE_DATE_JMA = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/;

export function parseDate(s) {
  if (typeof s !== 'string') return null;
  const x = s.trim();
  let y, m, d;
  let r = RE_DATE_ISO.exec(x);
  if (r) [, y, m, d] = r;
  else if ((r = RE_DATE_JMA.exec(x))) [, d, m, y] = r;
  else return null;
  [y, m, d] = [Number(y), Number(m), Number(d)];
  if (m < 1 || m > 12 || d < 1 || d > 31) return null;
  return dateSerial(y, m, d);
}

const RE_HEURE = /^(\d{1,2}):(\d{2})(?::(\d{2}))?$/;

function parseHeure(s) {
  const r = RE_HEURE.exec(s.trim());
  if (!r) return null;
  const [h, m, sec] = [Number(r[1]), Number(r[2]), Number(r[3] || 0)];
  if (h >= 24 || m >= 60) return null;
  return (h * 3600 + m * 60 + sec) / 86400;
}

export function readLiteral(raw) {
  if (typeof raw !== 'string') return raw == null ? null : readLiteral(String(raw));
  if (raw.startsWith("'")) return raw.slice(1);
  const n = parseNum(raw);
  if (n !== null) return n;
  const d = parseDate(raw);
  if (d !== null) return d;
  const h = parseHeure(raw);
  if (h !== null) return h;
  const mot = raw.trim().toUpperCase();
  if (Object.hasOwn(MOTS_BOOLEENS, mot)) return MOTS_BOOLEENS[mot];
  return raw;
}

const LIMITE_LITTERAUX = 50000;
export const litCache = new Map();

export function literal(raw, s) {
  if (s && s.fmt === 'text') return raw;
  if (litCache.has(raw)) return litCache.get(raw);
  const v = readLiteral(raw);
  if (litCache.size >= LIMITE_LITTERAUX) litCache.clear();
  litCache.set(raw, v);
  return v;
}
