// Conditional formats: at every render the active sheet's rules, in list
// order, give each cell the fill, text colour or data bar it shows over its
// own style. What a rule needs from its whole range (extremes, counts, the
// top threshold, its value read as a number) is found once per rule and per
// render, so a rule costs one pass over its range whatever its size.

import { parseRange } from '../engine/addresses.js';
import { cmpVals, toStrSafe } from '../engine/coerce.js';
import { cellValue } from '../engine/evaluator.js';
import { parseNum, readLiteral } from '../engine/literals.js';
import { COLS, K, ROWS, XErr, cellIndex } from '../engine/values.js';
import { addRenderLayer } from '../grid/render.js';
import { canon } from '../i18n/lang.js';

export const PLAIN_RULES = ['bars', 'scale', 'neg'];
const VALUE_RULES = ['gt', 'lt', 'eq', 'txt', 'top', 'dup'];
export const RULE_COLOURS = ['rouge', 'jaune', 'vert', 'bleu'];

// Colour pair of a value rule: fill token, text token.
const PAIRS = {
  rouge: ['var(--f-rouge)', 'var(--t-rouge)'],
  jaune: ['var(--f-jaune)', 'var(--t-orange)'],
  vert: ['var(--f-vert)', 'var(--t-vert)'],
  bleu: ['var(--f-bleu)', 'var(--t-bleu)'],
};
const NEG_INK = 'var(--t-rouge)';
const TOP_DEFAULT = 10;
const BAR_MIN = 3;
const BAR_MAX = 100;

// Each whole percent's paint, written once rather than for every cell.
const PERCENTS = Array.from({ length: 101 }, (_, p) => p);
const BAR_CSS = PERCENTS.map((p) => `linear-gradient(90deg, var(--cf-bar) ${p}%, transparent ${p}%)`);
const SCALE_CSS = PERCENTS.map((p) => `color-mix(in srgb, var(--cf-hi) ${p}%, var(--cf-lo))`);

export function barCSS(p) {
  return BAR_CSS[p];
}

export function scaleCSS(p) {
  return SCALE_CSS[p];
}

// The rule's rectangle clipped to the grid, or null when its range does not
// read or lies wholly outside.
function ruleRect(rule) {
  const g = rule && typeof rule.range === 'string' ? parseRange(rule.range) : null;
  if (!g || g.r1 >= ROWS || g.c1 >= COLS || g.r2 < 0 || g.c2 < 0) return null;
  return { r1: Math.max(0, g.r1), c1: Math.max(0, g.c1), r2: Math.min(ROWS - 1, g.r2), c2: Math.min(COLS - 1, g.c2) };
}

const isNumber = (v) => typeof v === 'number';
const isFilled = (v) => v !== null && v !== '';

// The evaluation under way: rules over the same range share one read of it
// (indexes and values of its non-empty cells, row by row, and the numbers
// among them when a rule asks), and each cell's override record is found by
// its index rather than looked up in the map again for every rule.
let pass = null;

function withPass(run) {
  if (pass) return run();
  pass = { reads: new Map(), decos: new Array(ROWS * COLS) };
  try {
    return run();
  } finally {
    pass = null;
  }
}

function read(g, si) {
  const at = [];
  const vals = [];
  for (let r = g.r1; r <= g.r2; r++) {
    for (let c = g.c1; c <= g.c2; c++) {
      const v = cellValue(si, r, c);
      if (!isFilled(v)) continue;
      at.push(cellIndex(r, c));
      vals.push(v);
    }
  }
  return { at, vals, numbers: null };
}

function filledCells(g, si) {
  const key = g.r1 + ',' + g.c1 + ',' + g.r2 + ',' + g.c2;
  let cells = pass.reads.get(key);
  if (!cells) pass.reads.set(key, (cells = read(g, si)));
  return cells;
}

function numberCells(g, si) {
  const cells = filledCells(g, si);
  if (!cells.numbers) {
    const at = cells.at.filter((_, i) => isNumber(cells.vals[i]));
    cells.numbers = { at, vals: cells.vals.filter(isNumber) };
  }
  return cells.numbers;
}

// A later rule overrides an earlier one member by member.
function paint(out, i, member, value) {
  let deco = pass.decos[i];
  if (!deco) {
    const k = K(Math.floor(i / COLS), i % COLS);
    deco = out.get(k);
    if (!deco) out.set(k, (deco = {}));
    pass.decos[i] = deco;
  }
  deco[member] = value;
}

