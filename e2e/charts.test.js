'use strict';
// Charts on the real page: added from the Insertion ribbon, drawn live from
// their cells, dragged and resized at every zoom, switched, closed, undone,
// kept with the workbook, redrawn with the theme, and a page without the
// drawing library.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, jusqua } = require('./harness');
const { chargerFeuille } = require('./grid-fixture');

const DONNEES = {
  A1: 'Mois', B1: 'Ventes', C1: 'Coûts',
  A2: 'jan', B2: '10', C2: '4',
  A3: 'fév', B3: '20', C3: '5',
  A4: 'mar', B4: '30', C4: '6',
  E1: 'texte', E2: 'encore',
};

const TYPES = [['bar', 'bar'], ['line', 'line'], ['area', 'line'], ['pie', 'pie'], ['doughnut', 'doughnut']];

async function feuille(page, from = 'A1:C4') {
  await page.evaluate(() => {
    if (grivo.LANG !== 'fr') grivo.changerLangue('fr');
    grivo.hideToast();
    grivo.setZoom(100);
  });
  await chargerFeuille(page, { values: DONNEES, from });
}

async function ajouter(page, type) {
  await page.click('.rtab[data-tab="insert"]');
  await page.click(`[data-act="chart"][data-v="${type}"]`);
}

const records = (page) => page.evaluate(() => grivo.cur().charts.map((ch) => ({ ...ch })));
const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.firstChild.textContent));
const carte = (page) => page.locator('.chart-card').first();

async function boite(loc) {
  const b = await loc.boundingBox();
  return { x: b.x, y: b.y, w: b.width, h: b.height };
}

// A press, a move in a few steps and a release, as a hand would.
async function glisser(page, x, y, dx, dy) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (const f of [0.25, 0.5, 0.75, 1]) await page.mouse.move(x + dx * f, y + dy * f);
  await page.mouse.up();
}

const proche = (a, b, msg) => assert.ok(Math.abs(a - b) <= 1.5, `${msg}: ${a} vs ${b}`);

