'use strict';
// Rows and columns through the ribbon and the header menus: insertion and
// deletion with undo, hiding and showing, freezing, sorting, and the resize
// strips pressed exactly on a border.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage } = require('./harness');
const { chargerFeuille, selection } = require('./grid-fixture');

// Header boxes in window pixels: column header of a letter or row header of a number.
async function boiteEntete(page, quoi) {
  return page.evaluate((quoi) => {
    const el = /^\d+$/.test(quoi) ? grivo.rowThs[Number(quoi) - 1] : grivo.colThs[grivo.colIndex(quoi)];
    const b = el.getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height, cx: b.x + b.width / 2, cy: b.y + b.height / 2 };
  }, quoi);
}

const brut = (page, a) => page.evaluate((a) => {
  const p = grivo.parseA1(a);
  const cell = grivo.cur().cells[grivo.K(p.r, p.c)];
  return cell ? cell.v : '';
}, a);
const colonne = (page, lettre, n) => Promise.all(Array.from({ length: n }, (_, i) => brut(page, lettre + (i + 1))));
const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.querySelector('span').textContent));
const onglet = (page, name) => page.click(`.rtab[data-tab="${name}"]`);

// A press on a header, then a right press on it and a click on the entry.
async function menuEntete(page, quoi, act, modifiers = []) {
  const b = await boiteEntete(page, quoi);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.mouse.click(b.cx, b.cy);
  for (const m of modifiers) await page.keyboard.up(m);
  await page.mouse.click(b.cx, b.cy, { button: 'right' });
  await page.click(`#ctx [data-act="${act}"]`);
}

