// The workbook file's text: written compact, and read back only when it has
// the shape of a workbook, then made sound exactly as a stored workbook is.

import { normalizeWorkbook } from '../grid/workbook.js';
import { t } from '../i18n/language.js';

export const FILE_EXT = '.grivo';
const FILE_FORMAT = 2;
const NAME_MAX = 80;

export function grivoType() {
  return { description: t('Classeur Tableur Grivo'), accept: { 'application/json': [FILE_EXT] } };
}

export function workbookText(w, app) {
  return JSON.stringify({ app, format: FILE_FORMAT, title: w.title, active: w.active, sheets: w.sheets, names: w.names || {} });
}

const isObject = (x) => x !== null && typeof x === 'object' && !Array.isArray(x);

function looksLikeWorkbook(x) {
  return isObject(x) && Array.isArray(x.sheets) && x.sheets.length > 0
    && x.sheets.every((s) => isObject(s) && typeof s.name === 'string' && isObject(s.cells));
}

function parse(text) {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

const withoutExtension = (name) => String(name || '').replace(/\.[^.]*$/, '');

// The workbook a file's text holds, or null when it holds none.
export function readWorkbookText(text, name) {
  const x = parse(text);
  if (!looksLikeWorkbook(x)) return null;
  const title = typeof x.title === 'string' && x.title.trim() ? x.title : withoutExtension(name);
  return normalizeWorkbook({ title, sheets: x.sheets, active: x.active, names: x.names });
}

// A file name made from a title: characters no file system accepts become spaces.
export function safeName(s) {
  const name = String(s).replace(/[<>:"/\\|?*\u0000-\u001f]/g, ' ').trim();
  return (name || t('Classeur')).slice(0, NAME_MAX);
}
