// How functions read their arguments: single values, ranges, the numbers of a
// list of arguments, criteria, exact and approximate matching, and the numeric
// and calendar helpers several categories share.
//
// A function receives, per written argument, a value, an error value or a range
// value ({range: true, …}); a blank argument is null; a parameter beyond the
// written ones is undefined (absent). Errors are raised by throwing an XErr.

import { cmpVals, collFr, compareOp, rank, toBool, toNum, toStr, toStrSafe } from '../coerce.js';
import { dateSerial, serialParts } from '../dates.js';
import { circHits, precedentAttendu, rangeBlock, rangeVals, runningSums, scalar } from '../evaluator.js';
import { parseDate, parseNum } from '../literals.js';
import { COLS, MOTS_FAUX, MOTS_VRAI, ROWS, XErr, err, isRange } from '../values.js';
import { LANG, canon } from '../../i18n/lang.js';

export function S(v) {
  return v === undefined ? undefined : scalar(v);
}

export function N(v) {
  return toNum(S(v));
}

export function T(v) {
  return toStr(S(v));
}

export function B(v) {
  return toBool(S(v));
}

// Calls f(v, inRange) on every value of the arguments in order, ranges cell
// by cell row by row: whether a value came from a range decides what some
// functions skip. Folding as the values come builds no list.
export function eachValue(args, f) {
  for (const a of args) {
    if (a === undefined) continue;
    if (isRange(a)) {
      const { vals } = rangeBlock(a);
      for (let i = 0; i < vals.length; i++) f(vals[i], true);
    } else {
      f(a, false);
    }
  }
}

// Calls f on each number of the arguments: inside ranges only numbers count
// and errors raise; a value written directly is converted, so the text "3"
// counts 3.
export function eachNum(args, f) {
  for (const a of args) {
    if (a === undefined || a === null) continue;
    if (isRange(a)) {
      const { vals } = rangeBlock(a);
      for (let i = 0; i < vals.length; i++) {
        const v = vals[i];
        if (typeof v === 'number') f(v);
        else if (v instanceof XErr) throw v;
      }
    } else {
      f(toNum(a));
    }
  }
}

export function nums(args) {
  const out = [];
  eachNum(args, (x) => out.push(x));
  return out;
}

// A range's block, or a single value as a block of one.
export function block(v) {
  if (isRange(v)) return rangeBlock(v);
  const x = S(v);
  return { vals: [x === undefined ? null : x], h: 1, w: 1, shared: false };
}

export function cells2(v) {
  if (isRange(v)) return rangeVals(v);
  const x = S(v);
  return [[x === undefined ? null : x]];
}

// Left to right with a running compensation (Neumaier), so that the rounding
// error of each addition is carried instead of lost: ten times 0.1 gives 1,
// and 1e16 + 1 − 1e16 gives 1. Fed one number at a time, it sums a range
// without listing it.
export class Sum {
  constructor() {
    this.s = 0;
    this.c = 0;
    this.n = 0;
  }

  add(x) {
    const t = this.s + x;
    this.c += Math.abs(this.s) >= Math.abs(x) ? (this.s - t) + x : (x - t) + this.s;
    this.s = t;
    this.n++;
  }

  total() {
    const total = this.s + this.c;
    return Number.isFinite(total) ? total : this.s;
  }

  copy() {
    return Object.assign(new Sum(), this);
  }
}

// The running sum of the numbers of the arguments (its n counts them).
export function sumOfArgs(args) {
  const enPlage = isRange(args[0]);
  const s = enPlage ? sumOfRange(args[0]) : new Sum();
  eachNum(enPlage ? args.slice(1) : args, (x) => s.add(x));
  return s;
}

// Ranges that grow down from a fixed top, as SOMME($A$1:A7) filled down a
// column: the sum of a range carries on from the longest one of the same top
// and columns already summed in this evaluation, adding the same numbers in
// the same order, instead of reading every row again.
function sumOfRange(g) {
  const s = new Sum();
  if (g.r2 >= ROWS || g.c2 >= COLS) {
    eachNum([g], (x) => s.add(x));
    return s;
  }
  const cle = g.si + '!' + g.r1 + ',' + g.c1 + ':' + g.c2;
  const connu = runningSums.get(cle);
  const depart = connu && connu.r2 <= g.r2 ? connu : null;
  if (depart && depart.erreur) throw depart.erreur;
  const somme = depart ? depart.somme.copy() : s;
  const hits = circHits;
  let erreur = null;
  try {
    if (!depart || depart.r2 < g.r2) eachNum([{ ...g, r1: depart ? depart.r2 + 1 : g.r1 }], (x) => somme.add(x));
  } catch (e) {
    if (!(e instanceof XErr)) throw e;
    erreur = e;
  }
  // A read that met a cell in progress or was abandoned is not kept.
  if (circHits === hits && !precedentAttendu) runningSums.set(cle, { r2: g.r2, somme: somme.copy(), erreur });
  if (erreur) throw erreur;
  return somme;
}