test('rows and columns from the ribbon and the menus', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await page.evaluate(() => localStorage.setItem('grivo-langue', 'fr'));
  await page.reload();

  await t.test('inserting and deleting rewrite the formulas; each is one undo step', async () => {
    await chargerFeuille(page, { values: { A1: '1', A2: '2', A3: '3', B1: '=SOMME(A1:A3)', C1: '=$A$3' }, from: 'A2' });
    await onglet(page, 'insert');
    await page.click('[data-act="insRow"]');
    assert.deepStrictEqual(await colonne(page, 'A', 4), ['1', '', '2', '3']);
    assert.deepStrictEqual([await brut(page, 'B1'), await brut(page, 'C1')], ['=SOMME(A1:A4)', '=$A$4']);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await colonne(page, 'A', 4), ['1', '2', '3', '']);
    assert.strictEqual(await brut(page, 'B1'), '=SOMME(A1:A3)');

    await menuEntete(page, '2', 'delRow');
    assert.deepStrictEqual(await colonne(page, 'A', 3), ['1', '3', '']);
    assert.strictEqual(await brut(page, 'B1'), '=SOMME(A1:A2)');
    await page.keyboard.press('Control+z');

    await menuEntete(page, 'A', 'insCol');
    assert.deepStrictEqual([await brut(page, 'B1'), await brut(page, 'C1'), await brut(page, 'D1')], ['1', '=SOMME(B1:B3)', '=$B$3']);
    await page.keyboard.press('Control+z');
    await menuEntete(page, 'A', 'delCol');
    assert.deepStrictEqual([await brut(page, 'A1'), await brut(page, 'B1')], ['=SOMME(#REF!)', '=#REF!']);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual([await brut(page, 'A1'), await brut(page, 'B1'), await brut(page, 'C1')], ['1', '=SOMME(A1:A3)', '=$A$3']);
  });

  await t.test('an insertion that would push cells off the grid is refused and says why', async () => {
    await chargerFeuille(page, { values: { A1: 'début', A200: 'fin' }, from: 'A1' });
    await menuEntete(page, 'A', 'insRow');
    assert.match(await toastText(page), /ligne 200/);
    assert.deepStrictEqual([await brut(page, 'A1'), await brut(page, 'A200')], ['début', 'fin']);
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 0);
  });

  await t.test('hiding rows and columns and showing them again', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await menuEntete(page, '3', 'hideRows');
    await menuEntete(page, '4', 'hideRows');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().hiddenRows), { 2: true, 3: true });
    assert.strictEqual((await boiteEntete(page, '3')).h, 0);
    assert.strictEqual(await selection(page), 'A5');
    await onglet(page, 'view');
    await page.click('[data-act="hideCols"]');
    assert.strictEqual((await boiteEntete(page, 'A')).w, 0);
    assert.strictEqual(await selection(page), 'B5');
    await page.click('[data-act="unhide"]');
    assert.deepStrictEqual(await page.evaluate(() => [grivo.cur().hiddenRows, grivo.cur().hiddenCols]), [{}, {}]);
    assert.ok((await boiteEntete(page, 'A')).w > 0);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().hiddenCols), { 0: true });
  });

  await t.test('the first row frozen from the menu, then unfrozen by the same entry', async () => {
    await chargerFeuille(page, { from: 'C5' });
    await onglet(page, 'view');
    const marks = () => page.$$eval('#k-frow, #k-fcol', (l) => l.map((el) => el.textContent));
    await page.click('[data-menu="m-freeze"]');
    await page.click('[data-act="freezeRow"]');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().freeze), { r: 1, c: 0 });
    await page.click('[data-menu="m-freeze"]');
    assert.deepStrictEqual(await marks(), ['✓', '']);
    await page.click('[data-act="freezeRow"]');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().freeze), { r: 0, c: 0 });
  });

  await t.test('sorting with and without a header row', async () => {
    const values = { A1: 'Nom', B1: 'Montant', A2: 'Zoé', B2: '3', A3: 'ana', B3: '10', A4: 'Éric', B4: '=B3*2' };
    await chargerFeuille(page, { values, from: 'A3' });
    await onglet(page, 'data');
    await page.click('.rpanel[data-panel="data"] [data-act="sortAsc"]');
    assert.deepStrictEqual(await colonne(page, 'A', 4), ['Nom', 'ana', 'Éric', 'Zoé']);
    assert.deepStrictEqual(await colonne(page, 'B', 4), ['Montant', '10', '=B2*2', '3']);
    assert.strictEqual(await toastText(page), 'Plage A1:B4 triée de A à Z sur la colonne A. En-tête conservé.');
    assert.strictEqual(await selection(page), 'A1:B4');
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await colonne(page, 'A', 4), ['Nom', 'Zoé', 'ana', 'Éric']);

    await chargerFeuille(page, { values: { A1: '5', A2: 'x', A3: '1', A4: 'VRAI' }, from: 'A1' });
    const a2 = await page.evaluate(() => { const b = grivo.tds[1][0].getBoundingClientRect(); return [b.x + b.width / 2, b.y + b.height / 2]; });
    await page.mouse.click(a2[0], a2[1], { button: 'right' });
    await page.click('#ctx [data-act="sortDesc"]');
    assert.deepStrictEqual(await colonne(page, 'A', 4), ['VRAI', 'x', '5', '1']);
    assert.strictEqual(await toastText(page), 'Plage A1:A4 triée de Z à A sur la colonne A.');
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

test('the resize strips catch the mouse on both sides of a border', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const largeur = (c) => page.evaluate((c) => grivo.colW(grivo.colIndex(c)), c);
  const tirer = async (x, y, dx, dy) => {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x + dx, y + dy, { steps: 4 });
    await page.mouse.up();
  };

  // Offsets from the border's line: its last pixel in the first header, and
  // the first pixels of the next one.
  for (const d of [-1, 0, 2]) {
    await t.test(`a column border ${d} px from the line`, async () => {
      await chargerFeuille(page, { values: { C2: 'un texte nettement plus long que la colonne' }, from: 'A1' });
      const b = await boiteEntete(page, 'C');
      const x = Math.round(b.x + b.w) + d;
      await tirer(x, b.cy, 30, 0);
      const wider = await page.evaluate(() => Math.round(96 + 30 / grivo.zoomF()));
      assert.deepStrictEqual([await largeur('C'), await largeur('D'), await selection(page)], [wider, 96, 'A1']);
      const moved = await boiteEntete(page, 'C');
      await page.mouse.dblclick(Math.round(moved.x + moved.w) + d, b.cy);
      assert.ok(await largeur('C') > 200, 'fitted to the long text');
      assert.strictEqual(await selection(page), 'A1');
    });

    await t.test(`a row border ${d} px from the line`, async () => {
      await chargerFeuille(page, { from: 'A1' });
      const b = await boiteEntete(page, '3');
      const y = Math.round(b.y + b.h) + d;
      const higher = await page.evaluate(() => Math.round(grivo.rowH(2) + 20 / grivo.zoomF()));
      await tirer(b.cx, y, 0, 20);
      const h = await page.evaluate(() => [grivo.cur().rowH[2], grivo.cur().rowH[3]]);
      assert.deepStrictEqual(h, [higher, undefined]);
      const moved = await boiteEntete(page, '3');
      await page.mouse.dblclick(b.cx, Math.round(moved.y + moved.h) + d);
      assert.strictEqual(await page.evaluate(() => 2 in grivo.cur().rowH), false);
      assert.strictEqual(await selection(page), 'A1');
    });
  }

  assert.deepStrictEqual(o.erreurs.map(String), []);
});
