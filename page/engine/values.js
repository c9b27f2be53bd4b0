// Grid size, cell keys, A1 addresses, rectangles, the kinds of value, the
// error codes and the coercions between kinds.

const ROWS = 200;
const COLS = 30;
const RHW = 46;
const DEF_W = 96;
const LS = 'tableur-grivo-v1';

// Keys of every cell of the grid, built once so that walks share the texts.
const CLES = Array.from({ length: ROWS }, (_, r) => Array.from({ length: COLS }, (_, c) => r + ',' + c));

function K(r, c) {
  const ligne = CLES[r];
  return (ligne && ligne[c]) || r + ',' + c;
}

function colName(c) {
  let n = Math.floor(c) + 1;
  let s = '';
  while (n > 0) {
    const reste = (n - 1) % 26;
    s = String.fromCharCode(65 + reste) + s;
    n = (n - 1 - reste) / 26;
  }
  return s;
}

function colIndex(s) {
  let n = 0;
  for (const ch of String(s).toUpperCase()) n = n * 26 + (ch.charCodeAt(0) - 64);
  return n - 1;
}

function A1(r, c) {
  return colName(c) + (r + 1);
}

const RE_A1 = /^\$?([A-Za-z]{1,3})\$?(\d+)$/;

function parseA1(s) {
  if (typeof s !== 'string') return null;
  const m = RE_A1.exec(s.trim());
  return m ? { r: Number(m[2]) - 1, c: colIndex(m[1]) } : null;
}

function parseRange(s) {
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

function rangeStr(g) {
  const debut = A1(g.r1, g.c1);
  return g.r1 === g.r2 && g.c1 === g.c2 ? debut : debut + ':' + A1(g.r2, g.c2);
}

class XErr {
  constructor(code) {
    this.code = code;
  }
}

function err(code) {
  return new XErr(code);
}

// How each language shows the codes; a code missing for a language shows in French.
const ERREURS = {
  en: { '#NOM?': '#NAME?', '#VALEUR!': '#VALUE!', '#NOMBRE!': '#NUM!', '#DIV/0!': '#DIV/0!', '#REF!': '#REF!', '#N/A': '#N/A', '#CIRC!': '#CIRC!' },
  es: { '#NOM?': '#¿NOMBRE?', '#VALEUR!': '#¡VALOR!', '#NOMBRE!': '#¡NUM!', '#DIV/0!': '#¡DIV/0!', '#REF!': '#¡REF!', '#CIRC!': '#¡CIRC!' },
  de: { '#NOM?': '#NAME?', '#VALEUR!': '#WERT!', '#NOMBRE!': '#ZAHL!', '#DIV/0!': '#DIV/0!', '#REF!': '#BEZUG!', '#N/A': '#NV', '#CIRC!': '#ZIRK!' },
  pt: { '#NOM?': '#NOME?', '#VALEUR!': '#VALOR!', '#NOMBRE!': '#NÚM!', '#DIV/0!': '#DIV/0!', '#REF!': '#REF!', '#N/A': '#N/D', '#CIRC!': '#CIRC!' },
};

function errAff(code) {
  const table = ERREURS[LANG];
  return table && Object.hasOwn(table, code) ? table[code] : code;
}

// [true word, false word] per language.
const BOOLEENS = {
  fr: ['VRAI', 'FAUX'],
  en: ['TRUE', 'FALSE'],
  es: ['VERDADERO', 'FALSO'],
  de: ['WAHR', 'FALSCH'],
  pt: ['VERDADEIRO', 'FALSO'],
};
const MOTS_VRAI = new Set(Object.values(BOOLEENS).map((b) => b[0]));
const MOTS_FAUX = new Set(Object.values(BOOLEENS).map((b) => b[1]));

function boolAff(v) {
  return BOOLEENS[LANG][v ? 0 : 1];
}

function toNum(v) {
  if (v == null) return 0;
  if (typeof v === 'number') return v;
  if (typeof v === 'boolean') return v ? 1 : 0;
  if (v instanceof XErr) throw v;
  if (typeof v === 'string') {
    if (v === '') return 0;
    const n = parseNum(v);
    if (n !== null) return n;
    const d = parseDate(v);
    if (d !== null) return d;
  }
  throw err('#VALEUR!');
}

function toStr(v) {
  if (v == null) return '';
  if (v instanceof XErr) throw v;
  if (typeof v === 'number') return fmtGeneral(v);
  if (typeof v === 'boolean') return boolAff(v);
  if (typeof v === 'string') return v;
  throw err('#VALEUR!');
}

function toStrSafe(v) {
  if (v instanceof XErr) return v.code;
  try {
    return toStr(v);
  } catch (e) {
    if (e instanceof XErr) return e.code;
    throw e;
  }
}

function toBool(v) {
  if (v == null) return false;
  if (typeof v === 'boolean') return v;
  if (typeof v === 'number') return v !== 0;
  if (v instanceof XErr) throw v;
  if (typeof v === 'string') {
    const mot = v.toUpperCase();
    if (MOTS_VRAI.has(mot)) return true;
    if (MOTS_FAUX.has(mot)) return false;
  }
  throw err('#VALEUR!');
}

function rank(v) {
  if (typeof v === 'string') return 1;
  if (typeof v === 'boolean') return 2;
  return 0;
}

let COLL_BASE = null;
let COLL_FR = null;

function collBase() {
  return COLL_BASE || (COLL_BASE = new Intl.Collator('fr', { sensitivity: 'base' }));
}

function collFr() {
  return COLL_FR || (COLL_FR = new Intl.Collator('fr'));
}

// An empty value stands for the zero of the other side's kind.
function videSelon(autre) {
  if (typeof autre === 'string') return '';
  if (typeof autre === 'boolean') return false;
  return 0;
}

function cmpVals(a, b) {
  if (a == null) a = videSelon(b);
  if (b == null) b = videSelon(a);
  const ecart = rank(a) - rank(b);
  if (ecart) return ecart;
  if (typeof a === 'string') return Math.sign(collBase().compare(a, b));
  if (a < b) return -1;
  if (a > b) return 1;
  return 0;
}

function clamp(v, a, b) {
  return Math.max(a, Math.min(b, v));
}

const ECHAPPEMENTS = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

function esc(s) {
  return String(s).replace(/[&<>"]/g, (ch) => ECHAPPEMENTS[ch]);
}

function norm(s) {
  return String(s).toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

function uid() {
  return Math.random().toString(36).slice(2, 9);
}
