'use strict';
// Workbook files on the real page: saving by download and opening through the
// file input (the pickers removed), the file state in the title, and a hostile
// file, with real keys and clicks.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const { ouvrirPage, jusqua } = require('./harness');

const BOOK = {
  title: 'Budget: 2025/T1?',
  active: 1,
  names: { TOTAL: 'Ventes!$B$2' },
  sheets: [
    { name: 'Ventes', cells: { '1,1': { v: '10', s: { b: true, bg: 'jaune' } }, '0,2': { v: '=Ventes!B2*2' } }, merges: ['D1:E2'], freeze: { r: 1, c: 0 } },
    { name: 'Notes', cells: { '0,0': { v: 'hello' } }, cf: [{ range: 'A1:A3', type: 'gt', v: '1', color: 'rouge' }] },
  ],
};

async function loadBook(page, w) {
  await page.evaluate((w) => {
    grivo.LANG = 'fr';
    delete window.showSaveFilePicker;
    delete window.showOpenFilePicker;
    grivo.wb = grivo.normalizeWorkbook(w);
    grivo.undoStack.length = 0;
    grivo.redoStack.length = 0;
    grivo.setSel(0, 0);
    grivo.afterSheetChange(false);
    document.getElementById('wb-title').value = grivo.wb.title;
    document.getElementById('grid-wrap').focus();
  }, w);
}

const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.firstChild.textContent));
const fileState = (page) => page.$eval('#file-state', (el) => [el.textContent, el.classList.contains('dirty')]);

async function typeIn(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function openByInput(page, name, text) {
  const chooser = page.waitForEvent('filechooser');
  await page.keyboard.press('Control+o');
  const modal = await page.$('#modal:not([hidden])');
  if (modal) await page.click('#modal-body [data-choice="discard"]');
  await (await chooser).setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

test('saving by download and opening through the input round-trip the workbook', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await loadBook(page, BOOK);
  await page.evaluate(() => grivo.updateFileState());
  assert.deepStrictEqual(await fileState(page), ['Pas encore enregistré dans un fichier', true]);

  const download = page.waitForEvent('download');
  await page.keyboard.press('Control+s');
  const file = await download;
  assert.strictEqual(file.suggestedFilename(), 'Budget  2025 T1.grivo');
  const saved = fs.readFileSync(await file.path(), 'utf8');
  // The document collapses the title's spaces.
  assert.strictEqual(await page.title(), 'Budget 2025 T1 – Tableur Grivo');
  assert.deepStrictEqual(await fileState(page), ['Budget  2025 T1.grivo · enregistré', false]);
  const before = await page.evaluate(() => JSON.stringify(grivo.wb));

  await typeIn(page, 'changed');
  await jusqua(async () => (await page.title()).startsWith('• '));
  assert.deepStrictEqual(await fileState(page), ['Budget  2025 T1.grivo · modifications non enregistrées', true]);

  // Opening over unsaved changes asks first; the edit in progress is committed.
  await page.keyboard.type('typed');
  await openByInput(page, 'copie.grivo', saved);
  await jusqua(async () => (await toastText(page)) === '« copie.grivo » ouvert.');
  assert.deepStrictEqual(JSON.parse(await page.evaluate(() => JSON.stringify(grivo.wb))), JSON.parse(before));
  assert.strictEqual(await page.title(), 'copie – Tableur Grivo');

  // Undo brings back the workbook it replaced with that workbook's file.
  await page.keyboard.press('Control+z');
  assert.strictEqual(await page.evaluate(() => grivo.fileName), 'Budget  2025 T1.grivo');
  assert.strictEqual(await page.evaluate(() => grivo.cur().cells['1,0'].v), 'typed');
  assert.strictEqual(await page.title(), '• Budget 2025 T1 – Tableur Grivo');
  await page.keyboard.press('Control+y');
  assert.strictEqual(await page.evaluate(() => grivo.fileName), 'copie.grivo');
  assert.strictEqual(await page.title(), 'copie – Tableur Grivo');
  assert.deepStrictEqual(o.erreurs, []);
});

test('a hostile or damaged file opens without running anything', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await loadBook(page, BOOK);
  await page.evaluate(() => grivo.saveNow());
  const hostile = JSON.stringify({
    title: '<img src=x onerror="window.ran=1">',
    active: 'x',
    sheets: [{
      name: '<b onmouseover="window.ran=1">S</b>',
      cells: { '0,0': { v: '<img src=x onerror="window.ran=1">', s: 'red' }, '0,1': 7 },
      merges: 'A1:B2', cf: {}, charts: [{ range: 5 }], colW: { 0: '</style><script>window.ran=1</script>' },
    }],
  });
  await openByInput(page, 'evil.grivo', hostile.replace('"0,1":7', '"0,1":7,"__proto__":{"v":1}'));
  await jusqua(async () => (await toastText(page)) === '« evil.grivo » ouvert.');
  assert.strictEqual(await page.evaluate(() => window.ran), undefined);
  assert.strictEqual(await page.evaluate(() => grivo.cur().cells['0,0'].v), '<img src=x onerror="window.ran=1">');
  assert.strictEqual(await page.evaluate(() => Object.keys(grivo.cur().cells).join()), '0,0');
  assert.deepStrictEqual(o.erreurs, []);

  await openByInput(page, 'pas.grivo', '{"sheets": []}');
  await jusqua(async () => (await toastText(page)) === 'Ce fichier n’est pas un classeur Tableur Grivo.');
  assert.strictEqual(await page.evaluate(() => grivo.fileName), 'evil.grivo');
  assert.deepStrictEqual(o.erreurs, []);
});

