'use strict';
// The pivot table in the browser, reached through the Insertion ribbon: the
// dialog's presets, a table with and without a column field in French and in
// English, its chart, a later edit of the source, the three refusals and undo.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, capture, jusqua } = require('./harness');
const { chargerFeuille, boiteCellule } = require('./grid-fixture');

const SALES = [
  ['Produit', 'Catégorie', 'Prix unitaire', 'Quantité', 'Total', 'Part du total'],
  ['Chaise', 'Mobilier', '50', '4', '200', '0,1'],
  ['Table', 'Mobilier', '300', '1', '300', '0,1'],
  ['Stylo', 'Papeterie', '2', '100', '200', '0,1'],
  ['Cahier', 'Papeterie', '3', '50', '150', '0,1'],
  ['Écran', 'Informatique', '200', '2', '400', '0,1'],
  ['Souris', 'Informatique', '20', '5', '100', '0,1'],
  ['Lampe', 'Mobilier', '40', '2', '80', '0,1'],
  ['Clavier', 'Informatique', '30', '3', '90', '0,1'],
];

const LETTERS = 'ABCDEFGHIJ';
function valuesOf(rows) {
  const values = {};
  rows.forEach((row, r) => row.forEach((v, c) => { if (v !== '') values[LETTERS[c] + (r + 1)] = v; }));
  return values;
}

const LIMIT = 5000;

async function clickCell(page, a1, modifiers) {
  const b = await boiteCellule(page, a1);
  if (modifiers) await page.keyboard.down(modifiers);
  await page.mouse.click(b.cx, b.cy);
  if (modifiers) await page.keyboard.up(modifiers);
}

async function openDialog(page) {
  await page.click('#rt-insert');
  await page.click('[data-act="pivot"]');
}

function dialog(page) {
  return page.evaluate(() => {
    const modal = document.getElementById('modal');
    const choice = (id) => {
      const s = document.getElementById(id);
      return { value: s.value, shown: s.options[s.selectedIndex].text, options: [...s.options].map((o) => o.text) };
    };
    return {
      open: !modal.hidden,
      title: document.getElementById('modal-title').textContent,
      source: document.getElementById('pv-src').textContent,
      rows: choice('pv-rows'), cols: choice('pv-cols'), vals: choice('pv-vals'), calc: choice('pv-calc'),
      buttons: [...document.querySelectorAll('#modal-body .btn')].map((b) => b.textContent),
    };
  });
}

// What a cell of the active sheet shows, and its raw text.
const shown = (page, a1) => page.evaluate((a1) => {
  const p = grivo.parseA1(a1);
  return grivo.tds[p.r][p.c].textContent;
}, a1);
const rawAt = (page, a1) => page.evaluate((a1) => {
  const p = grivo.parseA1(a1);
  const cell = grivo.cur().cells[grivo.K(p.r, p.c)];
  return cell ? cell.v : '';
}, a1);
const toastText = (page) => page.evaluate(() => {
  const el = document.getElementById('toast');
  return el.hidden ? '' : el.firstChild.textContent;
});
const sheetNames = (page) => page.evaluate(() => grivo.wb.sheets.map((s) => s.name));
const steps = (page) => page.evaluate(() => grivo.undoStack.length);

async function load(page, rows, name = 'Ventes', from = 'C3') {
  await chargerFeuille(page, { values: valuesOf(rows), extra: { name }, from });
}

const setLanguage = (page, code) => page.evaluate((c) => { grivo.LANG = c; grivo.appliquerLangue(); }, code);

