// What the page knows of the workbook's file: its handle, its name, and
// whether the workbook holds changes that are not in it. Shown in the header
// and the window title, and kept beside the stored workbook.

import { wb } from '../engine/open-workbook.js';
import { onHistoryStep, tagLastStep } from '../grid/history.js';
import { saveNow, setFileStateSource } from '../grid/storage.js';
import { t } from '../i18n/language.js';
import { kvSet } from './kv-store.js';
import { onNewWorkbook } from './new-workbook.js';

// The page is the top-level document (a security error counts as a frame).
export const STANDALONE = (() => { try { return window.top === window.self; } catch { return false; } })();

export const APP_NAME = 'Tableur Grivo';
export const HANDLE_KEY = 'file';

export let fileHandle = null;
export let fileName = null;
export let dirty = false;

export function currentFile() {
  return { fileName, fileHandle, dirty };
}

// The handle is remembered across reloads only when it changes.
export function setFile(state) {
  if (state.fileHandle !== fileHandle) kvSet(HANDLE_KEY, state.fileHandle);
  fileName = state.fileName;
  fileHandle = state.fileHandle;
  dirty = state.dirty;
  updateFileState();
}

// Kept from the last session; a handle read back later is trusted only when
// it belongs to the same file.
export function restoreFileState(meta) {
  fileName = typeof meta.fileName === 'string' && meta.fileName ? meta.fileName : null;
  dirty = meta.dirty === true;
}

export function adoptStoredHandle(handle) {
  if (handle && fileName && handle.name === fileName) fileHandle = handle;
}

export function markDirty() {
  if (!STANDALONE || dirty) return;
  dirty = true;
  updateFileState();
}

function shownName() {
  return fileName ? fileName.replace(/\.grivo$/i, '') : wb.title;
}

export function updateFileState() {
  if (!STANDALONE || !wb) return;
  const el = document.getElementById('file-state');
  if (el) {
    el.textContent = fileName
      ? fileName + ' · ' + (dirty ? t('modifications non enregistrées') : t('enregistré'))
      : t('Pas encore enregistré dans un fichier');
    el.classList.toggle('dirty', dirty || !fileName);
  }
  document.title = (dirty ? '• ' : '') + shownName() + ' – ' + APP_NAME;
}

// A saved file: clean from now on, and said so in the stored record at once.
export function fileSaved(name, handle) {
  setFile({ fileName: name, fileHandle: handle, dirty: false });
  saveNow();
}

// Undoing a step that replaced the workbook (an opening, a new workbook) gives
// back the file of the workbook it replaced, and redoing it the other file.
function swapFile(state) {
  return () => {
    const back = currentFile();
    setFile(state);
    return swapFile(back);
  };
}

// The file as it was before the step just recorded marked the workbook unsaved.
let beforeLastStep = null;

function stepRecorded() {
  beforeLastStep = currentFile();
  markDirty();
}

// Called right after the step's pushUndo.
export function tagFileSwap() {
  tagLastStep(swapFile(beforeLastStep));
}

export function fileMeta() {
  return { fileName, dirty };
}

setFileStateSource(fileMeta);
onHistoryStep(stepRecorded);
onNewWorkbook(() => {
  tagFileSwap();
  setFile({ fileName: null, fileHandle: null, dirty: false });
});