test('with the pickers, a saved or opened file is written again without asking', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await loadBook(page, BOOK);
  await page.evaluate(() => {
    window.asked = 0;
    window.written = {};
    const handle = (name) => ({
      name,
      queryPermission: async () => 'granted',
      createWritable: async () => ({ write: async (text) => { window.written[name] = text; }, close: async () => {} }),
      getFile: async () => new File([window.written[name]], name),
    });
    // The user picks another name than the one suggested.
    window.showSaveFilePicker = async (o) => { window.asked++; window.suggested = o.suggestedName; return handle('Budget-2025 T1.grivo'); };
    window.showOpenFilePicker = async () => [handle('Budget-2025 T1.grivo')];
  });
  const asked = () => page.evaluate(() => window.asked);
  await page.keyboard.press('Control+s');
  await jusqua(async () => (await page.title()) === 'Budget-2025 T1 – Tableur Grivo');
  assert.strictEqual(await page.evaluate(() => window.suggested), 'Budget  2025 T1.grivo');
  await typeIn(page, 'x');
  await page.keyboard.press('Control+s');
  await jusqua(async () => !(await page.title()).startsWith('•'));
  assert.strictEqual(await asked(), 1);
  assert.match(await page.evaluate(() => window.written['Budget-2025 T1.grivo']), /"v":"x"/);

  await page.keyboard.press('Control+Shift+s');
  await jusqua(async () => (await asked()) === 2);

  await page.keyboard.press('Control+o');
  await jusqua(async () => (await toastText(page)) === '« Budget-2025 T1.grivo » ouvert.');
  await typeIn(page, 'y');
  await page.keyboard.press('Control+s');
  await jusqua(async () => !(await page.title()).startsWith('•'));
  assert.strictEqual(await asked(), 2);
  assert.deepStrictEqual(o.erreurs, []);
});

// A real handle (from the origin's private file system) is kept in IndexedDB,
// so after a reload Ctrl+S writes the same file again without asking.
test('the file handle is kept across a reload', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const pickPrivateFile = () => {
    window.asked = 0;
    window.showSaveFilePicker = async () => {
      window.asked++;
      const dir = await navigator.storage.getDirectory();
      return dir.getFileHandle('Budget-2025 T1.grivo', { create: true });
    };
  };
  await loadBook(page, BOOK);
  await page.evaluate(pickPrivateFile);
  await page.addInitScript(pickPrivateFile);
  await page.keyboard.press('Control+s');
  await jusqua(async () => (await page.title()) === 'Budget-2025 T1 – Tableur Grivo');
  await jusqua(() => page.evaluate(async () => (await grivo.kvGet(grivo.HANDLE_KEY)) !== null));

  await page.reload();
  await jusqua(() => page.evaluate(() => grivo.fileHandle && grivo.fileHandle.name));
  assert.strictEqual(await page.title(), 'Budget-2025 T1 – Tableur Grivo');
  await page.click('#grid-wrap');
  await typeIn(page, 'after reload');
  await page.keyboard.press('Control+s');
  await jusqua(async () => !(await page.title()).startsWith('•'));
  assert.strictEqual(await page.evaluate(() => window.asked), 0);
  const written = await page.evaluate(async () => {
    const dir = await navigator.storage.getDirectory();
    return (await (await dir.getFileHandle('Budget-2025 T1.grivo')).getFile()).text();
  });
  assert.match(written, /"v":"after reload"/);
  assert.deepStrictEqual(o.erreurs, []);
});