test('pivot table', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.tds.length > 0);
  await setLanguage(page, 'fr');

  await t.test('the dialog presets the fields of the block around the active cell', async () => {
    await load(page, SALES);
    await clickCell(page, 'C3');
    await openDialog(page);
    const d = await dialog(page);
    assert.strictEqual(d.open, true);
    assert.strictEqual(d.title, 'Tableau croisé dynamique');
    assert.strictEqual(d.source, 'Source : Ventes!A1:F9 (8 lignes de données)');
    assert.deepStrictEqual(d.rows.options, SALES[0]);
    assert.strictEqual(d.rows.shown, 'Catégorie');
    assert.deepStrictEqual(d.cols.options, ['(aucune)', ...SALES[0]]);
    assert.strictEqual(d.cols.shown, '(aucune)');
    assert.strictEqual(d.vals.shown, 'Total');
    assert.deepStrictEqual(d.calc.options, ['Somme', 'Nombre', 'Moyenne', 'Max', 'Min']);
    assert.strictEqual(d.calc.shown, 'Somme');
    assert.deepStrictEqual(d.buttons, ['Annuler', 'Créer']);
    await page.click('#modal-body [data-act="modal-close"]');
    assert.deepStrictEqual(await sheetNames(page), ['Ventes'], 'cancel builds nothing');
  });

  await t.test('without a column field, in French: labels, live formulas and a chart', async () => {
    await load(page, SALES);
    await clickCell(page, 'B4');
    await openDialog(page);
    await page.click('#pv-create');
    assert.deepStrictEqual(await sheetNames(page), ['Ventes', 'TCD Catégorie']);
    assert.strictEqual(await toastText(page), 'Tableau croisé créé dans la feuille « TCD Catégorie ».');
    assert.strictEqual(await page.evaluate(() => grivo.wb.active), 1);
    assert.strictEqual(await page.evaluate(() => document.querySelector('#tabs .tab.on').textContent), 'TCD Catégorie');
    assert.strictEqual(await shown(page, 'A1'), 'Somme de Total par Catégorie');
    assert.deepStrictEqual(await Promise.all(['A4', 'B4', 'A5', 'A6', 'A7', 'A8'].map((a) => shown(page, a))),
      ['Catégorie', 'Somme', 'Informatique', 'Mobilier', 'Papeterie', 'Total général']);
    assert.deepStrictEqual(await Promise.all(['B5', 'B6', 'B7', 'B8'].map((a) => shown(page, a))), ['590', '580', '350', '1520']);
    assert.match(await rawAt(page, 'B6'), /^=SOMME\.SI\.ENS\(Ventes!\$E\$2:\$E\$9;Ventes!\$B\$2:\$B\$9;"=~Mobilier"\)$/);
    const charts = await page.evaluate(() => grivo.cur().charts.map((c) => [c.type, c.range, c.x, c.y, c.w, c.h]));
    assert.deepStrictEqual(charts, [['bar', 'A4:B7', 396, 140, 420, 280]]);
    await capture(page, 'pivot-fr');

    // A later edit of the source changes the figure.
    await page.click('#tabs .tab[data-i="0"]');
    await clickCell(page, 'E3');
    await page.keyboard.type('1300');
    await page.keyboard.press('Enter');
    await page.click('#tabs .tab[data-i="1"]');
    await jusqua(async () => (await shown(page, 'B6')) === '1580', LIMIT, 'the figure follows the source');
    assert.strictEqual(await shown(page, 'B8'), '2520');
  });

  await t.test('the same column for rows and columns counts as none; undo takes the whole sheet away', async () => {
    const rows = [['<img src=x onerror="window.hacked=1">', 'V'], ['a', '1'], ['b', '2']];
    await load(page, rows, 'Ventes', 'A1');
    await clickCell(page, 'A2');
    const before = await steps(page);
    await openDialog(page);
    assert.strictEqual((await dialog(page)).rows.shown, rows[0][0], 'a header name is shown as text');
    await page.selectOption('#pv-cols', '0');
    await page.click('#pv-create');
    assert.strictEqual(await steps(page), before + 1, 'one step');
    assert.strictEqual(await shown(page, 'B4'), 'Somme');
    assert.strictEqual(await page.evaluate(() => grivo.cur().charts.length), 1);
    assert.strictEqual(await page.evaluate(() => window.hacked), undefined);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await sheetNames(page), ['Ventes']);
    assert.strictEqual(await page.evaluate(() => grivo.wb.active), 0);
  });

  await t.test('with a column field, in English: English formulas, total column and row, no chart', async () => {
    await setLanguage(page, 'en');
    const rows = [['Region', 'Month', 'Sales'], ['North', 'jan', '10'], ['South', 'jan', '20'], ['North', 'feb', '30']];
    await load(page, rows, 'Data', 'A1');
    await clickCell(page, 'B2');
    await openDialog(page);
    const d = await dialog(page);
    assert.strictEqual(d.title, 'PivotTable');
    assert.strictEqual(d.source, 'Source: Data!A1:C4 (3 data rows)');
    assert.deepStrictEqual(d.calc.options, ['Sum', 'Count', 'Average', 'Max', 'Min']);
    assert.strictEqual(d.cols.shown, '(none)');
    await page.selectOption('#pv-cols', { label: 'Month' });
    await page.selectOption('#pv-calc', 'count');
    await page.click('#pv-create');
    assert.deepStrictEqual(await sheetNames(page), ['Data', 'Pivot Region']);
    assert.strictEqual(await shown(page, 'A1'), 'Count of Sales by Region and Month');
    assert.deepStrictEqual(await Promise.all(['B4', 'C4', 'D4', 'A7'].map((a) => shown(page, a))), ['feb', 'jan', 'Total', 'Grand total']);
    assert.deepStrictEqual(await Promise.all(['B5', 'C5', 'D5', 'B6', 'C6', 'D6', 'B7', 'C7', 'D7'].map((a) => shown(page, a))),
      ['1', '1', '2', '0', '1', '1', '1', '2', '3']);
    assert.strictEqual(await rawAt(page, 'C5'), '=COUNTIFS(Data!$A$2:$A$4,"=~North",Data!$B$2:$B$4,"=~jan")');
    assert.strictEqual(await rawAt(page, 'D7'), '=COUNTA(Data!$A$2:$A$4)');
    assert.strictEqual(await page.evaluate(() => grivo.cur().charts.length), 0);
    assert.deepStrictEqual(await page.evaluate(() => [...grivo.cur().merges]), ['A1:F1', 'A2:F2']);
    await capture(page, 'pivot-en');

    // Read back in French, the same formulas give the same figures.
    await setLanguage(page, 'fr');
    assert.strictEqual(await shown(page, 'D7'), '3');
    assert.strictEqual(await shown(page, 'C7'), '2');
  });

  await t.test('three refusals, each a message with nothing recorded', async () => {
    const many = [['Clé', 'V'], ...Array.from({ length: 193 }, (x, i) => ['k' + i, '1'])];
    const CASES = [
      // [rows, cells to select (anchor, then shift-click), message]
      [SALES, ['A1', 'F1'], 'Place-toi dans un tableau qui a une ligne d’en-tête et des données.'],
      [[['Vide', 'V'], ['', '1'], ['', '2']], ['A1', 'B3'], 'La colonne choisie pour les lignes est vide.'],
      [many, ['A1'], 'Trop de valeurs différentes pour un tableau croisé.'],
    ];
    for (const [rows, cells, message] of CASES) {
      await load(page, rows, 'Source', 'A1');
      await clickCell(page, cells[0]);
      if (cells[1]) await clickCell(page, cells[1], 'Shift');
      const before = await steps(page);
      await openDialog(page);
      if (await page.evaluate(() => !document.getElementById('modal').hidden)) {
        await page.selectOption('#pv-rows', '0');
        await page.click('#pv-create');
      }
      assert.strictEqual(await toastText(page), message);
      assert.deepStrictEqual(await sheetNames(page), ['Source'], message);
      assert.strictEqual(await steps(page), before, message);
    }
  });
});
