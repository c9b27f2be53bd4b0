// Switching the interface language while the page runs: from the view
// ribbon's select and from the language dialog. Only the display changes,
// except for the untouched demonstration workbook, which is shown again in
// the new language.

import { setWorkbook, wb } from '../engine/open-workbook.js';
import { estDemoIntacte, sampleWorkbook } from '../grid/demo.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { clearHistory } from '../grid/history.js';
import { render } from '../grid/render.js';
import { setSel } from '../grid/selection-state.js';
import { afterSheetChange } from '../grid/sheet-change.js';
import { saveNow } from '../grid/storage.js';
import { focusGrid } from '../grid/table.js';
import { CLE_LANGUE, LANG, LANGUES, estLangue, setLang } from '../i18n/lang.js';
import { appliquerLangue, t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { closeMenus, closeModal, hideToast, modalOuvert, openModal, toast } from '../shell/controls.js';
import { removeChartCards } from './chart-cards.js';
import { updateFileState } from './file-state.js';

function storeChoice(code) {
  try {
    localStorage.setItem(CLE_LANGUE, code);
  } catch {
    // storage refused: the language lasts until the page closes
  }
}

function showDemoOfLanguage() {
  setWorkbook(sampleWorkbook());
  clearHistory();
  document.getElementById('wb-title').value = wb.title;
  setSel(0, 0);
  afterSheetChange(false);
  saveNow();
}

export function changerLangue(code) {
  if (!estLangue(code) || code === LANG) return;
  if (editing) commitEdit(0, 0, { focus: false });
  const demo = estDemoIntacte(wb, LANG);
  setLang(code);
  storeChoice(code);
  if (modalOuvert()) closeModal();
  closeMenus();
  hideToast();
  removeChartCards();
  appliquerLangue();
  if (demo) showDemoOfLanguage();
  else render();
  updateFileState();
  toast(t('Langue : {l}.', { l: LANGUES[code] }));
}

function languageOptions() {
  return Object.entries(LANGUES)
    .map(([code, name]) => `<option value="${code}"${code === LANG ? ' selected' : ''}>${name}</option>`)
    .join('');
}

export function openLangue() {
  openModal('Langue', '<div class="form-grid"><label for="lang-dlg">Langue de l’interface</label>'
    + `<select id="lang-dlg" translate="no">${languageOptions()}</select></div>`
    + '<p class="muted">Ton choix reste mémorisé. Tes classeurs ne changent pas. Les noms de formules existent seulement en français et en anglais.</p>'
    + '<div class="btn-row"><button type="button" class="btn primary" data-act="modal-close">Fermer</button></div>');
  const select = document.getElementById('lang-dlg');
  select.addEventListener('change', () => changerLangue(select.value));
}

export function installLanguageChoice() {
  const select = document.getElementById('lang-sel');
  select.replaceChildren(...Object.entries(LANGUES).map(([code, name]) => new Option(name, code)));
  select.value = LANG;
  select.addEventListener('change', () => {
    changerLangue(select.value);
    focusGrid();
  });
}

registerActions({ langue: openLangue });
