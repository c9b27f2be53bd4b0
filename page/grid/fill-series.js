// The series a fill continues: numbers by their step, dates by whole days,
// month and day names (French, and those of the interface language), and a
// single label ending in a number. Anything else is repeated by the fill.

import { DAYS, MONTHS, MONTHS_S, isoDate, nomsDates } from '../engine/dates.js';
import { parseDate, parseNum } from '../engine/literals.js';
import { LANG } from '../i18n/lang.js';

const SIGNIFICANT_DIGITS = 12;
const ONE_DAY = 1;
const RE_NUMBERED_LABEL = /^(.*\D)(\d+)$/;

const mod = (a, n) => ((a % n) + n) % n;

// 0.1 + 0.1 × 2 is 0.30000000000000004: twelve digits leave the noise out.
function numberText(x) {
  return String(Number(x.toPrecision(SIGNIFICANT_DIGITS)));
}

const stepOf = (first, last, n) => (n > 1 ? (last - first) / (n - 1) : 0);

function numberSeries(vals) {
  if (vals.length < 2) return null;
  const nums = vals.map(parseNum);
  if (nums.some((x) => x === null)) return null;
  const step = stepOf(nums[0], nums[nums.length - 1], nums.length);
  return (k) => numberText(nums[0] + step * k);
}

function dateSeries(vals) {
  const days = vals.map(parseDate);
  if (days.some((x) => x === null)) return null;
  const step = vals.length === 1 ? ONE_DAY : Math.round(stepOf(days[0], days[days.length - 1], days.length));
  return (k) => isoDate(days[0] + step * k);
}

// The lists tried in order: French first, then the interface language's.
function nameLists() {
  const lists = [MONTHS, MONTHS_S, DAYS];
  if (LANG === 'fr') return lists;
  const local = nomsDates();
  return lists.concat([local.m, local.s, local.d].map((l) => l.map((x) => x.toLowerCase())));
}

const startsWithCapital = (s) => s[0] !== s[0].toLowerCase();
const capitalised = (s) => s[0].toUpperCase() + s.slice(1);

function nameSeries(vals) {
  const lower = vals.map((v) => v.toLowerCase());
  const list = nameLists().find((l) => lower.every((v) => l.includes(v)));
  if (!list) return null;
  const first = list.indexOf(lower[0]);
  const step = vals.length > 1 ? list.indexOf(lower[1]) - first : 1;
  const capital = startsWithCapital(vals[0]);
  return (k) => {
    const name = list[mod(first + step * k, list.length)];
    return capital ? capitalised(name) : name;
  };
}

function labelSeries(vals) {
  const m = vals.length === 1 && RE_NUMBERED_LABEL.exec(vals[0]);
  if (!m) return null;
  const start = Number(m[2]);
  return (k) => m[1] + (start + k);
}

// vals: the raw texts of the source cells along the fill, first to last.
// Gives k → the text at offset k from the first source cell, or null.
export function seriesOf(vals) {
  if (!vals.length || vals.some((v) => v === '' || v.startsWith('='))) return null;
  return numberSeries(vals) || dateSeries(vals) || nameSeries(vals) || labelSeries(vals);
}
