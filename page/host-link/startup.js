// The page's start-up, run once the whole application script has been read.

import { setWorkbook } from '../engine/open-workbook.js';
import { installerEditeur } from '../grid/editing.js';
import { installClipboard } from '../grid/clipboard-events.js';
import { installFillHandle } from '../grid/fill-handle.js';
import { installKeyboard } from '../grid/keyboard.js';
import { installMouse } from '../grid/mouse.js';
import { buildGrid, onGridScroll } from '../grid/render.js';
import { installerStockage, loadWorkbook, noteStartText } from '../grid/storage.js';
import { afterSheetChange } from '../grid/sheet-change.js';
import { installCSV } from '../tools/csv-commands.js';
import { installFiles } from '../tools/files.js';
import { installFindPanel } from '../tools/find-replace.js';
import { installValidationButton } from '../tools/validation.js';
import { installPrint } from '../tools/print.js';
import { installFormatLists } from '../tools/format-commands.js';
import { installMenus } from '../tools/menus.js';
import { installRibbon, restoreTab } from '../tools/ribbon.js';
import { installSheets } from '../tools/sheet-actions.js';
import { installViewControls } from '../tools/view-commands.js';
import { LOCAL, ouvrirVie } from './host-link.js';
import { langueInitiale, setLang } from '../i18n/lang.js';
import { appliquerLangue } from '../i18n/language.js';
import { brancherControles, restaurerZoom } from '../shell/controls.js';

export function demarrerPage() {
  setLang(langueInitiale());
  installerEditeur();
  installKeyboard();
  installMouse();
  installFillHandle();
  installClipboard();
  installerStockage();
  appliquerLangue();
  if (LOCAL) ouvrirVie();
  restaurerZoom();
  installRibbon();
  installMenus();
  installViewControls();
  installFormatLists();
  restoreTab();
  setWorkbook(loadWorkbook());
  buildGrid();
  // The active sheet's saved selection comes back with it.
  afterSheetChange(false);
  noteStartText();
  installFiles();
  installCSV();
  installPrint();
  brancherControles();
  installSheets();
  installFindPanel();
  installValidationButton();
  document.getElementById('grid-wrap').addEventListener('scroll', onGridScroll, { passive: true });
  document.getElementById('grid-wrap').focus({ preventScroll: true });
}