// ---- Rules without a value

function barRatio(v, mn, mx) {
  if (mn < 0) return (v - mn) / (mx - mn || 1);
  return v / (mx || 1);
}

function barPercent(v, mn, mx) {
  return Math.min(BAR_MAX, Math.max(BAR_MIN, Math.round(barRatio(v, mn, mx) * 100)));
}

function scalePercent(v, mn, mx) {
  return Math.round(((v - mn) / (mx - mn || 1)) * 100);
}

function applyPlainRule(type, g, si, out) {
  const { at, vals } = numberCells(g, si);
  if (type === 'neg') {
    vals.forEach((v, i) => { if (v < 0) paint(out, at[i], 'col', NEG_INK); });
    return;
  }
  if (!vals.length) return;
  let mn = Infinity;
  let mx = -Infinity;
  for (const v of vals) {
    if (v < mn) mn = v;
    if (v > mx) mx = v;
  }
  if (type === 'scale') vals.forEach((v, i) => paint(out, at[i], 'bg', scaleCSS(scalePercent(v, mn, mx))));
  else vals.forEach((v, i) => paint(out, at[i], 'bar', barCSS(barPercent(v, mn, mx))));
}

// ---- Rules with a value: each builds, from the rule's text and the values
// of its cells, the test of one cell by its position in that list.

const NONE = () => false;
const lower = (vals) => vals.map((v) => toStrSafe(v).toLowerCase());

function topThreshold(n, vals) {
  const k = n === null || n === 0 ? TOP_DEFAULT : Math.max(1, Math.trunc(n));
  const nums = vals.filter(isNumber).sort((a, b) => b - a);
  return nums.length ? nums[Math.min(k, nums.length) - 1] : null;
}

function countForms(forms) {
  const counts = new Map();
  for (const f of forms) counts.set(f, (counts.get(f) || 0) + 1);
  return counts;
}

const TESTS = {
  gt(text, vals) {
    const n = parseNum(text);
    return n === null ? NONE : (i) => isNumber(vals[i]) && vals[i] > n;
  },
  lt(text, vals) {
    const n = parseNum(text);
    return n === null ? NONE : (i) => isNumber(vals[i]) && vals[i] < n;
  },
  eq(text, vals) {
    const wanted = readLiteral(text);
    return (i) => !(vals[i] instanceof XErr) && cmpVals(vals[i], wanted) === 0;
  },
  txt(text, vals) {
    const q = text.toLowerCase();
    if (!q) return NONE;
    const shown = lower(vals);
    const french = canon(() => lower(vals));
    return (i) => shown[i].includes(q) || french[i].includes(q);
  },
  top(text, vals) {
    const threshold = topThreshold(parseNum(text), vals);
    return threshold === null ? NONE : (i) => isNumber(vals[i]) && vals[i] >= threshold;
  },
  dup(text, vals) {
    const forms = lower(vals);
    const counts = countForms(forms);
    return (i) => counts.get(forms[i]) > 1;
  },
};

function ruleText(rule) {
  return typeof rule.v === 'string' ? rule.v : String(rule.v ?? '');
}

export function applyRuleCF(rule, g, si, out) {
  const [fill, ink] = Object.hasOwn(PAIRS, rule.color) ? PAIRS[rule.color] : PAIRS.rouge;
  withPass(() => {
    const { at, vals } = filledCells(g, si);
    const matches = TESTS[rule.type](ruleText(rule), vals);
    for (let i = 0; i < at.length; i++) {
      if (!matches(i)) continue;
      paint(out, at[i], 'bg', fill);
      paint(out, at[i], 'col', ink);
    }
  });
}

// A record of a type this page does not know is left out rather than drawn
// as something it may not be.
export function computeCF(sh, si) {
  if (!Array.isArray(sh.cf) || !sh.cf.length) return null;
  const out = new Map();
  withPass(() => {
    for (const rule of sh.cf) {
      const g = ruleRect(rule);
      if (!g) continue;
      if (VALUE_RULES.includes(rule.type)) applyRuleCF(rule, g, si, out);
      else if (PLAIN_RULES.includes(rule.type)) applyPlainRule(rule.type, g, si, out);
    }
  });
  return out;
}

addRenderLayer({ cells: computeCF });
