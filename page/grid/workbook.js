// The workbook, sheet, cell and style records: access to the open workbook,
// new sheets, and the normaliser that fills defaults, upgrades older records
// and drops whatever a stored or opened record holds that the page cannot use.
// Records come from local storage and from files, so nothing in them is
// trusted: no stored text may reach the style sheet, no stored number may make
// drawing throw, and a key such as "__proto__" never becomes a cell.

import { wb } from '../engine/open-workbook.js';
import { isAddressShape, isBareName } from '../engine/tokens.js';
import { COLS, K, MOTS_BOOLEENS, ROWS, clamp, uid } from '../engine/values.js';
import { t } from '../i18n/language.js';

export function cur() {
  return wb.sheets[wb.active];
}

export function getCell(r, c, sheet = cur()) {
  return sheet.cells[K(r, c)];
}

export function newSheet(name) {
  return normalizeSheet({ name });
}

export const PALETTE_FOND = ['jaune', 'vert', 'bleu', 'rouge', 'violet', 'gris'];
export const PALETTE_TEXTE = ['rouge', 'vert', 'bleu', 'orange', 'violet', 'gris'];
export const POLICES = ['Arial', 'Calibri', 'Cambria', 'Georgia', 'Times New Roman', 'Verdana', 'Courier New'];
const FORMATS_NOMBRE = ['number', 'currency', 'percent', 'date', 'datelong', 'time', 'datetime', 'sci', 'text'];
export const TAILLE_POLICE_DEFAUT = 13;
const TAILLE_POLICE_MIN = 6;
const TAILLE_POLICE_MAX = 96;
const TYPES_REGLES = ['bars', 'scale', 'neg', 'gt', 'lt', 'eq', 'txt', 'top', 'dup'];
const COULEURS_REGLES = ['rouge', 'jaune', 'vert', 'bleu'];
const TYPES_GRAPHIQUES = ['bar', 'line', 'area', 'pie', 'doughnut'];
const RE_ID_GRAPHIQUE = /^[0-9a-z]{1,7}$/;
const RE_INDICE = /^(0|[1-9]\d{0,3})$/;

function estObjet(x) {
  return x !== null && typeof x === 'object' && !Array.isArray(x);
}

function dansListe(liste) {
  return (v) => (liste.includes(v) ? v : undefined);
}

function vraiSeulement(v) {
  return v === true ? true : undefined;
}

// An integer clamped into lo … hi; anything that is not a finite number is dropped.
function entierBorne(lo, hi) {
  return (v) => (typeof v === 'number' && Number.isFinite(v) ? clamp(Math.trunc(v), lo, hi) : undefined);
}

function tailleDePolice(v) {
  if (typeof v !== 'number' || !Number.isFinite(v)) return undefined;
  const n = clamp(v, TAILLE_POLICE_MIN, TAILLE_POLICE_MAX);
  return n === TAILLE_POLICE_DEFAUT ? undefined : n;
}

function texteSeulement(v) {
  return typeof v === 'string' && v !== '' ? v : undefined;
}

function sansZero(f) {
  return (v) => {
    const x = f(v);
    return x === 0 ? undefined : x;
  };
}

// Each style member with the rule that keeps a valid value (possibly clamped)
// and gives undefined for anything else, which removes the member.
const REGLES_STYLE = {
  b: vraiSeulement, i: vraiSeulement, u: vraiSeulement, st: vraiSeulement, wrap: vraiSeulement,
  al: dansListe(['l', 'c', 'r']),
  va: dansListe(['t', 'b']),
  ind: sansZero(entierBorne(0, 10)),
  bg: dansListe(PALETTE_FOND),
  col: dansListe(PALETTE_TEXTE),
  fs: tailleDePolice,
  ff: dansListe(POLICES),
  bt: dansListe([1, 2]), bb: dansListe([1, 2]), bl: dansListe([1, 2]), br: dansListe([1, 2]),
  bd: dansListe([1]),
  link: texteSeulement,
  fmt: dansListe(FORMATS_NOMBRE),
  dec: entierBorne(0, 10),
};

// In place; returns whether any member is left.
function nettoyerStyle(s) {
  let reste = false;
  for (const k in s) {
    const regle = Object.hasOwn(REGLES_STYLE, k) ? REGLES_STYLE[k] : null;
    const v = regle ? regle(s[k]) : undefined;
    if (v === undefined) delete s[k];
    else {
      if (v !== s[k]) s[k] = v;
      reste = true;
    }
  }
  return reste;
}

function indiceValide(texte, limite) {
  return RE_INDICE.test(texte) && Number(texte) < limite;
}

