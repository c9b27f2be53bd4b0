// The page's start-up, run once the whole application script has been read.

import { setWorkbook } from '../engine/open-workbook.js';
import { installerEditeur } from '../grid/editing.js';
import { installClipboard } from '../grid/clipboard-events.js';
import { installFillHandle } from '../grid/fill-handle.js';
import { installKeyboard } from '../grid/keyboard.js';
import { installMouse } from '../grid/mouse.js';
import { buildGrid, onGridScroll, refitWhenFontsArrive } from '../grid/render.js';
import { installerStockage, loadWorkbook, noteStartText } from '../grid/storage.js';
import { afterSheetChange } from '../grid/sheet-change.js';
import { installCharts } from '../tools/chart-cards.js';
import { installCSV } from '../tools/csv-commands.js';
import { STANDALONE, updateFileState } from '../tools/file-state.js';
import { installFiles } from '../tools/files.js';
import { installFindPanel } from '../tools/find-replace.js';
import { installValidationButton } from '../tools/validation.js';
import { installPrint } from '../tools/print.js';
import { installFormatLists } from '../tools/format-commands.js';
import { installLanguageChoice } from '../tools/language-switch.js';
import { installMenus } from '../tools/menus.js';
import { installRibbon, restoreTab } from '../tools/ribbon.js';
import { installSheets } from '../tools/sheet-actions.js';
import { installViewControls } from '../tools/view-commands.js';
import { ouvrirVie } from './heartbeat.js';
import { GRIVO_CONFIG, LOCAL, afficherLienTelechargement } from './host-link.js';
import { demarrerRecherches } from './update-check.js';
import { langueInitiale, setLang } from '../i18n/lang.js';
import { appliquerLangue } from '../i18n/language.js';
import { brancherControles, restaurerZoom } from '../shell/controls.js';

// Handlers and controls that wait for the user, before anything is shown.
function brancher() {
  installerEditeur();
  installKeyboard();
  installMouse();
  installFillHandle();
  installClipboard();
  installerStockage();
}

function preparerInterface() {
  restaurerZoom();
  installCharts();
  installRibbon();
  installMenus();
  installViewControls();
  installLanguageChoice();
  installFormatLists();
  installFindPanel();
  installValidationButton();
  restoreTab();
}

// The kept file state, the controls of a top-level page and the leave guard
// come before the workbook.
function preparerFichiers() {
  installFiles();
  installCSV();
  installPrint();
  brancherControles();
  installSheets();
}

export function demarrerPage() {
  setLang(langueInitiale());
  brancher();
  appliquerLangue();
  afficherLienTelechargement();
  if (LOCAL) ouvrirVie();
  if (STANDALONE && GRIVO_CONFIG) demarrerRecherches();
  preparerInterface();
  preparerFichiers();
  setWorkbook(loadWorkbook());
  buildGrid();
  refitWhenFontsArrive();
  // The active sheet's saved selection comes back with it.
  afterSheetChange(false);
  updateFileState();
  noteStartText();
  document.getElementById('grid-wrap').addEventListener('scroll', onGridScroll, { passive: true });
  document.getElementById('grid-wrap').focus({ preventScroll: true });
}
