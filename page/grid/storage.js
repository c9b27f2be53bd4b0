// Continuous saving of the workbook in the browser's local storage, the
// reading of it at start-up, and the watch on saves made by other windows of
// the page, which share the same storage.

import { setWorkbook, wb } from '../engine/open-workbook.js';
import { LS } from '../engine/values.js';
import { estDemoIntacte, sampleWorkbook } from './demo.js';
import { editing } from './edit-state.js';
import { afterSheetChange } from './sheet-change.js';
import { normalizeWorkbook } from './workbook.js';
import { LANG, LANGUES } from '../i18n/lang.js';
import { t } from '../i18n/language.js';
import { toast } from '../shell/controls.js';

const DELAI_SAUVEGARDE = 350;
const CLE_META = LS + '-meta';
// A stored record that cannot be read is kept here before the demonstration
// workbook takes its place, so that nothing the user had is destroyed.
const CLE_ILLISIBLE = LS + '-illisible';

let minuterieSauvegarde = null;
// True from a change until a save has written it.
let modifEnAttente = false;
// The text this window last wrote or read under LS: a storage event carrying
// it is this window's own save coming back, not another window's.
let texteEnregistre = null;
// The workbook's text as this window started with it, last saved it or
// followed it: a render schedules a save even when nothing changed, and such
// a save holds no change of this window's own.
let texteDeBase = null;
// A failed save is told once, then again only after a save has succeeded.
let echecSignale = false;

function lireStockage(cle) {
  try {
    return localStorage.getItem(cle);
  } catch {
    return null; // storage disabled: read as nothing stored
  }
}

// The normalised workbook held by a stored text, or null when it holds none.
function classeurDuTexte(texte) {
  try {
    return normalizeWorkbook(JSON.parse(texte));
  } catch {
    return null;
  }
}

function garderIllisible(texte) {
  try {
    localStorage.setItem(CLE_ILLISIBLE, texte);
  } catch {
    // Storage full or disabled: the unreadable text cannot be kept anywhere else.
  }
}

function demoDUneAutreLangue(w) {
  return Object.keys(LANGUES).some((l) => l !== LANG && estDemoIntacte(w, l));
}

export function loadWorkbook() {
  const texte = lireStockage(LS);
  const w = texte === null ? null : classeurDuTexte(texte);
  if (!w) {
    if (texte !== null && texte.trim() !== '') garderIllisible(texte);
    return sampleWorkbook();
  }
  texteEnregistre = texte;
  return demoDUneAutreLangue(w) ? sampleWorkbook() : w;
}

// Called once the start-up has shown the workbook it opened with.
export function noteStartText() {
  texteDeBase = texteDuClasseur(wb);
}

export function scheduleSave() {
  modifEnAttente = true;
  clearTimeout(minuterieSauvegarde);
  minuterieSauvegarde = setTimeout(saveNow, DELAI_SAUVEGARDE);
}

function annulerSauvegarde() {
  clearTimeout(minuterieSauvegarde);
  minuterieSauvegarde = null;
}

// The file state saved beside the workbook belongs to the file commands, and
// an installation in progress stops the saving; until those features give
// their own answers there is no file and no installation.
let etatFichier = () => ({ fileName: null, dirty: false });
let installationEnCours = () => false;

export function setFileStateSource(source) {
  etatFichier = source;
}

export function fileState() {
  return etatFichier();
}

// The file state saved with the last session; empty when none can be read.
export function readFileMeta() {
  try {
    const meta = JSON.parse(lireStockage(CLE_META));
    return meta !== null && typeof meta === 'object' ? meta : {};
  } catch {
    return {};
  }
}

export function setInstallingCheck(check) {
  installationEnCours = check;
}

function signalerEchecSauvegarde() {
  if (echecSignale) return;
  echecSignale = true;
  toast(t('L’enregistrement automatique a échoué. Enregistre ton classeur dans un fichier pour ne rien perdre.'));
}

function texteDuClasseur(w) {
  return JSON.stringify({ title: w.title, sheets: w.sheets, active: w.active, names: w.names });
}

export function saveNow() {
  annulerSauvegarde();
  if (installationEnCours()) return;
  const texte = texteDuClasseur(wb);
  try {
    if (texte !== texteEnregistre) localStorage.setItem(LS, texte);
    localStorage.setItem(CLE_META, JSON.stringify(etatFichier()));
  } catch {
    // The workbook stays on screen and in memory; the next change tries again.
    signalerEchecSauvegarde();
    return;
  }
  texteEnregistre = texte;
  texteDeBase = texte;
  modifEnAttente = false;
  echecSignale = false;
}

// Another window saved the workbook. Without a change of its own waiting to be
// saved, this window follows that save, so it will not overwrite it later with
// an older workbook; with one, or with a cell being edited here, it keeps its
// own, which its coming save writes, and says so.
function surStockage(e) {
  // The record was removed elsewhere: the next save must write it again.
  if (e.key === null || (e.key === LS && e.newValue === null)) texteEnregistre = null;
  if (e.key !== LS || e.newValue === null || e.newValue === texteEnregistre || !wb) return;
  if (editing || (modifEnAttente && texteDuClasseur(wb) !== texteDeBase)) {
    texteEnregistre = null;
    toast(t('Ce classeur a aussi été modifié dans une autre fenêtre. Tes modifications ici sont gardées et remplacent les siennes.'));
    return;
  }
  let w = classeurDuTexte(e.newValue);
  if (!w) return;
  texteEnregistre = e.newValue;
  // A window in another language keeps the demonstration workbook in its own.
  if (demoDUneAutreLangue(w)) {
    if (estDemoIntacte(wb, LANG)) return;
    w = sampleWorkbook();
  }
  if (texteDuClasseur(w) === texteDuClasseur(wb)) return;
  setWorkbook(w);
  afterSheetChange(false);
  texteDeBase = texteDuClasseur(wb);
  // The refresh schedules a save of what was just read, which has nothing new.
  annulerSauvegarde();
  modifEnAttente = false;
  toast(t('Classeur mis à jour depuis une autre fenêtre.'));
}

export function installerStockage() {
  addEventListener('storage', surStockage);
  // The pending debounce must not lose the last change when the page goes away.
  addEventListener('pagehide', () => {
    if (wb) saveNow();
  });
}