// Only the grid's own keys: "0,2", never "00,2", "0,30" or "__proto__".
function cleDeCellule(cle) {
  const virgule = cle.indexOf(',');
  if (virgule < 1) return false;
  const r = Number(cle.slice(0, virgule));
  const c = Number(cle.slice(virgule + 1));
  return Number.isInteger(r) && Number.isInteger(c) && r >= 0 && r < ROWS && c >= 0 && c < COLS && K(r, c) === cle;
}

function texteBrut(v) {
  if (typeof v === 'string') return v;
  if (typeof v === 'number' && Number.isFinite(v)) return String(v);
  return '';
}

// A cell record, cleaned in place; false when nothing usable is left.
function nettoyerCellule(cell) {
  if (!estObjet(cell)) return false;
  for (const k in cell) if (k !== 'v' && k !== 's' && k !== 'note') delete cell[k];
  const v = texteBrut(cell.v);
  if (cell.v !== v) cell.v = v;
  if ('s' in cell && !(estObjet(cell.s) && nettoyerStyle(cell.s))) delete cell.s;
  if ('note' in cell && !texteSeulement(cell.note)) delete cell.note;
  return true;
}

function nettoyerCellules(cells) {
  for (const k in cells) {
    if (!cleDeCellule(k) || !nettoyerCellule(cells[k])) delete cells[k];
  }
}

// A map from a row or column index to a value; entries whose key is no index
// of the grid, or whose value the rule refuses, are dropped.
function nettoyerCarte(carte, limite, valeurValide) {
  for (const k of Object.keys(carte)) {
    if (!indiceValide(k, limite) || !valeurValide(carte[k])) delete carte[k];
  }
}

function tailleValide(v) {
  return typeof v === 'number' && Number.isFinite(v) && v > 0;
}

function nombreOuDefaut(v, defaut) {
  return typeof v === 'number' && Number.isFinite(v) ? v : defaut;
}

function regleValide(regle) {
  if (!estObjet(regle) || typeof regle.range !== 'string' || !TYPES_REGLES.includes(regle.type)) return false;
  if ('v' in regle && typeof regle.v !== 'string') regle.v = texteBrut(regle.v);
  if ('color' in regle && !COULEURS_REGLES.includes(regle.color)) delete regle.color;
  return true;
}

// Sizes and positions fall back to those of a new chart rather than losing it.
function graphiqueValide(ch) {
  if (!estObjet(ch) || typeof ch.range !== 'string' || !TYPES_GRAPHIQUES.includes(ch.type)) return false;
  if (typeof ch.id !== 'string' || !RE_ID_GRAPHIQUE.test(ch.id)) ch.id = uid();
  for (const [k, defaut] of [['x', 0], ['y', 30], ['w', 420], ['h', 280]]) {
    const v = nombreOuDefaut(ch[k], defaut);
    if (v !== ch[k]) ch[k] = v;
  }
  if (!(ch.w > 0)) ch.w = 420;
  if (!(ch.h > 0)) ch.h = 280;
  return true;
}

function validationValide(dv) {
  return estObjet(dv) && typeof dv.range === 'string' && typeof dv.src === 'string';
}

function filtreValide(f) {
  if (!estObjet(f) || typeof f.range !== 'string') return false;
  if (!estObjet(f.hide)) f.hide = {};
  nettoyerCarte(f.hide, COLS, (liste) => Array.isArray(liste) && liste.every((x) => typeof x === 'string'));
  return true;
}

function selectionValide(sel) {
  return estObjet(sel) && ['ar', 'ac', 'er', 'ec'].every((k) => Number.isInteger(sel[k]))
    && sel.ar >= 0 && sel.er >= 0 && sel.ar < ROWS && sel.er < ROWS
    && sel.ac >= 0 && sel.ec >= 0 && sel.ac < COLS && sel.ec < COLS;
}

function estVideStocke(v) {
  return v === undefined || v === null || v === false || v === 0 || v === '';
}

const CARTES_DE_FEUILLE = [['cells', null], ['colW', COLS], ['rowH', ROWS]];
const LISTES_DE_FEUILLE = [['cf', regleValide], ['charts', graphiqueValide], ['merges', (m) => typeof m === 'string'], ['valid', validationValide]];
const MASQUES_DE_FEUILLE = [['hiddenRows', ROWS], ['hiddenCols', COLS]];

function remplirCarte(sheet, k) {
  if (estVideStocke(sheet[k]) || !estObjet(sheet[k])) sheet[k] = {};
}

function remplirListe(sheet, k, valide) {
  if (estVideStocke(sheet[k]) || !Array.isArray(sheet[k])) sheet[k] = [];
  else if (!sheet[k].every(valide)) sheet[k] = sheet[k].filter(valide);
}

