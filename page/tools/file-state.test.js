import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { sheetPage } from '../test-support/sheet-page.js';

// The header's text, its unsaved mark and the window title for each state of the file.
test('the file state as the header and the window title show it', () => {
  const { p, document } = sheetPage();
  p.LANG = 'fr';
  p.wb.title = 'Budget';
  const cases = [
    [{ fileName: null, fileHandle: null, dirty: false }, 'Pas encore enregistré dans un fichier', true, 'Budget – Tableur Grivo'],
    [{ fileName: 'Comptes.grivo', fileHandle: null, dirty: false }, 'Comptes.grivo · enregistré', false, 'Comptes – Tableur Grivo'],
    [{ fileName: 'Comptes.grivo', fileHandle: null, dirty: true }, 'Comptes.grivo · modifications non enregistrées', true, '• Comptes – Tableur Grivo'],
  ];
  for (const [state, text, marked, title] of cases) {
    p.setFile(state);
    const el = document.getElementById('file-state');
    assert.deepStrictEqual([el.textContent, el.classList.contains('dirty'), document.title], [text, marked, title], JSON.stringify(state));
  }
});

test('a recorded step marks the workbook unsaved once', () => {
  const { p } = sheetPage();
  p.setFile({ fileName: 'a.grivo', fileHandle: null, dirty: false });
  p.pushUndo();
  assert.strictEqual(p.dirty, true);
});

test('the state kept from the last session is read with care, and a stored handle is taken only for the same file', () => {
  const { p } = sheetPage();
  const cases = [
    [{ fileName: 'a.grivo', dirty: true }, 'a.grivo', true],
    [{ fileName: '', dirty: 'yes' }, null, false],
    [{ fileName: 42, dirty: 1 }, null, false],
    [{}, null, false],
  ];
  for (const [meta, name, dirty] of cases) {
    p.restoreFileState(meta);
    assert.deepStrictEqual([p.fileName, p.dirty], [name, dirty], JSON.stringify(meta));
  }
  p.restoreFileState({ fileName: 'a.grivo' });
  p.adoptStoredHandle({ name: 'b.grivo' });
  assert.strictEqual(p.fileHandle, null, 'another file\'s handle is not taken');
  const handle = { name: 'a.grivo' };
  p.adoptStoredHandle(handle);
  assert.strictEqual(p.fileHandle, handle);
});

// Undoing a new workbook gives back the file of the workbook it replaced, so
// the next save writes there and not to a file of its own.
test('undo and redo of a new workbook swap the file with the workbook', () => {
  const { p } = sheetPage();
  const handle = { name: 'a.grivo' };
  p.setFile({ fileName: 'a.grivo', fileHandle: handle, dirty: false });
  p.doAct('new');
  assert.deepStrictEqual([p.fileName, p.fileHandle, p.dirty], [null, null, false]);
  p.doAct('undo');
  assert.deepStrictEqual([p.fileName, p.fileHandle, p.dirty], ['a.grivo', handle, false]);
  p.doAct('redo');
  assert.deepStrictEqual([p.fileName, p.fileHandle, p.dirty], [null, null, false]);
});