test('charts in the browser', async (t) => {
  const o = await ouvrirPage({ GRIVO_MAJ_URL: 'http://127.0.0.1:9/version.json' });
  t.after(() => o.fermer());
  const { page } = o;

  await t.test('each type is added from the selection and drawn by the library', async () => {
    for (const [type, libType] of TYPES) {
      await feuille(page);
      await ajouter(page, type);
      const [ch] = await records(page);
      assert.deepStrictEqual([ch.type, ch.range, ch.w, ch.h], [type, 'A1:C4', 420, 280]);
      const dessin = await page.evaluate((id) => {
        const d = grivo.charts.get(id);
        return { type: d.config.type, series: d.data.datasets.map((s) => [s.label, s.data]), labels: d.data.labels };
      }, ch.id);
      const series = [['Ventes', [10, 20, 30]], ['Coûts', [4, 5, 6]]];
      assert.deepStrictEqual(dessin, {
        type: libType,
        labels: ['jan', 'fév', 'mar'],
        series: type === 'pie' || type === 'doughnut' ? series.slice(0, 1) : series,
      });
      assert.strictEqual(await page.$eval('.chart-card .chart-range', (el) => el.textContent), 'A1:C4');
      assert.strictEqual(await page.$eval('.chart-card .chart-type', (el) => el.value), type);
      assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 1);
    }
  });

  await t.test('the card goes 20 px right of the range, level with its first row', async () => {
    await feuille(page, 'B3:C4');
    await ajouter(page, 'bar');
    const [ch] = await records(page);
    const cellule = await page.evaluate(() => grivo.cellBox(2, 2));
    assert.deepStrictEqual([ch.range, ch.x, ch.y], ['B3:C4', cellule.right + 20, cellule.top]);
  });

  await t.test('a range without a number adds nothing and says so', async () => {
    await feuille(page, 'E1:E2');
    await ajouter(page, 'bar');
    assert.deepStrictEqual(await records(page), []);
    assert.strictEqual(await toastText(page), 'Sélectionne une plage qui contient des nombres.');
    assert.strictEqual(await page.locator('.chart-card').count(), 0);
  });

  await t.test('an edit redraws the chart in place; a render without change leaves it alone', async () => {
    await feuille(page);
    await ajouter(page, 'line');
    const id = (await records(page))[0].id;
    await page.evaluate((id) => {
      const d = grivo.charts.get(id);
      window.essaiDessin = d;
      window.essaiMaj = 0;
      const update = d.update.bind(d);
      d.update = (mode) => { window.essaiMaj++; return update(mode); };
    }, id);
    await page.evaluate(() => { grivo.render(); grivo.render(); });
    assert.strictEqual(await page.evaluate(() => window.essaiMaj), 0, 'nothing changed: no update');
    await page.evaluate(() => { grivo.setSel(2, 1); grivo.onSelChange(); document.getElementById('grid-wrap').focus(); });
    await page.keyboard.type('99');
    await page.keyboard.press('Enter');
    const apres = await page.evaluate((id) => ({
      meme: grivo.charts.get(id) === window.essaiDessin,
      maj: window.essaiMaj,
      data: grivo.charts.get(id).data.datasets[0].data,
    }), id);
    assert.deepStrictEqual(apres, { meme: true, maj: 1, data: [10, 99, 30] });
  });

  await t.test('an edit that changes the look of a chart, not only its data, redraws it with the new look', async () => {
    await feuille(page, 'A1:B4');
    await ajouter(page, 'line');
    const id = (await records(page))[0].id;
    const legende = () => page.evaluate((id) => {
      const d = grivo.charts.get(id);
      return { series: d.data.datasets.length, legende: d.options.plugins.legend.display };
    }, id);
    assert.deepStrictEqual(await legende(), { series: 1, legende: false });
    // A number in the first column makes it a series of its own.
    await page.evaluate(() => { grivo.setSel(1, 0); grivo.onSelChange(); document.getElementById('grid-wrap').focus(); });
    await page.keyboard.type('5');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await legende(), { series: 2, legende: true });
  });

  for (const zoom of [50, 100, 200]) {
    await t.test(`at ${zoom} % the card follows the pointer when dragged and resized`, async (st) => {
      st.after(() => page.setViewportSize({ width: 1400, height: 900 }));
      await feuille(page);
      await ajouter(page, 'bar');
      // Room for the card at 200 %, whole on screen.
      await page.setViewportSize({ width: 1900, height: 1150 });
      await page.evaluate((z) => grivo.setZoom(z), zoom);
      const f = zoom / 100;
      const avant = (await records(page))[0];
      const b0 = await boite(carte(page));
      const tete = await boite(page.locator('.chart-card .chart-range'));
      await glisser(page, tete.x + 10, tete.y + tete.h / 2, 60, 40);
      const b1 = await boite(carte(page));
      proche(b1.x - b0.x, 60, 'moved right with the pointer');
      proche(b1.y - b0.y, 40, 'moved down with the pointer');
      const deplace = (await records(page))[0];
      assert.deepStrictEqual([deplace.x, deplace.y], [Math.round(avant.x + 60 / f), Math.round(avant.y + 40 / f)]);

      const coin = await boite(page.locator('.chart-card .chart-grip'));
      await glisser(page, coin.x + coin.w / 2, coin.y + coin.h / 2, 50, 30);
      const b2 = await boite(carte(page));
      proche(b2.w - b1.w, 50, 'wider by the pointer distance');
      proche(b2.h - b1.h, 30, 'taller by the pointer distance');
      const agrandi = (await records(page))[0];
      assert.deepStrictEqual([agrandi.w, agrandi.h], [Math.round(420 + 50 / f), Math.round(280 + 30 / f)]);

      assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 3, 'adding, moving, resizing');
      await page.evaluate(() => grivo.undo());
      await page.evaluate(() => grivo.undo());
      const defait = (await records(page))[0];
      assert.deepStrictEqual([defait.x, defait.y, defait.w, defait.h], [avant.x, avant.y, 420, 280]);
    });
  }

  await t.test('a card stops at the header row and the left edge; a 1 px resize is no step, 3 px is', async () => {
    await feuille(page);
    await ajouter(page, 'bar');
    const tete = await boite(page.locator('.chart-card .chart-range'));
    await glisser(page, tete.x + 10, tete.y + 5, -2000, -2000);
    const ch = (await records(page))[0];
    assert.deepStrictEqual([ch.x, ch.y], [0, 26]);
    const pas = await page.evaluate(() => grivo.undoStack.length);
    const coin = await boite(page.locator('.chart-card .chart-grip'));
    await glisser(page, coin.x + 7, coin.y + 7, 1, 1);
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), pas);
    assert.deepStrictEqual((await records(page)).map((c) => [c.w, c.h]), [[420, 280]]);
    await glisser(page, coin.x + 7, coin.y + 7, 3, 0);
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), pas + 1);
    assert.deepStrictEqual((await records(page)).map((c) => [c.w, c.h]), [[423, 280]]);
  });

  await t.test('a press on a card leaves the selection alone', async () => {
    await feuille(page, 'A2');
    await ajouter(page, 'bar');
    const avant = await page.evaluate(() => ({ ...grivo.sel }));
    const corps = await boite(page.locator('.chart-card .chart-body'));
    await page.mouse.click(corps.x + corps.w / 2, corps.y + corps.h / 2);
    assert.deepStrictEqual(await page.evaluate(() => ({ ...grivo.sel })), avant);
  });

  await t.test('the type selector switches in place or rebuilds; undo gives the type back', async () => {
    await feuille(page);
    await ajouter(page, 'line');
    const id = (await records(page))[0].id;
    await page.evaluate((id) => { window.essaiDessin = grivo.charts.get(id); }, id);
    await page.selectOption('.chart-card .chart-type', 'area');
    assert.strictEqual((await records(page))[0].type, 'area');
    assert.ok(await page.evaluate((id) => grivo.charts.get(id) === window.essaiDessin, id), 'line to area keeps the drawing');
    await page.selectOption('.chart-card .chart-type', 'pie');
    assert.ok(await page.evaluate((id) => grivo.charts.get(id) !== window.essaiDessin && grivo.charts.get(id).config.type === 'pie', id), 'to pie rebuilds it');
    await page.locator('#grid-wrap').focus();
    await page.keyboard.press('Control+z');
    assert.strictEqual((await records(page))[0].type, 'area');
    assert.strictEqual(await page.$eval('.chart-card .chart-type', (el) => el.value), 'area');
  });

  await t.test('the close button removes the chart; undo brings it back', async () => {
    await feuille(page);
    await ajouter(page, 'doughnut');
    const [ch] = await records(page);
    await page.click('.chart-card .chart-close');
    assert.deepStrictEqual(await records(page), []);
    assert.strictEqual(await page.locator('.chart-card').count(), 0);
    assert.strictEqual(await page.evaluate(() => grivo.charts.size), 0);
    await page.locator('#grid-wrap').focus();
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await records(page), [ch]);
    assert.strictEqual(await page.locator('.chart-card').count(), 1);
  });

  await t.test('charts belong to their sheet and are kept with the workbook', async () => {
    await feuille(page);
    await ajouter(page, 'bar');
    const tete = await boite(page.locator('.chart-card .chart-range'));
    await glisser(page, tete.x + 10, tete.y + 5, 30, 20);
    const avant = await records(page);
    await page.evaluate(() => grivo.saveNow());
    await page.reload();
    await jusqua(() => page.evaluate(() => window.grivo && grivo.charts.size === 1), 5000, 'the chart is drawn again');
    assert.deepStrictEqual(await records(page), avant);
    const b = await boite(carte(page));
    assert.deepStrictEqual([b.w, b.h], [420, 280]);
  });

  await t.test('a theme change redraws every chart with the other palette', async () => {
    await feuille(page);
    await ajouter(page, 'bar');
    const id = (await records(page))[0].id;
    const couleur = () => page.evaluate((id) => grivo.charts.get(id).data.datasets[0].borderColor, id);
    assert.strictEqual(await couleur(), '#2f5bd3');
    await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'dark'));
    await jusqua(async () => (await couleur()) === '#7ea4ff', 2000, 'dark palette');
    await page.evaluate(() => document.documentElement.removeAttribute('data-theme'));
    await jusqua(async () => (await couleur()) === '#2f5bd3', 2000, 'light palette again');
  });

  await t.test('a hostile range text is shown as text and draws an empty chart', async () => {
    const piege = '<img src=x onerror="window.__pirate=1">';
    await page.evaluate((piege) => {
      grivo.wb = grivo.normalizeWorkbook({
        title: 'Essai', active: 0, names: {},
        sheets: [{ name: 'Essai', cells: {}, charts: [{ id: 'abc', type: 'bar', range: piege, x: 300, y: 40, w: 420, h: 280 }] }],
      });
      grivo.afterSheetChange(false);
    }, piege);
    const r = await page.evaluate(() => ({
      texte: document.querySelector('.chart-card .chart-range').textContent,
      images: document.querySelectorAll('img').length,
      pirate: window.__pirate,
      donnees: grivo.charts.get('abc').data,
    }));
    assert.deepStrictEqual(r, { texte: piege, images: 0, pirate: undefined, donnees: { labels: [], datasets: [] } });
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

test('a page without the chart library', async (t) => {
  const o = await ouvrirPage({ GRIVO_MAJ_URL: 'http://127.0.0.1:9/version.json' });
  t.after(() => o.fermer());
  const { page } = o;
  // The constructor is taken away before the start-up runs.
  await page.addInitScript(() => {
    localStorage.setItem('grivo-langue', 'fr');
    Object.defineProperty(window, 'grivo', {
      configurable: true,
      set(g) {
        Object.defineProperty(window, 'grivo', { value: g, writable: true, configurable: true });
        g.chartLib = null;
      },
    });
  });
  await page.reload();
  await jusqua(() => page.evaluate(() => !!window.grivo && document.querySelectorAll('.chart-card').length > 0), 5000, 'cards shown');
  const cartes = await page.$$eval('.chart-card .chart-body', (l) => l.map((el) => el.textContent));
  assert.deepStrictEqual(cartes, ['La bibliothèque de graphiques n’a pas pu se charger. Vérifie la connexion puis recharge la page.']);
  const avant = await records(page);
  await page.evaluate(() => { grivo.render(); grivo.rethemeCharts(); });
  assert.deepStrictEqual(await records(page), avant);
  assert.strictEqual(await page.evaluate(() => grivo.charts.size), 0);
  assert.deepStrictEqual(o.erreurs.map(String), []);
});
