'use strict';
// Printing the used area and leaving the page with unsaved changes, on the
// real page with real keys. The browser's print dialog is replaced by a probe
// that records what would be printed.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, jusqua } = require('./harness');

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
