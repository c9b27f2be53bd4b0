// Display of values: the general format and the number formats of a cell's
// style. Display follows the interface language; locale formatters are made
// once per language and options.

import { dateDuJour, isoDate, pad } from './dates.js';
import { XErr, boolAff, errAff } from './values.js';
import { LANG, LOCALES } from '../i18n/lang.js';

export const FORMATEURS_NOMBRE = new Map();
const FORMATEURS_DATE_LONGUE = new Map();

export function nf(key, options) {
  const cle = LANG + '|' + key;
  let f = FORMATEURS_NOMBRE.get(cle);
  if (!f) {
    f = new Intl.NumberFormat(LOCALES[LANG], options);
    FORMATEURS_NOMBRE.set(cle, f);
  }
  return f;
}

export function dtfLong() {
  let f = FORMATEURS_DATE_LONGUE.get(LANG);
  if (!f) {
    f = new Intl.DateTimeFormat(LOCALES[LANG], { dateStyle: 'long', timeZone: 'UTC' });
    FORMATEURS_DATE_LONGUE.set(LANG, f);
  }
  return f;
}

export function decSep() {
  return LANG === 'en' ? '.' : ',';
}

export function pctAff(s) {
  return LANG === 'en' || LANG === 'pt' ? s + '%' : s + ' %';
}

// Exponent form with at most five decimals, trailing zeros dropped: 1.5e+11.
function exposantCourt(v) {
  return v.toExponential(5).replace(/\.?0+(?=e)/, '');
}

export function fmtGeneral(v) {
  if (!Number.isFinite(v)) return errAff('#NOMBRE!');
  const a = Math.abs(v);
  let s;
  if (Number.isInteger(v) && a < 1e15) s = String(v);
  else if (a >= 1e11 || (a !== 0 && a < 1e-9)) s = exposantCourt(v);
  else s = String(Number(v.toPrecision(11)));
  return s.replace('.', decSep());
}

export const DECIMALES_PAR_DEFAUT = { number: 2, currency: 2, percent: 0, sci: 2 };

// Rounding happens on the value as the sheet knows it (15 significant
// digits), so that 2.675 with two decimals shows 2,68 like the typed number;
// a negative value that rounds to zero shows no minus sign.
export function nombreFixe(key, v, options) {
  return nf(key, { signDisplay: 'negative', ...options }).format(v.toPrecision(15));
}

export function decimales(d) {
  return { minimumFractionDigits: d, maximumFractionDigits: d };
}

function jourAffichable(v) {
  const date = dateDuJour(v);
  if (Number.isNaN(date.getTime())) throw new RangeError('date out of range');
  return date;
}

function heureAff(v) {
  const secondes = Math.round((v - Math.floor(v)) * 86400);
  const h = Math.floor(secondes / 3600) % 24;
  const m = Math.floor(secondes / 60) % 60;
  const s = secondes % 60;
  return pad(h) + ':' + pad(m) + (s ? ':' + pad(s) : '');
}

function dateHeureAff(v) {
  jourAffichable(v);
  const jour = Math.floor(v);
  const minutes = Math.round((v - jour) * 1440);
  // A time that rounds up to midnight belongs to the next day.
  const lendemain = minutes === 1440 ? 1 : 0;
  const m = minutes % 1440;
  return isoDate(jour + lendemain) + ' ' + pad(Math.floor(m / 60)) + ':' + pad(m % 60);
}

function nombreAff(v, s) {
  const fmt = s.fmt;
  const d = s.dec != null ? s.dec : DECIMALES_PAR_DEFAUT[fmt];
  switch (fmt) {
    case 'number': return nombreFixe('nombre:' + d, v, decimales(d));
    case 'currency': return nombreFixe('monnaie:' + d, v, { style: 'currency', currency: 'CAD', ...decimales(d) });
    case 'percent': return nombreFixe('pourcent:' + d, v, { style: 'percent', ...decimales(d) });
    case 'date': jourAffichable(v); return isoDate(v);
    case 'datelong': return dtfLong().format(jourAffichable(v));
    case 'time': return heureAff(v);
    case 'datetime': return dateHeureAff(v);
    case 'sci': return v.toExponential(d).replace('.', decSep());
    default:
      if (s.dec == null) return fmtGeneral(v);
      return nombreFixe('fixe:' + s.dec, v, { useGrouping: false, ...decimales(s.dec) });
  }
}

export function formatValue(v, s) {
  if (v == null) return '';
  if (v instanceof XErr) return errAff(v.code);
  if (typeof v === 'boolean') return boolAff(v);
  if (typeof v === 'string') return v;
  if (typeof v !== 'number') return '';
  if (!Number.isFinite(v) || !s) return fmtGeneral(v);
  try {
    return nombreAff(v, s);
  } catch {
    return fmtGeneral(v); // a decimal count or date the formatters refuse
  }
}
