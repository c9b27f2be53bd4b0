'use strict';
// Printing the used area and leaving the page with unsaved changes, on the
// real page with real keys. The browser's print dialog is replaced by a probe
// that records what would be printed.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { lancerNavigateur, ouvrirPage, jusqua } = require('./harness');

async function loadSheet(page, cells) {
  await page.evaluate((cells) => {
    grivo.LANG = 'fr';
    grivo.wb = grivo.normalizeWorkbook({ title: 'Impression', sheets: [{ name: 'F', cells }], active: 0, names: {} });
    grivo.setSel(0, 0);
    grivo.afterSheetChange(false);
    document.getElementById('grid-wrap').focus();
  }, cells);
}

// Records the print rules, the zoom and one far cell's drawn text when the
// page asks to print; idle drawing is held back so that only the print can
// bring that cell up to date.
async function probePrint(page) {
  await page.evaluate(() => {
    window.requestIdleCallback = () => 0;
    window.print = () => {
      window.printed = {
        rules: document.getElementById('print-style').textContent,
        zoom: document.getElementById('grid-inner').style.zoom,
        far: grivo.tds[149][0].textContent,
      };
    };
  });
}

test('printing', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;

  await t.test('Ctrl+P prints the used area at natural size, with every cell drawn, then puts the zoom back', async () => {
    await loadSheet(page, { '0,0': { v: '1' }, '4,2': { v: 'fin' }, '149,0': { v: '=A1*2' } });
    await page.evaluate(() => grivo.setZoom(125));
    await probePrint(page);
    await page.keyboard.type('21');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Control+p');
    const printed = await jusqua(() => page.evaluate(() => window.printed), 3000, 'nothing printed');
    assert.match(printed.rules, /tbody tr:nth-child\(n\+151\)/, 'rows after the last used one hidden');
    assert.match(printed.rules, /tr > :nth-child\(n\+5\)/, 'columns after C hidden');
    assert.strictEqual(printed.zoom, '', 'printed at natural size');
    assert.strictEqual(printed.far, '42', 'a cell off screen shows its new value on paper');
    assert.strictEqual(await page.$eval('#print-style', (el) => el.textContent), '');
    assert.strictEqual(await page.evaluate(() => Math.round(grivo.zoomF() * 100)), 125);
  });
});

test('leaving the page', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;

  // The event the browser sends before leaving: cancelled, it makes the browser ask.
  const leaving = () => page.evaluate(() => {
    const e = new Event('beforeunload', { cancelable: true });
    dispatchEvent(e);
    return e.defaultPrevented;
  });

  await t.test('with unsaved changes the page asks to stay; without, it lets go', async () => {
    await loadSheet(page, { '0,0': { v: '1' } });
    await page.evaluate(() => grivo.fileSaved('essai.grivo', null));
    assert.strictEqual(await leaving(), false, 'saved: nothing to ask');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    await jusqua(() => page.$eval('#file-state', (el) => el.classList.contains('dirty')), 3000, 'not marked unsaved');
    assert.strictEqual(await leaving(), true);
  });
});

// The page as a web site serves it (no host behind it), framed by another page.
test('inside a frame of another page', async (t) => {
  const html = fs.readFileSync(path.join(__dirname, '..', 'build', 'page', 'index.html'));
  const site = http.createServer((req, res) => {
    if (req.url === '/') res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(html);
    else res.writeHead(404).end();
  });
  await new Promise((r) => site.listen(0, '127.0.0.1', r));
  const navigateur = await lancerNavigateur();
  t.after(async () => { await navigateur.close(); site.close(); });
  const page = await navigateur.newPage({ viewport: { width: 1400, height: 900 } });
  await page.setContent(`<iframe id="app" src="http://127.0.0.1:${site.address().port}/" style="width:1200px;height:800px"></iframe>`);
  const frame = await (await page.waitForSelector('#app')).contentFrame();
  await frame.waitForSelector('#grid td');
  await frame.evaluate(() => {
    grivo.LANG = 'fr';
    grivo.wb = grivo.normalizeWorkbook({ title: 'Cadre', sheets: [{ name: 'Ventes', cells: { '0,0': { v: 'Mois' }, '0,1': { v: 'Total' }, '1,0': { v: 'Mai' }, '1,1': { v: '12,5' } } }], active: 0, names: {} });
    grivo.setSel(0, 0);
    grivo.afterSheetChange(false);
  });

  await t.test('saving says that a framed page cannot save to a file, and nothing is downloaded', async () => {
    let downloads = 0;
    page.on('download', () => downloads++);
    await frame.evaluate(() => grivo.doAct('save'));
    const text = await jusqua(() => frame.$eval('#toast', (el) => (el.hidden ? '' : el.textContent)), 3000, 'no message');
    assert.match(text, /disponible dans l’application Tableur Grivo/);
    assert.strictEqual(downloads, 0);
  });

  await t.test('exporting to CSV, refused by the clipboard, shows the text to copy', async () => {
    await frame.evaluate(() => grivo.doAct('export'));
    await frame.waitForSelector('#modal:not([hidden]) textarea');
    const csv = await frame.$eval('#modal-body textarea', (el) => el.value);
    assert.deepStrictEqual(csv.trim().split('\n'), ['Mois;Total', 'Mai;12,5']);
  });
});
