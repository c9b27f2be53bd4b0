// The rules for the names a user gives: sheet names, defined names, and the
// addresses typed into the name box. Pure checks over the open workbook; the
// commands that store anything live beside them.

import { wb } from '../engine/open-workbook.js';
import { FBYNAME } from '../engine/functions/catalogue.js';
import { parse } from '../engine/parser.js';
import { quoteSheet } from '../engine/rewrite.js';
import { addressParts, isBareName, unq } from '../engine/tokens.js';
import { COLS, MOTS_BOOLEENS, ROWS, colName } from '../engine/values.js';
import { SHEET_NAME_FORBIDDEN, SHEET_NAME_MAX, cur, freeSheetName } from '../grid/workbook.js';
// A defined name may not be a function's: the catalogue must hold them all.
import '../engine/functions/index.js';

export const MSG_NAME_INVALID = 'Nom invalide : commence par une lettre, sans espace (ex. TOTAL_VENTES).';
export const MSG_NAME_IS_FUNCTION = 'Ce nom est déjà celui d’une fonction. Choisissez-en un autre.';
export const MSG_REF_INVALID = 'Référence invalide. Exemple : Ventes!$E$2:$E$9';
// A defined name may not look like a cell address of any width of letters A to Z.
const RE_CELL_LIKE = /^[A-Z]{1,3}[0-9]+$/;

export function uniqueName(base) {
  return freeSheetName(base, new Set(wb.sheets.map((s) => s.name.toLowerCase())));
}

// The message that refuses n as the name of sheet i, or null.
export function validName(n, i) {
  const name = n.trim();
  if (!name) return 'Le nom ne peut pas être vide.';
  if (name.length > SHEET_NAME_MAX) return 'Le nom doit faire 31 caractères au maximum.';
  if (name.search(SHEET_NAME_FORBIDDEN) >= 0) return 'Le nom ne peut pas contenir : [ ] : * ? / \\ !';
  const low = name.toLowerCase();
  if (wb.sheets.some((s, k) => k !== i && s.name.toLowerCase() === low)) return 'Une autre feuille porte déjà ce nom.';
  return null;
}

// $C$4 for one cell, $A$1:$C$10 for a range.
export function absRange(g) {
  const abs = (r, c) => '$' + colName(c) + '$' + (r + 1);
  const first = abs(g.r1, g.c1);
  return g.r1 === g.r2 && g.c1 === g.c2 ? first : first + ':' + abs(g.r2, g.c2);
}

// What the name box takes for a name rather than an address.
export function looksLikeName(text) {
  return isBareName(text) && !addressParts(text);
}

// A cell or a range of the grid written alone ("c3", "$C$10:A1"), as the
// rectangle it covers, or null.
export function readArea(text) {
  const parts = text.split(':');
  if (parts.length > 2) return null;
  const corners = parts.map((p) => addressParts(p.trim()));
  if (corners.some((p) => !p || p.r < 0 || p.r >= ROWS || p.c >= COLS)) return null;
  const [a, b = a] = corners;
  return { r1: Math.min(a.r, b.r), c1: Math.min(a.c, b.c), r2: Math.max(a.r, b.r), c2: Math.max(a.c, b.c) };
}

// Splits "sheet!address" at its last "!": the sheet's name unquoted, or null
// without a prefix, and the address part.
export function splitSheetRef(text) {
  const k = text.lastIndexOf('!');
  if (k < 0) return { sheet: null, sheetText: null, address: text };
  const sheetText = text.slice(0, k);
  const quoted = sheetText.length > 1 && sheetText.startsWith("'") && sheetText.endsWith("'");
  return { sheet: quoted ? unq(sheetText) : sheetText, sheetText, address: text.slice(k + 1) };
}

export function findSheet(name) {
  const low = name.toLowerCase();
  return wb.sheets.findIndex((s) => s.name.toLowerCase() === low);
}

function refNode(ref) {
  try {
    const node = parse(ref);
    return node.k === 'ref' || node.k === 'range' ? node : null;
  } catch {
    return null; // unreadable: refused below like any other non-reference
  }
}

// A defined name as it is stored ({name, ref}), or {error} with the French
// message that refuses it.
export function checkDefinedName(n, ref) {
  const name = n.trim().toUpperCase();
  const target = ref.trim().replace(/^=/, '');
  if (!isBareName(name) || RE_CELL_LIKE.test(name) || Object.hasOwn(MOTS_BOOLEENS, name)) return { error: MSG_NAME_INVALID };
  if (Object.hasOwn(FBYNAME, name)) return { error: MSG_NAME_IS_FUNCTION };
  const node = refNode(target);
  if (!node) return { error: MSG_REF_INVALID };
  return { name, ref: node.sheet === null ? quoteSheet(cur().name) + '!' + target : target };
}