export function sum(list) {
  const s = new Sum();
  for (const x of list) s.add(x);
  return s.total();
}

// Sample variance around the mean, with the residual sum of the deviations
// taken back out: large, nearly equal numbers keep all their digits.
export function variance(list) {
  const n = list.length;
  if (n < 2) throw err('#DIV/0!');
  const m = sum(list) / n;
  const ecarts = list.map((x) => x - m);
  const reste = sum(ecarts);
  const carres = sum(ecarts.map((d) => d * d));
  return Math.max(0, (carres - (reste * reste) / n) / (n - 1));
}

// 15 significant digits: the precision a decimal number typed by a person has,
// so the binary noise below it (2.675 is stored as 2.67499999…) is dropped.
export function quinzeChiffres(x) {
  return Number.isFinite(x) ? Number(x.toPrecision(15)) : x;
}

function arrondiEntier(a, mode) {
  if (mode === 'up') return Math.ceil(a);
  if (mode === 'down') return Math.floor(a);
  return Math.round(a);
}

// Rounds to d decimals (tens, hundreds… for a negative d): "n" halves away
// from zero, "up" away from zero, "down" toward zero.
export function roundTo(x, d, mode) {
  if (!Number.isFinite(x) || x === 0) return x === 0 ? 0 : x;
  const echelle = Math.pow(10, Math.abs(d));
  const a = d >= 0 ? Math.abs(x) * echelle : Math.abs(x) / echelle;
  if (!Number.isFinite(a)) return x;
  const n = arrondiEntier(quinzeChiffres(a), mode);
  const r = d >= 0 ? n / echelle : n * echelle;
  return (Math.sign(x) * r) || 0;
}

// The two wildcards of a pattern, kept apart from the characters that stand
// for themselves (an escaped "*" or "?" among them).
const ANY_RUN = Symbol('*');
const ANY_ONE = Symbol('?');
const WILDCARDS = { '*': ANY_RUN, '?': ANY_ONE };
// The escape of criteria: "~" makes the next character stand for itself.
export const ESCAPE = '~';

// One line of text against one line of pattern, both as lists of characters:
// the usual walk that returns to the last "*" on a mismatch, in time bounded by
// the product of the lengths whatever the pattern (a regular expression could
// take exponential time on a pattern like *a*a*a*a*b).
function ligneCorrespond(m, t) {
  let i = 0;
  let j = 0;
  let etoile = -1;
  let reprise = 0;
  while (j < t.length) {
    if (i < m.length && (m[i] === ANY_ONE || m[i] === t[j])) {
      i++;
      j++;
    } else if (i < m.length && m[i] === ANY_RUN) {
      etoile = i++;
      reprise = j;
    } else if (etoile >= 0) {
      i = etoile + 1;
      j = ++reprise;
    } else {
      return false;
    }
  }
  while (m[i] === ANY_RUN) i++;
  return i === m.length;
}

const SAUT_DE_LIGNE = /([\n\r])/;

// Lines and the breaks between them, each line as a list of characters.
function enLignes(s) {
  return s.toLowerCase().split(SAUT_DE_LIGNE).map((morceau, k) => (k % 2 ? morceau : Array.from(morceau)));
}

// A line of pattern: "*" and "?" as wildcards, and with escapes, "~" followed
// by any character as that character itself.
function motifDeLigne(caracteres, echappe) {
  const motif = [];
  for (let k = 0; k < caracteres.length; k++) {
    const ch = caracteres[k];
    if (echappe && ch === ESCAPE && k + 1 < caracteres.length) motif.push(caracteres[++k]);
    else motif.push(Object.hasOwn(WILDCARDS, ch) ? WILDCARDS[ch] : ch);
  }
  return motif;
}

