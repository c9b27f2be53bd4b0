'use strict';
// Fill by the handle and the clipboard with real mouse drags and keys:
// preview, drag and double-click fills, Ctrl+C / Ctrl+X / Ctrl+V with the
// copy box and Escape, the paste menu, the system clipboard both ways (tab-
// separated text and HTML tables) and one undo step for each.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, jusqua, attendre } = require('./harness');
const { chargerFeuille, selection, boiteCellule } = require('./grid-fixture');

const brut = (page, a) => page.evaluate((a) => {
  const p = grivo.parseA1(a);
  const c = grivo.getCell(p.r, p.c);
  return c ? c.v : '';
}, a);
const bruts = async (page, list) => { const out = []; for (const a of list) out.push(await brut(page, a)); return out; };
const boiteVisible = (page, id) => page.evaluate((id) => {
  const el = document.getElementById(id);
  if (el.hidden) return null;
  const b = el.getBoundingClientRect();
  return { x: b.x, y: b.y, w: b.width, h: b.height };
}, id);
const systeme = (page) => page.evaluate(() => navigator.clipboard.readText());

async function cliquer(page, a) {
  const b = await boiteCellule(page, a);
  await page.mouse.click(b.cx, b.cy);
}

async function poignee(page) {
  return page.evaluate(() => {
    const b = document.getElementById('fill-h').getBoundingClientRect();
    return { cx: b.x + b.width / 2, cy: b.y + b.height / 2 };
  });
}

test('the fill handle', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;

  await t.test('a drag previews the target, fills a series with shifted formulas on release, and undoes in one step', async () => {
    await chargerFeuille(page, { values: { A1: '1', A2: '3', B1: '=A1*2', B2: '=A2*2' }, from: 'A1:B2' });
    const h = await poignee(page);
    const cible = await boiteCellule(page, 'B5');
    await page.mouse.move(h.cx, h.cy);
    await page.mouse.down();
    await page.mouse.move(cible.cx, cible.cy, { steps: 6 });
    const apercu = await boiteVisible(page, 'fill-prev');
    const a1 = await boiteCellule(page, 'A1');
    assert.ok(apercu, 'the preview shows while dragging');
    assert.ok(Math.abs(apercu.y + apercu.h - (cible.y + cible.h)) < 4 && Math.abs(apercu.x - a1.x) < 4, JSON.stringify(apercu));
    await page.mouse.up();
    assert.strictEqual(await boiteVisible(page, 'fill-prev'), null);
    assert.deepStrictEqual(await bruts(page, ['A3', 'A4', 'A5', 'B3', 'B5']), ['5', '7', '9', '=A3*2', '=A5*2']);
    assert.strictEqual(await selection(page), 'A1:B5');
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await bruts(page, ['A3', 'B5']), ['', '']);
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 0);
  });

  await t.test('a release over the source fills nothing', async () => {
    await chargerFeuille(page, { values: { A1: 'x' }, from: 'A1' });
    const h = await poignee(page);
    const a1 = await boiteCellule(page, 'A1');
    await page.mouse.move(h.cx, h.cy);
    await page.mouse.down();
    await page.mouse.move(a1.cx, a1.cy, { steps: 3 });
    await page.mouse.up();
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 0);
  });

  await t.test('a double-click fills down along the neighbouring column', async () => {
    await chargerFeuille(page, { values: { A2: 'a', A3: 'b', A4: 'c', A5: 'd', B2: 'Mars' }, from: 'B2' });
    const h = await poignee(page);
    await page.mouse.dblclick(h.cx, h.cy);
    assert.deepStrictEqual(await bruts(page, ['B3', 'B4', 'B5', 'B6']), ['Avril', 'Mai', 'Juin', '']);
    assert.strictEqual(await selection(page), 'B2:B5');
  });
});

