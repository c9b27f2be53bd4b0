// Rewriting the references inside formula texts: moving them with copied
// cells, following inserted and deleted rows and columns, renaming sheets and
// normalising typed formulas. Texts in double quotes are never touched.

import { RE_APPEL, splitFormula } from './formula-text.js';
import { ERR_REF, RE_SRC_FEUILLE, unq } from './tokens.js';
import { colIndex, colName } from './values.js';

const RE_SRC_COIN = '(\\$?)([A-Za-z]{1,3})(\\$?)([0-9]+)';

// A reference not glued to the identifier, number or quoted name before it,
// nor to a name, call or decimal part after it; or else a quoted sheet name
// with no reference behind it, matched only to be stepped over whole.
const RE_FREF = new RegExp(
  `(?<![\\p{L}\\p{Nd}_.$'])(?:(${RE_SRC_FEUILLE})!)?${RE_SRC_COIN}(?::${RE_SRC_COIN})?(?![\\p{L}\\p{Nd}_(.])` +
    "|'(?:[^']|'')*'?",
  'gu',
);
// "#" too, so that the error literal #REF! is never read as a sheet named REF.
const RE_PFX_NU = /(?<![\p{L}\p{Nd}_.#])([\p{L}_][\p{L}\p{Nd}_.]*)!/gu;
export const RE_NOM_NU = /^[\p{L}_][\p{L}\p{Nd}_.]*$/u;
export const RE_FORME_ADRESSE = /^[A-Za-z]{1,3}[0-9]+$/;
// Column ZZZ: beyond it a column needs four letters and no longer reads as a reference.
const DERNIERE_COLONNE_ECRITE = 18277;

export function refStr(x) {
  return (x.ac ? '$' : '') + colName(x.c) + (x.ar ? '$' : '') + (x.r + 1);
}

export function transformRefs(f, cb) {
  let sortie = '';
  let hors = '';
  for (const p of splitFormula(f)) {
    if (p.k !== 'texte') {
      hors += p.s;
      continue;
    }
    sortie += remplacerRefs(hors, cb) + p.s;
    hors = '';
  }
  return sortie + remplacerRefs(hors, cb);
}

function remplacerRefs(s, cb) {
  return s === '' ? s : s.replace(RE_FREF, (...m) => remplacerRef(m, cb));
}

function remplacerRef(m, cb) {
  // A row number beyond exact integers could not be written back as digits.
  if (m[3] === undefined || Number(m[5]) > Number.MAX_SAFE_INTEGER || Number(m[9]) > Number.MAX_SAFE_INTEGER) return m[0];
  const pfx = m[1];
  const a = coin(m[2], m[3], m[4], m[5]);
  const b = m[7] === undefined ? null : coin(m[6], m[7], m[8], m[9]);
  const res = cb(pfx === undefined ? null : unq(pfx), a, b);
  if (res === undefined) return m[0];
  if (res === null || res.some(horsDesAdresses)) return ERR_REF;
  return (pfx === undefined ? '' : pfx + '!') + res.map(refStr).join(':');
}

function horsDesAdresses(x) {
  return x.r < 0 || x.c < 0 || x.c > DERNIERE_COLONNE_ECRITE;
}

function coin(dollarCol, lettres, dollarLigne, chiffres) {
  return { c: colIndex(lettres), r: Number(chiffres) - 1, ac: dollarCol === '$', ar: dollarLigne === '$' };
}

export function shiftFormula(f, dr, dc) {
  if (dr === 0 && dc === 0) return f;
  const bouger = (x) => ({ c: x.ac ? x.c : x.c + dc, r: x.ar ? x.r : x.r + dr, ac: x.ac, ar: x.ar });
  return transformRefs(f, (sheet, a, b) => (b ? [bouger(a), bouger(b)] : [bouger(a)]));
}

export function normalizeFormula(f) {
  const pieces = splitFormula(f.slice(1));
  let ouvertes = 0;
  for (const p of pieces) {
    if (p.k !== 'code') continue;
    p.s = p.s.replace(RE_APPEL, (nom) => nom.toUpperCase());
    ouvertes += soldeParentheses(p.s);
  }
  let corps = transformRefs(pieces.map((p) => p.s).join(''), (sheet, a, b) => (b ? [a, b] : [a]));
  const derniere = pieces[pieces.length - 1];
  if (ouvertes > 0 && !(derniere && derniere.ouvert)) corps += ')'.repeat(ouvertes);
  return '=' + corps;
}

function soldeParentheses(s) {
  let n = 0;
  for (let i = 0; i < s.length; i++) {
    const ch = s.charCodeAt(i);
    if (ch === 40) n++;
    else if (ch === 41) n--;
  }
  return n;
}

export function quoteSheet(n) {
  return RE_NOM_NU.test(n) && !RE_FORME_ADRESSE.test(n) ? n : "'" + n.replace(/'/g, "''") + "'";
}

// Where index x of the edited axis goes; null when its row or column is deleted.
function indexApresStructure(x, e) {
  if (x < e.at) return x;
  if (!e.del) return x + e.n;
  return x >= e.at + e.n ? x - e.n : null;
}

// References after inserting or deleting e.n rows (e.axis "r") or columns
// ("c") at index e.at of the sheet named e.sheet (deleting when e.del).
// surActive says whether references without a sheet prefix designate that
// sheet, that is whether the text belongs to it.
export function structuralRefs(f, e, surActive) {
  const k = e.axis === 'r' ? 'r' : 'c';
  const feuille = e.sheet.toLowerCase();
  return transformRefs(f, (sheet, a, b) => {
    if (sheet === null ? !surActive : sheet.toLowerCase() !== feuille) return undefined;
    if (b === null) {
      const x = indexApresStructure(a[k], e);
      return x === null ? null : [{ ...a, [k]: x }];
    }
    const [prem, dern] = a[k] <= b[k] ? [a, b] : [b, a];
    let x1 = indexApresStructure(prem[k], e);
    let x2 = indexApresStructure(dern[k], e);
    if (x1 === null) x1 = e.at;
    if (x2 === null) x2 = e.at - 1;
    return x2 < x1 ? null : [{ ...prem, [k]: x1 }, { ...dern, [k]: x2 }];
  });
}

// Every sheet prefix naming ancien (without regard to case) is rewritten for nouveau.
export function renameSheetRefs(f, ancien, nouveau) {
  const cle = ancien.toLowerCase();
  const pieces = splitFormula(f);
  return pieces.map((p, i) => {
    if (p.k === 'code') {
      return p.s.replace(RE_PFX_NU, (tout, nom) => (nom.toLowerCase() === cle ? quoteSheet(nouveau) + '!' : tout));
    }
    const suite = pieces[i + 1];
    const prefixe = p.k === 'feuille' && !p.ouvert && suite !== undefined && suite.s[0] === '!';
    return prefixe && unq(p.s).toLowerCase() === cle ? quoteSheet(nouveau) : p.s;
  }).join('');
}
