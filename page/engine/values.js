// Grid size, cell keys, A1 addresses, rectangles, the kinds of value, the
// error codes and the boolean words.

import { LANG } from '../i18n/lang.js';

export const ROWS = 200;
export const COLS = 30;
export const RHW = 46;
export const DEF_W = 96;
export const LS = 'tableur-grivo-v1';

// Keys of every cell of the grid, built once so that walks share the texts.
const CLES = Array.from({ length: ROWS }, (_, r) => Array.from({ length: COLS }, (_, c) => r + ',' + c));

export function K(r, c) {
  const ligne = CLES[r];
  return (ligne && ligne[c]) || r + ',' + c;
}

// The index of a cell of the grid in flat per-cell arrays and caches.
export function cellIndex(r, c) {
  return r * COLS + c;
}

export function colName(c) {
  let n = Math.floor(c) + 1;
  let s = '';
  while (n > 0) {
    const reste = (n - 1) % 26;
    s = String.fromCharCode(65 + reste) + s;
    n = (n - 1 - reste) / 26;
  }
  return s;
}

export function colIndex(s) {
  let n = 0;
  for (const ch of String(s).toUpperCase()) n = n * 26 + (ch.charCodeAt(0) - 64);
  return n - 1;
}

export function A1(r, c) {
  return colName(c) + (r + 1);
}

export function rangeStr(g) {
  const debut = A1(g.r1, g.c1);
  return g.r1 === g.r2 && g.c1 === g.c2 ? debut : debut + ':' + A1(g.r2, g.c2);
}

export function rectsOverlap(a, b) {
  return a.r1 <= b.r2 && b.r1 <= a.r2 && a.c1 <= b.c2 && b.c1 <= a.c2;
}

export class XErr {
  constructor(code) {
    this.code = code;
  }
}

export function err(code) {
  return new XErr(code);
}

// How each language shows the codes; a code missing for a language shows in French.
const ERREURS = {
  en: { '#NOM?': '#NAME?', '#VALEUR!': '#VALUE!', '#NOMBRE!': '#NUM!', '#DIV/0!': '#DIV/0!', '#REF!': '#REF!', '#N/A': '#N/A', '#CIRC!': '#CIRC!' },
  es: { '#NOM?': '#¿NOMBRE?', '#VALEUR!': '#¡VALOR!', '#NOMBRE!': '#¡NUM!', '#DIV/0!': '#¡DIV/0!', '#REF!': '#¡REF!', '#CIRC!': '#¡CIRC!' },
  de: { '#NOM?': '#NAME?', '#VALEUR!': '#WERT!', '#NOMBRE!': '#ZAHL!', '#DIV/0!': '#DIV/0!', '#REF!': '#BEZUG!', '#N/A': '#NV', '#CIRC!': '#ZIRK!' },
  pt: { '#NOM?': '#NOME?', '#VALEUR!': '#VALOR!', '#NOMBRE!': '#NÚM!', '#DIV/0!': '#DIV/0!', '#REF!': '#REF!', '#N/A': '#N/D', '#CIRC!': '#CIRC!' },
};

export function errAff(code) {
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
// The boolean words that formulas and typed cell contents are read with.
export const MOTS_BOOLEENS = { VRAI: true, TRUE: true, FAUX: false, FALSE: false };
export const MOTS_VRAI = new Set(Object.values(BOOLEENS).map((b) => b[0]));
export const MOTS_FAUX = new Set(Object.values(BOOLEENS).map((b) => b[1]));

export function boolAff(v) {
  return BOOLEENS[LANG][v ? 0 : 1];
}

export function clamp(v, a, b) {
  return Math.max(a, Math.min(b, v));
}

const ECHAPPEMENTS = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

export function esc(s) {
  return String(s).replace(/[&<>"]/g, (ch) => ECHAPPEMENTS[ch]);
}

export function norm(s) {
  return String(s).toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

export function uid() {
  return Math.random().toString(36).slice(2, 9);
}

// A range value, as references to several cells evaluate.
export function isRange(v) {
  return v !== null && typeof v === 'object' && v.range === true;
}

// A text typed or stored that reads as a formula: "=" and something after it.
export function isFormulaText(v) {
  return typeof v === 'string' && v.length > 1 && v.charCodeAt(0) === 61;
}

// A cell formatted as text keeps what is typed into it as text, "=1+1" too.
export function isTextFormatted(cell) {
  return !!cell && !!cell.s && cell.s.fmt === 'text';
}

export function isFormula(cell) {
  return !!cell && isFormulaText(cell.v) && !isTextFormatted(cell);
}
