// The workbook changes the view and file commands make, kept together so
// that they all go through the same few writers, themselves on the mutators.

import { wb } from '../engine/open-workbook.js';
import { insertSheet, removeSheet, setActive, setName, setSheetMember, setTitle } from '../grid/mutations.js';
import { newSheet } from '../grid/workbook.js';
import { t } from '../i18n/language.js';

export function setNoGrid(sheet, hidden) {
  setSheetMember(sheet, 'noGrid', hidden ? true : undefined);
}

export function setFreeze(sheet, r, c) {
  setSheetMember(sheet, 'freeze', { r, c });
}

// The open workbook object stays the same; only its content is replaced.
export function replaceWithEmptyWorkbook() {
  setTitle(t('Classeur sans titre'));
  insertSheet(newSheet(t('Feuille {n}', { n: 1 })), 0);
  while (wb.sheets.length > 1) removeSheet(1);
  setActive(0);
  for (const name of Object.keys(wb.names || {})) setName(name, null);
}