function gelDeFeuille(sheet) {
  const f = sheet.freeze;
  if (estVideStocke(f) || !estObjet(f)) {
    return { r: estVideStocke(sheet.freezeRow) ? 0 : 1, c: estVideStocke(sheet.freezeCol) ? 0 : 1 };
  }
  const r = entierBorne(0, ROWS - 1)(f.r) ?? 0;
  const c = entierBorne(0, COLS - 1)(f.c) ?? 0;
  return r === f.r && c === f.c ? f : { r, c };
}

// Every sheet is normalised after every change of the sheet list, so a map of
// cells is checked once: the page's own commands only write valid cells.
const CELLULES_VERIFIEES = new WeakSet();

function verifierCellules(cells) {
  if (CELLULES_VERIFIEES.has(cells)) return;
  nettoyerCellules(cells);
  CELLULES_VERIFIEES.add(cells);
}

// Fills the defaults in place, upgrades older members and drops invalid
// content; a valid record keeps its members, their order and their values.
export function normalizeSheet(sheet) {
  for (const [k, limite] of CARTES_DE_FEUILLE) {
    remplirCarte(sheet, k);
    if (k === 'cells') verifierCellules(sheet.cells);
    else nettoyerCarte(sheet[k], limite, tailleValide);
  }
  for (const [k, valide] of LISTES_DE_FEUILLE) remplirListe(sheet, k, valide);
  for (const [k, limite] of MASQUES_DE_FEUILLE) {
    remplirCarte(sheet, k);
    nettoyerCarte(sheet[k], limite, (v) => v === true);
  }
  if (sheet.filter === undefined || (sheet.filter !== null && !filtreValide(sheet.filter))) sheet.filter = null;
  const gel = gelDeFeuille(sheet);
  if (gel !== sheet.freeze) sheet.freeze = gel;
  delete sheet.freezeRow;
  delete sheet.freezeCol;
  if ('sel' in sheet && !selectionValide(sheet.sel)) delete sheet.sel;
  if ('noGrid' in sheet && sheet.noGrid !== true) delete sheet.noGrid;
  return sheet;
}

export const SHEET_NAME_FORBIDDEN = /[[\]:*?/\\!]/g;
export const SHEET_NAME_MAX = 31;

// base, or base followed by " (k)" with the smallest k from 2 that no name of
// pris (lower case) holds, cut so that the name stays within the length limit.
export function freeSheetName(base, pris) {
  let nom = base;
  for (let k = 2; pris.has(nom.toLowerCase()); k++) {
    const suffixe = ' (' + k + ')';
    nom = base.slice(0, SHEET_NAME_MAX - suffixe.length) + suffixe;
  }
  return nom;
}

// Sheet names must be usable in references: present, without the forbidden
// characters, at most 31 characters and unique ignoring case.
function nommerFeuilles(sheets) {
  const pris = new Set();
  sheets.forEach((sh, i) => {
    const brut = typeof sh.name === 'string' ? sh.name : '';
    let base = brut.replace(SHEET_NAME_FORBIDDEN, ' ').trim().slice(0, SHEET_NAME_MAX).trim();
    if (!base) base = t('Feuille {n}', { n: i + 1 });
    const nom = freeSheetName(base, pris);
    pris.add(nom.toLowerCase());
    if (nom !== sh.name) sh.name = nom;
  });
}

function nomDefiniValide(nom, ref) {
  return typeof ref === 'string' && isBareName(nom) && nom === nom.toUpperCase()
    && !isAddressShape(nom) && !Object.hasOwn(MOTS_BOOLEENS, nom);
}

function nomsDefinis(names) {
  if (!estObjet(names)) return {};
  for (const k of Object.keys(names)) if (!nomDefiniValide(k, names[k])) delete names[k];
  return names;
}

// The workbook record made sound in place, or null when it has no sheet.
export function normalizeWorkbook(w) {
  if (!estObjet(w) || !Array.isArray(w.sheets)) return null;
  const sheets = w.sheets.filter(estObjet);
  if (!sheets.length) return null;
  if (sheets.length !== w.sheets.length) w.sheets = sheets;
  sheets.forEach(normalizeSheet);
  nommerFeuilles(sheets);
  if (typeof w.title !== 'string' || !w.title.trim()) w.title = t('Classeur sans titre');
  const actif = typeof w.active === 'number' && Number.isFinite(w.active) ? Math.trunc(w.active) : 0;
  w.active = clamp(actif, 0, sheets.length - 1);
  w.names = nomsDefinis(w.names);
  return w;
}