function matcher(source, echappe) {
  const motif = enLignes(source).map((m, k) => (k % 2 ? m : motifDeLigne(m, echappe)));
  return (s) => {
    const texte = enLignes(String(s));
    if (texte.length !== motif.length) return false;
    return motif.every((m, k) => (k % 2 ? m === texte[k] : ligneCorrespond(m, texte[k])));
  };
}

// Whole-text, case-blind matcher where "*" is any run and "?" one character;
// neither stands for a line break, so the breaks must line up one for one.
export function wild(pattern) {
  const source = String(pattern);
  if (!source.includes('*') && !source.includes('?')) {
    const bas = source.toLowerCase();
    return (s) => String(s).toLowerCase() === bas;
  }
  return matcher(source, false);
}

// Exact matching of the lookups: same kind, texts case-blind with wildcards.
export function eqL(v) {
  if (v == null) return () => false;
  if (typeof v !== 'string') return (x) => x === v;
  if (v.includes('*') || v.includes('?')) {
    const w = wild(v);
    return (x) => typeof x === 'string' && w(x);
  }
  const bas = v.toLowerCase();
  return (x) => (x == null ? v === '' : typeof x === 'string' && x.toLowerCase() === bas);
}

// The key an exact match compares: texts without case; an empty cell stands
// for the empty text, which is the only value it matches.
function cleExacte(x) {
  if (x == null) return '';
  return typeof x === 'string' ? x.toLowerCase() : x;
}

// Position of each first key of a line of a block (first, first + step, …,
// n keys), errors left out: an index built once per render and kept on the block.
function indexExact(b, premier, pas, n) {
  const nom = premier + ',' + pas + ',' + n;
  const index = (b.index || (b.index = new Map()));
  let table = index.get(nom);
  if (!table) {
    table = new Map();
    for (let k = 0; k < n; k++) {
      const x = b.vals[premier + k * pas];
      if (x instanceof XErr) continue;
      const cle = cleExacte(x);
      if (!table.has(cle)) table.set(cle, k);
    }
    index.set(nom, table);
  }
  return table;
}

// The 0-based place of the first of n keys of block b (first, first + step, …)
// that matches v as eqL does, or -1. A block kept for the render answers from
// its index, except for wildcards; any other is walked.
export function exactPos(b, premier, pas, n, v) {
  if (v == null || (typeof v === 'number' && Number.isNaN(v))) return -1;
  const joker = typeof v === 'string' && (v.includes('*') || v.includes('?'));
  if (b.shared && !joker) {
    const k = indexExact(b, premier, pas, n).get(cleExacte(v));
    return k === undefined ? -1 : k;
  }
  const egal = eqL(v);
  for (let k = 0; k < n; k++) if (egal(b.vals[premier + k * pas])) return k;
  return -1;
}

// Approximate matching in sorted data: the 0-based index of the last item not
// past v (ascending) or not before it (descending), skipping empties, errors
// and items of another kind; none raises "#N/A".
export function approxIdx(list, v, desc) {
  const genre = rank(v);
  let trouve = -1;
  for (let i = 0; i < list.length; i++) {
    const x = list[i];
    if (x == null || x instanceof XErr || rank(x) !== genre) continue;
    const c = cmpVals(x, v);
    if (desc ? c < 0 : c > 0) break;
    trouve = i;
  }
  if (trouve < 0) throw err('#N/A');
  return trouve;
}

const OPERATEURS_CRITERE = ['<=', '>=', '<>', '<', '>', '='];

// The words a boolean may be written as, in any of the interface languages:
// a workbook's criteria must not change meaning with the language.
const MOTS_DU_BOOLEEN = [[...MOTS_FAUX], [...MOTS_VRAI]];

function egalTexteCritere(operande) {
  const w = wild(operande);
  return (v) => {
    if (v == null) return false;
    if (typeof v === 'boolean') return MOTS_DU_BOOLEEN[Number(v)].some(w);
    if (w(toStrSafe(v))) return true;
    return LANG !== 'fr' && typeof v !== 'string' && w(canon(() => toStrSafe(v)));
  };
}

// An operand holding the escape is a text taken literally: only texts pass
// "=", compared case-blind, with "~x" standing for x and any "*" or "?" left
// unescaped still a wildcard. This is how a text that reads as a number, a
// date or a comparison ("2", "15/01/2024", "<18") can be matched as itself.
function texteLitteral(operande) {
  const w = matcher(operande, true);
  return (v) => typeof v === 'string' && w(v);
}

