// Workbook files: saving through the file-system pickers (the file's handle is
// kept, so the next save writes without asking) or as a download, opening
// through the picker or the file input, and their shortcuts.

import { setWorkbook, wb } from '../engine/open-workbook.js';
import { clearClip } from '../grid/clipboard.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { setSel } from '../grid/selection-state.js';
import { afterSheetChange } from '../grid/sheet-change.js';
import { readFileMeta, saveNow } from '../grid/storage.js';
import { focusGrid } from '../grid/table.js';
import { onLanguageTexts, t } from '../i18n/language.js';
import { doAct, registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import {
  APP_NAME, HANDLE_KEY, STANDALONE, adoptStoredHandle, dirty, fileHandle, fileName, fileSaved,
  restoreFileState, setFile, tagFileSwap, updateFileState,
} from './file-state.js';
import { kvGet } from './kv-store.js';
import { confirmReplace, setWorkbookSaver } from './replace-guard.js';
import { FILE_EXT, grivoType, readWorkbookText, safeName, workbookText } from './workbook-file.js';

const MSG_FRAME = 'L’enregistrement dans un fichier est disponible dans l’application Tableur Grivo.';
const MSG_OPEN_FAILED = 'Ce fichier n’a pas pu être ouvert.';
const MSG_NOT_WORKBOOK = 'Ce fichier n’est pas un classeur Tableur Grivo.';
const DOWNLOAD_RELEASE_MS = 4000;

const hasSavePicker = () => typeof window.showSaveFilePicker === 'function';
const hasOpenPicker = () => typeof window.showOpenFilePicker === 'function';
const isAbort = (err) => err && err.name === 'AbortError';

function commitOpenEdit() {
  if (editing) commitEdit(0, 0, { focus: false });
}

function saveFailed(err) {
  toast(t('L’enregistrement a échoué : {e}', { e: err && err.message ? err.message : String(err) }));
}

export async function canWrite(h) {
  try {
    if (typeof h.queryPermission !== 'function') return true;
    const opts = { mode: 'readwrite' };
    if (await h.queryPermission(opts) === 'granted') return true;
    return await h.requestPermission(opts) === 'granted';
  } catch {
    return false;
  }
}

async function writeHandle(handle, text) {
  const out = await handle.createWritable();
  await out.write(text);
  await out.close();
}

function download(text, name, type) {
  const media = Object.keys(type.accept)[0];
  const url = URL.createObjectURL(new Blob([text], { type: media }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_RELEASE_MS);
}

// The name of the file written, or null when nothing was.
export async function saveTextFile(text, name, type) {
  if (!hasSavePicker()) {
    download(text, name, type);
    return name;
  }
  try {
    const handle = await window.showSaveFilePicker({ suggestedName: name, types: [type] });
    await writeHandle(handle, text);
    return handle.name;
  } catch (err) {
    if (!isAbort(err)) saveFailed(err);
    return null;
  }
}

// The handle written: the kept one unless a new name is asked for or writing
// to it is refused.
async function saveThroughPicker(text, suggested, as) {
  const kept = !as && fileHandle && await canWrite(fileHandle) ? fileHandle : null;
  const handle = kept || await window.showSaveFilePicker({ suggestedName: suggested, types: [grivoType()] });
  await writeHandle(handle, text);
  return handle;
}

// True when the workbook is now in its file.
export async function saveFile(as) {
  if (!STANDALONE) {
    toast(MSG_FRAME);
    return false;
  }
  commitOpenEdit();
  const text = workbookText(wb, APP_NAME);
  const suggested = safeName(fileName ? fileName.replace(/\.grivo$/i, '') : wb.title) + FILE_EXT;
  let name;
  let handle = null;
  if (hasSavePicker()) {
    try {
      handle = await saveThroughPicker(text, suggested, as);
      name = handle.name;
    } catch (err) {
      if (!isAbort(err)) saveFailed(err);
      return false;
    }
  } else {
    name = await saveTextFile(text, suggested, grivoType());
    if (!name) return false;
  }
  fileSaved(name, handle);
  focusGrid();
  toast(t('Classeur enregistré dans « {f} ».', { f: name }));
  return true;
}

// True when the text was a workbook and is now open; handle is the file's,
// when it can be written back.
export function loadText(text, name, handle = null) {
  const w = readWorkbookText(text, name);
  if (!w) {
    toast(MSG_NOT_WORKBOOK);
    return false;
  }
  commitOpenEdit();
  pushUndo();
  tagFileSwap();
  setWorkbook(w);
  document.getElementById('wb-title').value = w.title;
  clearClip();
  setSel(0, 0);
  afterSheetChange(false);
  setFile({ fileName: name, fileHandle: handle, dirty: false });
  saveNow();
  toast(t('« {f} » ouvert.', { f: name }), { label: 'Annuler', fn: () => doAct('undo') });
  return true;
}

async function openThroughPicker() {
  try {
    const [handle] = await window.showOpenFilePicker({
      types: [{ ...grivoType(), accept: { 'application/json': [FILE_EXT, '.json'] } }],
    });
    const file = await handle.getFile();
    loadText(await file.text(), file.name, handle);
  } catch (err) {
    if (!isAbort(err)) toast(MSG_OPEN_FAILED);
  }
}

// The file chosen in a file input, read as text; null when none was chosen
// or it could not be read (said with `failed`). The input is emptied so the
// same file can be chosen again.
export async function readInputFile(input, failed) {
  const file = input.files && input.files[0];
  if (!file) return null;
  try {
    return { text: await file.text(), name: file.name };
  } catch {
    toast(failed);
    return null;
  } finally {
    input.value = '';
  }
}

// A file from the input cannot be written back, so its handle is nothing.
async function openFromInput(input) {
  const file = await readInputFile(input, MSG_OPEN_FAILED);
  if (file) loadText(file.text, file.name, null);
}

export function openFile() {
  commitOpenEdit();
  confirmReplace(() => {
    if (STANDALONE && hasOpenPicker()) openThroughPicker();
    else document.getElementById('open-in').click();
  });
}

// Before every other handler, wherever the focus is; inside a frame Ctrl+S
// keeps the browser's meaning.
function fileShortcut(e) {
  if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
  const k = e.key.toLowerCase();
  let act;
  if (k === 's' && STANDALONE) act = e.shiftKey ? 'saveAs' : 'save';
  else if (k === 'o') act = 'open';
  else return;
  e.preventDefault();
  e.stopImmediatePropagation();
  doAct(act);
}

// Cleared only for the update's own reload: the workbook is in local storage
// and the page opens it again, its unsaved changes still marked.
let leaveAsked = true;

export function leaveWithoutAsking() {
  leaveAsked = false;
}

function guardUnload(e) {
  saveNow();
  if (!dirty || !leaveAsked) return;
  e.preventDefault();
  e.returnValue = '';
}

// A top-level page saves the CSV as a file; the markup's caption is for a framed one.
function exportCaption() {
  if (STANDALONE) document.getElementById('lbl-export').textContent = t('Exporter la feuille en CSV…');
}

export function installFiles() {
  window.addEventListener('keydown', fileShortcut, true);
  const input = document.getElementById('open-in');
  input.addEventListener('change', () => openFromInput(input));
  if (!STANDALONE) return;
  restoreFileState(readFileMeta());
  for (const el of document.querySelectorAll('[data-standalone]')) el.hidden = false;
  exportCaption();
  kvGet(HANDLE_KEY).then(adoptStoredHandle);
  addEventListener('beforeunload', guardUnload);
  updateFileState();
}

onLanguageTexts(exportCaption);
registerActions({ save: () => saveFile(false), saveAs: () => saveFile(true), open: openFile });
setWorkbookSaver(() => saveFile(false));
