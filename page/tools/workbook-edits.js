// The workbook changes the view and file commands make, kept together so
// that they all go through the same few writers.

import { wb } from '../engine/open-workbook.js';
import { newSheet } from '../grid/workbook.js';
import { t } from '../i18n/language.js';

export function setNoGrid(sheet, hidden) {
  if (hidden) sheet.noGrid = true;
  else delete sheet.noGrid;
}

export function setFreeze(sheet, r, c) {
  sheet.freeze = { r, c };
}

// The open workbook object stays the same; only its content is replaced.
export function replaceWithEmptyWorkbook() {
  wb.title = t('Classeur sans titre');
  wb.sheets = [newSheet(t('Feuille {n}', { n: 1 }))];
  wb.active = 0;
  wb.names = {};
}
