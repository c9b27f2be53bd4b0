// Formula tokenizer: turns the text after "=" into a flat list of tokens.

import { err } from './values.js';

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
const RE_ESPACE = /\s/;
const OPS_DOUBLES = new Set(['<=', '>=', '<>']);
const OPS_SIMPLES = '+-*/^&=<>%';
export const ERR_REF = '#REF!';

export function unq(s) {
  return s.charCodeAt(0) === 39 ? s.slice(1, -1).replace(/''/g, "'") : s;
}

function lireA(re, src, i) {
  re.lastIndex = i;
  return re.exec(src);
}

// Reads a double-quoted text starting at i; returns [text, next index].
function lireTexte(src, i) {
  let v = '';
  let j = i + 1;
  for (;;) {
    const fin = src.indexOf('"', j);
    if (fin < 0) throw err('#NOM?');
    v += src.slice(j, fin);
    if (src.charCodeAt(fin + 1) !== 34) return [v, fin + 1];
    v += '"';
    j = fin + 2;
  }
}

export function tokenize(src) {
  const toks = [];
  let i = 0;
  while (i < src.length) {
    const ch = src[i];
    if (ch === '"') {
      const [v, j] = lireTexte(src, i);
      toks.push({ t: 'str', v });
      i = j;
    } else if (ch === '#') {
      if (!src.startsWith(ERR_REF, i)) throw err('#NOM?');
      toks.push({ t: 'err', v: ERR_REF });
      i += ERR_REF.length;
    } else if (OPS_SIMPLES.includes(ch)) {
      const v = OPS_DOUBLES.has(src.slice(i, i + 2)) ? src.slice(i, i + 2) : ch;
      toks.push({ t: 'op', v });
      i += v.length;
    } else if (ch === '(' || ch === ')') {
      toks.push({ t: ch });
      i++;
    } else if (ch === ',' || ch === ';') {
      toks.push({ t: ',' });
      i++;
    } else if (RE_ESPACE.test(ch)) {
      i++;
    } else {
      const m = debutNombre(ch) ? lireA(RE_NOMBRE, src, i) : lireA(RE_REF, src, i) || lireA(RE_IDENT, src, i);
      if (!m) throw err('#NOM?');
      toks.push(jetonLu(m));
      i += m[0].length;
    }
  }
  return toks;
}

// Numbers are tried first, so a sheet name that starts with a digit must be quoted.
function debutNombre(ch) {
  return (ch >= '0' && ch <= '9') || ch === '.';
}

// The token for a match of one of the three patterns tried above.
function jetonLu(m) {
  if (m.length === 1) {
    return debutNombre(m[0][0]) ? { t: 'num', v: Number(m[0]) } : { t: 'id', v: m[0].toUpperCase() };
  }
  return { t: 'ref', sheet: m[1] === undefined ? null : unq(m[1]), a: m[2], b: m[3] === undefined ? null : m[3] };
}
