'use strict';
// CSV import into a new sheet and export by download, on the real page with
// the pickers removed.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const { ouvrirPage, jusqua } = require('./harness');

const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.firstChild.textContent));

async function importFile(page, name, text) {
  const chooser = page.waitForEvent('filechooser');
  await page.evaluate(() => grivo.doAct('import'));
  await (await chooser).setFiles({ name, mimeType: 'text/csv', buffer: Buffer.from(text) });
}

test('a CSV file is imported into a new sheet and exported back', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await page.evaluate(() => {
    grivo.LANG = 'fr';
    delete window.showSaveFilePicker;
    grivo.wb = grivo.normalizeWorkbook({ title: 'T', sheets: [{ name: 'Données', cells: {} }] });
    grivo.afterSheetChange(false);
  });
  const wide = Array.from({ length: 31 }, (_, i) => 'c' + i).join(';');
  const lines = ['Nom;Montant;Note', '"Dupont; fils";1,5;"dit ""oui""\nsur deux lignes"', '=1+1;;x', wide];
  for (let i = 0; i < 200; i++) lines.push('r' + i);
  await importFile(page, 'ventes:2025.csv', '\uFEFF' + lines.join('\r\n') + '\r\n');
  await jusqua(async () => (await toastText(page)).startsWith('200 lignes'));
  assert.strictEqual(await toastText(page), '200 lignes importées dans « ventes 2025 ». Limite de 200 lignes. Limite de 30 colonnes.');
  const sheet = await page.evaluate(() => {
    const s = grivo.cur();
    return { name: s.name, a2: s.cells['1,0'].v, b2: s.cells['1,1'].v, c2: s.cells['1,2'].v, a3: s.cells['2,0'].v,
      ad4: !!s.cells['3,29'], ae4: !!s.cells['3,30'], freeze: s.freeze, bold: s.cells['0,2'].s.b, count: grivo.wb.sheets.length };
  });
  assert.deepStrictEqual(sheet, {
    name: 'ventes 2025', a2: 'Dupont; fils', b2: '1,5', c2: 'dit "oui"\nsur deux lignes', a3: '=1+1',
    ad4: true, ae4: false, freeze: { r: 1, c: 0 }, bold: true, count: 2,
  });
  await page.keyboard.press('Control+z');
  assert.strictEqual(await page.evaluate(() => grivo.wb.sheets.length), 1);
  await page.keyboard.press('Control+y');

  const download = page.waitForEvent('download');
  await page.evaluate(() => grivo.doAct('export'));
  const file = await download;
  assert.strictEqual(file.suggestedFilename(), 'ventes 2025.csv');
  const text = fs.readFileSync(await file.path(), 'utf8');
  assert.ok(text.startsWith('\uFEFFNom;Montant;Note'));
  // Every row reaches the widest column: 30 fields, 29 separators.
  const out = text.split('\r\n');
  assert.strictEqual(out[1], '"Dupont; fils";1,5;"dit ""oui""');
  assert.strictEqual(out[2], 'sur deux lignes"' + ';'.repeat(27));
  assert.strictEqual(out[3], '2;;x' + ';'.repeat(27));
  assert.strictEqual(out.length, 201);
  assert.deepStrictEqual(o.erreurs, []);
});