function egalite(operande, litteral) {
  if (operande === '') return (v) => v == null || v === '';
  return litteral ? texteLitteral(operande) : egalTexteCritere(operande);
}

function sansEchappement(operande) {
  return operande.replace(/~(.)/gsu, '$1');
}

// A criterion such as 10, ">=10", "<>", "a*", "15/01/2024", "=~<18" or VRAI,
// made into a test on a candidate value.
export function crit(c) {
  const x = S(c);
  if (typeof x === 'number') return (v) => v === x || (typeof v === 'string' && parseNum(v) === x);
  if (typeof x === 'boolean') return (v) => v === x;
  const texte = x == null ? '' : String(x);
  const op = OPERATEURS_CRITERE.find((o) => texte.startsWith(o)) || '=';
  const operande = texte.startsWith(op) ? texte.slice(op.length) : texte;
  const litteral = operande.includes(ESCAPE);
  // A date written as text compares as its serial, as it does everywhere else.
  const n = operande === '' || litteral ? null : (parseNum(operande) ?? parseDate(operande));
  if (n !== null) return (v) => (typeof v === 'number' ? compareOp(op, v - n) : op === '<>');
  if (op === '=' || op === '<>') {
    const egal = egalite(operande, litteral);
    return op === '=' ? egal : (v) => !egal(v);
  }
  const bas = (litteral ? sansEchappement(operande) : operande).toLowerCase();
  return (v) => typeof v === 'string' && compareOp(op, collFr().compare(v.toLowerCase(), bas));
}

// Criterion pairs (range, criterion) from position `debut` on, as a test on a
// position (i, j) from the top-left corner; outside a pair's range reads empty.
export function ifsPairs(args, debut) {
  const paires = [];
  for (let k = debut; k + 1 < args.length && args[k] !== undefined && args[k + 1] !== undefined; k += 2) {
    paires.push({ b: block(args[k]), test: crit(args[k + 1]) });
  }
  return (i, j) => paires.every(({ b, test }) => test(i < b.h && j < b.w ? b.vals[i * b.w + j] : null));
}

// The numbers of `range` at the positions where the pairs of args (from the
// second argument on) all pass, handed to f.
export function ifsAgg(range, args, f) {
  const b = block(range);
  const passe = ifsPairs(args, 1);
  const liste = [];
  for (let i = 0; i < b.h; i++) {
    for (let j = 0; j < b.w; j++) {
      const v = b.vals[i * b.w + j];
      if (typeof v === 'number' && passe(i, j)) liste.push(v);
    }
  }
  return f(liste);
}

export function percentile(list, k) {
  const tri = [...list].sort((a, b) => a - b);
  if (!tri.length || !(k >= 0 && k <= 1)) throw err('#NOMBRE!');
  const p = (tri.length - 1) * k;
  const bas = Math.floor(p);
  const haut = Math.min(bas + 1, tri.length - 1);
  return tri[bas] + (tri[haut] - tri[bas]) * (p - bas);
}

export function gcd2(a, b) {
  if (!Number.isFinite(a) || !Number.isFinite(b)) throw err('#NOMBRE!');
  a = Math.abs(a);
  b = Math.abs(b);
  while (b !== 0) [a, b] = [b, a % b];
  return a;
}

export function isWeekend(s) {
  const wd = serialParts(s).wd;
  return wd === 0 || wd === 6;
}

export function todaySerial() {
  const d = new Date();
  return dateSerial(d.getFullYear(), d.getMonth() + 1, d.getDate());
}

// The same day k months later, or that month's last day when it is shorter.
export function addMonths(s, k) {
  if (!Number.isFinite(s) || !Number.isFinite(k)) throw err('#NOMBRE!');
  const p = serialParts(s);
  const mois = p.m - 1 + k;
  const annee = p.y + Math.floor(mois / 12);
  const m = mois - 12 * Math.floor(mois / 12) + 1;
  const dernier = serialParts(dateSerial(annee, m + 1, 0)).d;
  const r = dateSerial(annee, m, Math.min(p.d, dernier));
  if (!Number.isFinite(r)) throw err('#NOMBRE!');
  return r;
}

// Periodic payment of a loan; type 1 pays at the start of each period.
export function pmt(r, n, pv, fv, type) {
  if (n === 0) throw err('#NOMBRE!');
  if (r === 0) return -(pv + fv) / n;
  const q = Math.pow(1 + r, n);
  return (-(pv * q + fv) * r) / ((1 + r * type) * (q - 1));
}
