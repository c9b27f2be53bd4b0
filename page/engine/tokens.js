// The one scanner of formula text. It cuts any text, even a formula being
// typed, into tokens that carry their place in the text (start, end), so that
// the parser, reference rewriting, localisation, F4, completion and pointing
// all read formulas the same way. Text it cannot read becomes "bad" tokens;
// the parser's tokenize refuses those.

import { colIndex, err } from './values.js';

// A sheet name, quoted ('…' with '' for an apostrophe) or bare, as written before "!".
export const RE_SRC_FEUILLE = "'(?:[^']|'')+'|[\\p{L}_][\\p{L}\\p{Nd}_.]*";
const RE_SRC_ADRESSE = '\\$?[A-Za-z]{1,3}\\$?[0-9]+';

// One reference at the current position; it must not run on into a name, a
// call or a decimal part (LOG10(, A1.5, A1B are no references).
const RE_REF = new RegExp(
  `(?:(${RE_SRC_FEUILLE})!)?(${RE_SRC_ADRESSE})(?::(${RE_SRC_ADRESSE}))?(?![\\p{L}\\p{Nd}_(.])`,
  'uy',
);
const RE_NOMBRE = /(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?/y;
const RE_IDENT = /[\p{L}_][\p{L}\p{Nd}_.]*/uy;
// A "$" that starts no reference takes the word it is glued to: $$A1 is no reference.
const RE_DOLLARS = /\$[\p{L}\p{Nd}_.$]*/uy;
const RE_ESPACE = /\s/;
const RE_ADRESSE = /^(\$?)([A-Za-z]{1,3})(\$?)([0-9]+)$/;
const RE_NOM_SEUL = /^[\p{L}_][\p{L}\p{Nd}_.]*$/u;
const OPS_DOUBLES = new Set(['<=', '>=', '<>']);
const OPS_SIMPLES = '+-*/^&=<>%:';
export const ERR_REF = '#REF!';

export function unq(s) {
  return s.charCodeAt(0) === 39 ? s.slice(1, -1).replace(/''/g, "'") : s;
}

function lireA(re, src, i) {
  re.lastIndex = i;
  return re.exec(src);
}

// Index just after the quotation opened at i (a doubled mark stays inside), or
// -1 when it is never closed.
function finCitation(src, i) {
  const marque = src[i];
  let j = i + 1;
  for (;;) {
    const k = src.indexOf(marque, j);
    if (k < 0) return -1;
    if (src[k + 1] !== marque) return k + 1;
    j = k + 2;
  }
}

// {t: 'str', v, open}: a double-quoted text, open when never closed.
function jetonTexte(src, i) {
  const fin = finCitation(src, i);
  const end = fin < 0 ? src.length : fin;
  const v = src.slice(i + 1, fin < 0 ? end : end - 1).replace(/""/g, '"');
  return { t: 'str', v, open: fin < 0, start: i, end };
}

// {t: 'sheet'}: a sheet name with its "!" and no reference after it, or a
// quoted name standing alone (open when never closed).
function jetonFeuille(src, i, nom, open) {
  const bang = !open && src[i + nom.length] === '!';
  return { t: 'sheet', sheet: open ? nom.slice(1) : unq(nom), open, start: i, end: i + nom.length + (bang ? 1 : 0) };
}

// {t: 'ref', sheet, a, b}: a cell or a range; sheetText is the prefix as
// written, aStart and bStart where each corner starts.
function jetonRef(m, i) {
  const sheetText = m[1] === undefined ? null : m[1];
  const aStart = i + (sheetText === null ? 0 : sheetText.length + 1);
  const b = m[3] === undefined ? null : m[3];
  return {
    t: 'ref', sheet: sheetText === null ? null : unq(sheetText), sheetText, a: m[2], b,
    start: i, end: i + m[0].length, aStart, bStart: b === null ? -1 : aStart + m[2].length + 1,
  };
}

function jetonMot(src, i) {
  const ch = src[i];
  if ((ch >= '0' && ch <= '9') || ch === '.') {
    const m = lireA(RE_NOMBRE, src, i);
    if (m) return { t: 'num', v: Number(m[0]), start: i, end: i + m[0].length };
  }
  const ref = lireA(RE_REF, src, i);
  if (ref) return jetonRef(ref, i);
  if (ch === "'") {
    const fin = finCitation(src, i);
    return jetonFeuille(src, i, src.slice(i, fin < 0 ? src.length : fin), fin < 0);
  }
  const id = lireA(RE_IDENT, src, i);
  if (id) {
    return src[i + id[0].length] === '!' ? jetonFeuille(src, i, id[0], false)
      : { t: 'id', v: id[0].toUpperCase(), start: i, end: i + id[0].length };
  }
  const mauvais = ch === '$' ? lireA(RE_DOLLARS, src, i)[0] : String.fromCodePoint(src.codePointAt(i));
  return { t: 'bad', start: i, end: i + mauvais.length };
}

function jetonSigne(src, i) {
  const ch = src[i];
  if (ch === '"') return jetonTexte(src, i);
  if (ch === '#' && src.startsWith(ERR_REF, i)) return { t: 'err', v: ERR_REF, start: i, end: i + ERR_REF.length };
  if (OPS_SIMPLES.includes(ch)) {
    const v = OPS_DOUBLES.has(src.slice(i, i + 2)) ? src.slice(i, i + 2) : ch;
    return { t: 'op', v, start: i, end: i + v.length };
  }
  if (ch === '(' || ch === ')') return { t: ch, start: i, end: i + 1 };
  // The separator keeps the mark typed: ";" in French notation, "," in English.
  if (ch === ',' || ch === ';') return { t: ',', v: ch, start: i, end: i + 1 };
  return jetonMot(src, i);
}

export function scan(src) {
  const toks = [];
  let i = 0;
  while (i < src.length) {
    if (RE_ESPACE.test(src[i])) {
      i++;
      continue;
    }
    const tk = jetonSigne(src, i);
    toks.push(tk);
    i = tk.end;
  }
  return toks;
}

// The text rebuilt with each token replaced by what remplacer gives it
// (undefined keeps it as written); what lies between tokens stays.
export function rewriteTokens(f, remplacer, toks = scan(f)) {
  let sortie = '';
  let i = 0;
  for (let n = 0; n < toks.length; n++) {
    const tk = toks[n];
    const nouveau = remplacer(tk, n);
    if (nouveau === undefined) continue;
    sortie += f.slice(i, tk.start) + nouveau;
    i = tk.end;
  }
  return sortie + f.slice(i);
}

// Whether token i is a name that calls a function: followed by "(".
export function isCall(toks, i) {
  const tk = toks[i];
  const suite = toks[i + 1];
  return tk.t === 'id' && suite !== undefined && suite.t === '(';
}

// The tokens of a formula to compute: anything the scanner could not read
// makes the formula unreadable.
export function tokenize(src) {
  const toks = scan(src);
  for (const tk of toks) {
    if (tk.t === 'bad' || tk.t === 'sheet' || (tk.t === 'str' && tk.open)) throw err('#NOM?');
  }
  return toks;
}

// The parts of an address written alone ("B$2"), or null: its indexes,
// its "$" marks, and its letters and digits as written.
export function addressParts(s) {
  const m = RE_ADRESSE.exec(s);
  if (!m) return null;
  return { c: colIndex(m[2]), r: Number(m[4]) - 1, ac: m[1] === '$', ar: m[3] === '$', letters: m[2], digits: m[4] };
}

// Whether a text reads as one bare name (a sheet or a defined name needs no quotes).
export function isBareName(s) {
  return RE_NOM_SEUL.test(s);
}

// Whether a text has the shape of a cell address without "$" (AB12).
export function isAddressShape(s) {
  const p = addressParts(s);
  return !!p && !s.includes('$');
}
