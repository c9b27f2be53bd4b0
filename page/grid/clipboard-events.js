// The grid and the system clipboard: Ctrl+C, Ctrl+X and Ctrl+V, the
// browser's clipboard events, the delayed internal paste for browsers that
// send no paste event, and the clipboard commands. Outside the grid (text
// fields, the editor, dialogs) the browser keeps its own behaviour.

import { clearClip, clip, doCopy } from './clipboard.js';
import { readHtmlTable } from './clipboard-formats.js';
import { onGridEscape, registerCtrlKeys } from './keyboard.js';
import { pasteInternal, pasteRows, pasteText } from './paste.js';
import { gridFocused } from './selection.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';

const PASTE_FALLBACK_MS = 80;
export let pasteFallback = null;

function cancelPasteFallback() {
  clearTimeout(pasteFallback);
  pasteFallback = null;
}

// Both forms, where the browser lets the page write them; a refusal changes
// nothing, since the internal clipboard holds the cells anyway.
export function copyToSystem(text, html) {
  const board = navigator.clipboard;
  if (!board) return;
  const write = html && typeof ClipboardItem === 'function'
    ? board.write([new ClipboardItem({
      'text/plain': new Blob([text], { type: 'text/plain' }),
      'text/html': new Blob([html], { type: 'text/html' }),
    })])
    : board.writeText(text);
  Promise.resolve(write).catch(() => {});
}

function copySelection(cut) {
  const text = doCopy(cut);
  copyToSystem(text, clip.html);
}

function onCopyEvent(e, cut) {
  if (!gridFocused()) return;
  if (!clip) doCopy(cut);
  e.preventDefault();
  e.clipboardData.setData('text/plain', clip.text);
  e.clipboardData.setData('text/html', clip.html);
}

const withoutCR = (s) => s.replace(/\r/g, '');

// The cells copied here when the clipboard still holds their text; else a
// table from another program, else its text.
function onPasteEvent(e) {
  if (!gridFocused()) return;
  cancelPasteFallback();
  e.preventDefault();
  const text = withoutCR(e.clipboardData.getData('text/plain') || '');
  if (clip && (text === '' || text === withoutCR(clip.text))) { pasteInternal(); return; }
  const table = readHtmlTable(e.clipboardData.getData('text/html') || '');
  if (table && table.length) pasteRows(table);
  else if (text) pasteText(text);
}

function startPasteFallback() {
  cancelPasteFallback();
  pasteFallback = setTimeout(() => {
    pasteFallback = null;
    if (clip) pasteInternal();
  }, PASTE_FALLBACK_MS);
}

function pasteValuesKey(e) {
  e.preventDefault();
  cancelPasteFallback();
  pasteInternal('values');
}

registerCtrlKeys({
  c: { keep: true, run: () => copySelection(false) },
  x: { keep: true, run: () => copySelection(true) },
  v: { keep: true, run: (e) => (e.shiftKey ? pasteValuesKey(e) : startPasteFallback()) },
});
onGridEscape(clearClip);

registerActions({
  copy: () => {
    copySelection(false);
    toast('Cellules copiées. Colle avec Ctrl+V ou le menu.');
  },
  cut: () => copySelection(true),
  paste: () => pasteInternal('all'),
  pasteValues: () => pasteInternal('values'),
  pasteFormats: () => pasteInternal('formats'),
  pasteTranspose: () => pasteInternal('transpose'),
});

export function installClipboard() {
  document.addEventListener('copy', (e) => onCopyEvent(e, false));
  document.addEventListener('cut', (e) => onCopyEvent(e, true));
  document.addEventListener('paste', onPasteEvent);
}