test('the clipboard', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });

  await t.test('Ctrl+C then Ctrl+V pastes with shifted references, shows the copy box, and Escape hides it', async () => {
    await chargerFeuille(page, { values: { A1: '=B1+1', B1: '4' }, styles: { A1: { b: true } }, from: 'A1' });
    await page.keyboard.press('Control+c');
    assert.ok(await boiteVisible(page, 'copy-box'), 'the copy box shows');
    await jusqua(async () => (await systeme(page)) === '5', 3000, 'the displayed value reaches the system clipboard');
    await cliquer(page, 'C3');
    await page.keyboard.press('Control+v');
    await jusqua(async () => (await brut(page, 'C3')) === '=D3+1', 3000, 'pasted with the reference shifted');
    assert.strictEqual(await page.evaluate(() => grivo.getCell(2, 2).s.b), true);
    await attendre(150);
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 1, 'the event and the fallback paste once');
    await page.keyboard.press('Escape');
    assert.strictEqual(await boiteVisible(page, 'copy-box'), null);
    await page.evaluate(() => navigator.clipboard.writeText('dehors'));
    await cliquer(page, 'E1');
    await page.keyboard.press('Control+v');
    await jusqua(async () => (await brut(page, 'E1')) === 'dehors', 3000, 'after Escape the system text is pasted');
  });

  await t.test('Ctrl+X then Ctrl+V moves the cells, one undo step', async () => {
    await chargerFeuille(page, { values: { A1: '=B1', B1: '2' }, from: 'A1' });
    await page.keyboard.press('Control+x');
    await cliquer(page, 'C3');
    await page.keyboard.press('Control+v');
    await jusqua(async () => (await brut(page, 'C3')) === '=B1', 3000, 'moved unchanged');
    assert.strictEqual(await brut(page, 'A1'), '');
    assert.strictEqual(await boiteVisible(page, 'copy-box'), null);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await bruts(page, ['A1', 'C3']), ['=B1', '']);
  });

  await t.test('an edit ends a pending cut', async () => {
    await chargerFeuille(page, { values: { A1: 'a' }, from: 'A1' });
    await page.keyboard.press('Control+x');
    await cliquer(page, 'B5');
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    assert.strictEqual(await boiteVisible(page, 'copy-box'), null);
    assert.strictEqual(await page.evaluate(() => grivo.clip), null);
    assert.strictEqual(await brut(page, 'A1'), 'a');
  });

  await t.test('a multi-line cell survives a round trip through the system clipboard', async () => {
    await chargerFeuille(page, { values: { A1: 'ligne 1\nligne "2"', B1: 'x' }, from: 'A1:B1' });
    await page.keyboard.press('Control+c');
    await jusqua(async () => (await systeme(page)) === '"ligne 1\nligne ""2"""\tx', 3000, 'quoted on the clipboard');
    await page.keyboard.press('Escape');
    await cliquer(page, 'D4');
    await page.keyboard.press('Control+v');
    await jusqua(async () => (await brut(page, 'E4')) === 'x', 3000, 'pasted back');
    assert.strictEqual(await brut(page, 'D4'), 'ligne 1\nligne "2"');
  });

  await t.test('an HTML table from another program is read cell by cell, as text', async () => {
    await chargerFeuille(page, { from: 'B2' });
    await page.evaluate(() => navigator.clipboard.write([new ClipboardItem({
      'text/plain': new Blob(['ignoré'], { type: 'text/plain' }),
      'text/html': new Blob(['<table><tr><td><b>Nom</b></td><td>Prix</td></tr><tr><td colspan="2">Total &amp; taxes</td><td>=1+1</td></tr></table>'], { type: 'text/html' }),
    })]));
    await page.keyboard.press('Control+v');
    await jusqua(async () => (await brut(page, 'B2')) === 'Nom', 3000, 'the table pasted');
    assert.deepStrictEqual(await bruts(page, ['C2', 'B3', 'C3', 'D3']), ['Prix', 'Total & taxes', '', '=1+1']);
    assert.strictEqual(await selection(page), 'B2:D3');
  });

  await t.test('copying puts an HTML table with the styles on the clipboard', async () => {
    await chargerFeuille(page, { values: { A1: '<i>pas de balise</i>', B1: '1234.5' }, styles: { A1: { b: true, bg: 'jaune' }, B1: { fmt: 'currency' } }, from: 'A1:B1' });
    await page.keyboard.press('Control+c');
    const html = await jusqua(() => page.evaluate(async () => {
      // The copy writes the clipboard twice (the event, then text and HTML):
      // a read between the two sees its data change, and is tried again.
      try {
        const [item] = await navigator.clipboard.read();
        return item.types.includes('text/html') ? (await item.getType('text/html')).text() : null;
      } catch {
        return null;
      }
    }), 3000, 'HTML on the clipboard');
    assert.match(html, /font-weight:\s*bold/);
    assert.match(html, /background-color/);
    assert.match(html, /&lt;i&gt;pas de balise&lt;\/i&gt;/);
  });

  await t.test('the paste fallback pastes the cells when no paste event comes', async () => {
    await chargerFeuille(page, { values: { A1: '7' }, from: 'A1' });
    await page.keyboard.press('Control+c');
    await cliquer(page, 'A3');
    await page.evaluate(() => document.dispatchEvent(new KeyboardEvent('keydown', { key: 'v', ctrlKey: true, bubbles: true })));
    await jusqua(async () => (await brut(page, 'A3')) === '7', 3000, 'pasted by the fallback');
  });

  await t.test('Ctrl+Shift+V pastes the values alone, keeping the target\'s style', async () => {
    await chargerFeuille(page, { values: { A1: '=2*3' }, styles: { C1: { b: true } }, from: 'A1' });
    await page.keyboard.press('Control+c');
    await cliquer(page, 'C1');
    await page.keyboard.press('Control+Shift+v');
    await attendre(150);
    assert.strictEqual(await page.evaluate(() => JSON.stringify(grivo.getCell(0, 2))), '{"v":"6","s":{"b":true}}');
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 1);
  });

  await t.test('paste special from the menu: transposed, values, formats; each one undo step', async () => {
    await chargerFeuille(page, { values: { A1: '1', B1: '=A1*2', C1: 'trois' }, styles: { B1: { fmt: 'currency' } }, from: 'A1:C1' });
    await page.keyboard.press('Control+c');
    const menu = async (act, a) => {
      await cliquer(page, a);
      await page.click('[data-menu="m-paste"]');
      await page.click(`#m-paste [data-act="${act}"]`);
    };
    await menu('pasteTranspose', 'E1');
    assert.deepStrictEqual(await bruts(page, ['E1', 'E2', 'E3', 'F1']), ['1', '=D2*2', 'trois', '']);
    assert.strictEqual(await selection(page), 'E1:E3');
    await menu('pasteValues', 'A5');
    assert.deepStrictEqual(await bruts(page, ['A5', 'B5', 'C5']), ['1', '2', 'trois']);
    await menu('pasteFormats', 'A7');
    assert.strictEqual(await page.evaluate(() => JSON.stringify(grivo.getCell(6, 1))), '{"v":"","s":{"fmt":"currency"}}');
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 3);
    await page.keyboard.press('Control+z');
    assert.strictEqual(await page.evaluate(() => grivo.getCell(6, 1)), undefined);
  });

  await t.test('markup in a copied cell is never run in the page', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.evaluate(() => navigator.clipboard.writeText('<img src=x onerror="window.pris=1">'));
    await page.keyboard.press('Control+v');
    await jusqua(async () => (await brut(page, 'A1')).startsWith('<img'), 3000, 'pasted as text');
    await attendre(100);
    assert.strictEqual(await page.evaluate(() => window.pris), undefined);
    assert.deepStrictEqual(o.erreurs, []);
  });
});
