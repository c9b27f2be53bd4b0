// Date serials: whole days since 30 December 1899, the time of day as the
// fraction, all in UTC so that no time zone or summer time ever shifts a day.

import { LANG, LOCALES } from '../i18n/lang.js';

const EPOCH = Date.UTC(1899, 11, 30);
const MS_JOUR = 86400000;

export function dateSerial(y, m, d) {
  let an = Math.trunc(y);
  if (an >= 0 && an <= 99) an += 1900;
  // setUTCFullYear, unlike Date.UTC, leaves the years 0 to 99 alone.
  const date = new Date(0);
  date.setUTCFullYear(an, Math.trunc(m) - 1, Math.trunc(d));
  return Math.round((date.getTime() - EPOCH) / MS_JOUR);
}

// The date of the whole day holding serial s; an Invalid Date when out of range.
export function dateDuJour(s) {
  return new Date(EPOCH + Math.floor(s) * MS_JOUR);
}

export function serialParts(s) {
  const date = dateDuJour(s);
  return { y: date.getUTCFullYear(), m: date.getUTCMonth() + 1, d: date.getUTCDate(), wd: date.getUTCDay() };
}

export function pad(n) {
  return String(n).padStart(2, '0');
}

export function isoDate(s) {
  const p = serialParts(s);
  return p.y + '-' + pad(p.m) + '-' + pad(p.d);
}

export const MONTHS = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre', 'novembre', 'décembre'];
export const MONTHS_S = ['janv.', 'févr.', 'mars', 'avr.', 'mai', 'juin', 'juil.', 'août', 'sept.', 'oct.', 'nov.', 'déc.'];
export const DAYS = ['lundi', 'mardi', 'mercredi', 'jeudi', 'vendredi', 'samedi', 'dimanche'];
const NOMS_DATES = { fr: { m: MONTHS, s: MONTHS_S, d: DAYS } };

function nomsSelon(options, dates) {
  const f = new Intl.DateTimeFormat(LOCALES[LANG], { ...options, timeZone: 'UTC' });
  return dates.map((d) => f.format(d));
}

export function nomsDates() {
  if (!NOMS_DATES[LANG]) {
    const milieux = MONTHS.map((_, i) => new Date(Date.UTC(2024, i, 15)));
    // 1 January 2024 is a Monday.
    const semaine = DAYS.map((_, i) => new Date(Date.UTC(2024, 0, 1 + i)));
    NOMS_DATES[LANG] = {
      m: nomsSelon({ month: 'long' }, milieux),
      s: nomsSelon({ month: 'short' }, milieux),
      d: nomsSelon({ weekday: 'long' }, semaine),
    };
  }
  return NOMS_DATES[LANG];
}
