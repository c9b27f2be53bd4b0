// The page's start-up, run once the whole application script has been read.

import { setWorkbook, wb } from '../engine/open-workbook.js';
import { installerEditeur } from '../grid/editing.js';
import { installKeyboard } from '../grid/keyboard.js';
import { installMouse } from '../grid/mouse.js';
import { buildGrid, onGridScroll, render } from '../grid/render.js';
import { setSel } from '../grid/selection-state.js';
import { installerStockage, loadWorkbook } from '../grid/storage.js';
import { applyColWidths } from '../grid/table.js';
import { cur } from '../grid/workbook.js';
import { installFormatLists } from '../tools/format-commands.js';
import { installMenus } from '../tools/menus.js';
import { installRibbon, restoreTab } from '../tools/ribbon.js';
import { installViewControls } from '../tools/view-commands.js';
import { LOCAL, ouvrirVie } from './host-link.js';
import { langueInitiale, setLang } from '../i18n/lang.js';
import { appliquerLangue, t } from '../i18n/language.js';
import { brancherControles, restaurerZoom } from '../shell/controls.js';

export function demarrerPage() {
  setLang(langueInitiale());
  installerEditeur();
  installKeyboard();
  installMouse();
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
  document.getElementById('wb-title').value = wb.title || t('Classeur sans titre');
  buildGrid();
  const gardee = cur().sel;
  if (gardee) setSel(gardee.ar, gardee.ac, gardee.er, gardee.ec);
  applyColWidths();
  render();
  brancherControles();
  document.getElementById('grid-wrap').addEventListener('scroll', onGridScroll, { passive: true });
  document.getElementById('grid-wrap').focus({ preventScroll: true });
}
