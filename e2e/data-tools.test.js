'use strict';
// The data tools on the real page with real clicks and keys: the filter menu
// of a column (values, counts, search, OK, sorting, clearing), a validation
// list picked from its button and a typed value it refuses, duplicate
// removal with and without a header, splitting with its question before
// replacing cells, find next with its wrap and replace all with its count,
// and the hidden rows of a filter kept through saving and opening again.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const { ouvrirPage, jusqua, capture } = require('./harness');
const { chargerFeuille, boiteCellule } = require('./grid-fixture');

const TABLE = {
  A1: 'Ville', B1: 'Ventes',
  A2: 'Paris', B2: '12',
  A3: 'Lyon', B3: '7',
  A4: 'Nice', B4: '12',
  A5: '<b>Metz</b>', B5: '3',
  A6: 'Lille',
};

const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.firstChild.textContent));
const steps = (page) => page.evaluate(() => grivo.undoStack.length);
const hiddenRows = (page) => page.evaluate(() => [...grivo.filterHidden].map((r) => r + 1).sort((a, b) => a - b));
const shownRows = (page) => page.evaluate(() => [...Array(8).keys()].filter((r) => grivo.rowEls[r].offsetHeight > 0).map((r) => r + 1));
const value = (page, a1) => page.evaluate((a1) => {
  const p = grivo.parseA1(a1);
  const cell = grivo.getCell(p.r, p.c);
  return cell ? cell.v : null;
}, a1);
const column = async (page, col, from, to) => {
  const out = [];
  for (let r = from; r <= to; r++) out.push(await value(page, col + r));
  return out;
};

async function clickCell(page, a1) {
  const b = await boiteCellule(page, a1);
  await page.mouse.click(b.cx, b.cy);
}

async function ribbon(page, act) {
  await page.click('#rt-data');
  await page.click(`#rp-data [data-act="${act}"]`);
}

// The lines of the open filter menu: [label, count, ticked, shown].
function menuLines(page) {
  return page.$$eval('#fmenu .fm-item', (lines) => lines.map((l) => [
    l.querySelector('span').textContent,
    l.querySelector('.muted') ? l.querySelector('.muted').textContent.trim() : '',
    l.querySelector('input').indeterminate ? 'half' : l.querySelector('input').checked,
    !l.hidden,
  ]));
}

async function openHeaderMenu(page, a1) {
  const b = await boiteCellule(page, a1);
  await page.mouse.click(b.x + b.w - 10, b.cy);
  await page.waitForSelector('#fmenu:not([hidden])', { timeout: 5000 });
}

async function tick(page, label) {
  const lines = await page.$$('#fmenu .fm-item');
  for (const l of lines) {
    if ((await l.$eval('span', (s) => s.textContent)) === label) {
      await (await l.$('input')).click();
      return;
    }
  }
  throw new Error('no line ' + label);
}

test('data tools', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page, erreurs } = o;
  page.setDefaultTimeout(5000);
  await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.tds.length > 0, null, { timeout: 10000 });
  await page.evaluate(() => { grivo.LANG = 'fr'; });

  await t.test('the filter menu: values with counts, search, OK, sorting and clearing', async () => {
    await chargerFeuille(page, { values: TABLE, from: 'B3' });
    await page.keyboard.press('Control+Shift+L');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().filter), { range: 'A1:B6', hide: {} });
    assert.strictEqual(await toastText(page), 'Filtre ajouté : clique sur ▾ dans les en-têtes pour filtrer ou trier.');
    assert.deepStrictEqual(await page.$$eval('#grid td.fhead', (tds) => tds.map((td) => td.dataset.r + ',' + td.dataset.c)), ['0,0', '0,1']);

    await clickCell(page, 'A1');
    assert.strictEqual(await page.$eval('#fmenu', (m) => m.hidden), true, 'a press left of the button only selects');
    await openHeaderMenu(page, 'B1');
    assert.strictEqual(await page.evaluate(() => grivo.A1(grivo.sel.ar, grivo.sel.ac)), 'B1', 'the header cell is selected');
    assert.deepStrictEqual(await menuLines(page), [
      ['(Tout sélectionner)', '', true, true],
      ['3', '(1)', true, true],
      ['7', '(1)', true, true],
      ['12', '(2)', true, true],
      ['(Vides)', '(1)', true, true],
    ]);
    await capture(page, 'filter-menu');
    await tick(page, '12');
    await tick(page, '(Vides)');
    assert.strictEqual((await menuLines(page))[0][2], 'half');
    await page.click('#fmenu .btn.primary');
    assert.strictEqual(await page.$eval('#fmenu', (m) => m.hidden), true);
    assert.deepStrictEqual(await hiddenRows(page), [2, 4, 6]);
    assert.deepStrictEqual(await shownRows(page), [1, 3, 5, 7, 8]);
    assert.strictEqual(await page.$eval('#grid td[data-r="0"][data-c="1"]', (td) => td.className.includes('factive')), true);
    assert.strictEqual(await steps(page), 2);

    // The search narrows the list; ticking all changes only the lines shown.
    await openHeaderMenu(page, 'A1');
    await page.click('#fmenu .fm-search');
    await page.keyboard.type('li');
    assert.deepStrictEqual((await menuLines(page)).filter((l) => l[3]).map((l) => l[0]), ['(Tout sélectionner)', 'Lille']);
    assert.strictEqual(await page.$$eval('#fmenu b', (els) => els.length), 0, 'a value holding markup is shown as text');
    await page.click('#fmenu .fm-all input');
    assert.deepStrictEqual((await menuLines(page)).map((l) => [l[0], l[2]]), [
      ['(Tout sélectionner)', 'half'], ['<b>Metz</b>', true], ['Lille', false], ['Lyon', true], ['Nice', true], ['Paris', true],
    ]);
    await page.click('#fmenu .btn.primary');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().filter.hide), { 0: ['Lille'], 1: ['12', '(Vides)'] });

    // Sorting from the menu keeps the header and the selection.
    await openHeaderMenu(page, 'A1');
    await page.click('#fmenu .mi >> text=Trier de Z à A');
    assert.deepStrictEqual(await column(page, 'A', 1, 6), ['Ville', 'Paris', 'Nice', 'Lyon', 'Lille', '<b>Metz</b>']);
    assert.strictEqual(await page.evaluate(() => grivo.A1(grivo.sel.ar, grivo.sel.ac)), 'A1');

    // Clearing a column's filter, then every box ticked, leaves the button plain.
    await openHeaderMenu(page, 'A1');
    await page.click('#fmenu .btn >> text=Effacer le filtre');
    await openHeaderMenu(page, 'B1');
    await page.click('#fmenu .fm-all input');
    await page.click('#fmenu .btn.primary');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().filter.hide), { 1: [] });
    assert.deepStrictEqual(await hiddenRows(page), []);
    assert.strictEqual(await page.$eval('#grid td[data-r="0"][data-c="1"]', (td) => td.className.includes('factive')), false);
    assert.strictEqual(await steps(page), 6);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().filter.hide), { 0: ['Lille'], 1: ['12', '(Vides)'] });
    await page.keyboard.press('Control+Shift+L');
    assert.strictEqual(await page.evaluate(() => grivo.cur().filter), null);
  });

  await t.test('a validation list set by its dialog, picked from its button, refusing a typed value', async () => {
    await chargerFeuille(page, { values: { C2: 'avant' }, from: 'C2' });
    await ribbon(page, 'validation');
    assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), 'Validation des données');
    await page.keyboard.type('Oui;Non;<i>peut-être</i>');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().valid), [{ range: 'C2', src: 'Oui;Non;<i>peut-être</i>' }]);
    assert.strictEqual(await page.$eval('#dv-btn', (b) => b.hidden), false);

    await page.click('#dv-btn');
    assert.deepStrictEqual(await page.$$eval('#ctx .mi', (items) => items.map((i) => i.textContent)), ['Oui', 'Non', '<i>peut-être</i>']);
    assert.strictEqual(await page.$$eval('#ctx i', (els) => els.length), 0, 'the items are shown as text');
    await page.click('#ctx .mi >> text=Non');
    assert.strictEqual(await value(page, 'C2'), 'Non');
    assert.strictEqual(await steps(page), 2);

    await page.keyboard.type('Peut-être');
    await page.keyboard.press('Enter');
    assert.strictEqual(await toastText(page), '« Peut-être » n’est pas dans la liste autorisée : Oui, Non, <i>peut-être</i>');
    assert.strictEqual(await value(page, 'C2'), 'Non');
    await page.keyboard.type('oui');
    await page.keyboard.press('Enter');
    assert.strictEqual(await value(page, 'C2'), 'oui');

    // Alt+Down opens the list from the keyboard; an empty list refuses nothing.
    await clickCell(page, 'C2');
    await page.keyboard.press('Alt+ArrowDown');
    await page.waitForSelector('#ctx:not([hidden])', { timeout: 5000 });
    await page.keyboard.press('Escape');
    await ribbon(page, 'validation');
    assert.strictEqual(await page.$eval('#dv-src', (f) => f.value), 'Oui;Non;<i>peut-être</i>');
    await page.fill('#dv-src', '=$H$1');
    await page.click('#modal-body .btn.primary');
    await page.click('#dv-btn');
    assert.deepStrictEqual(await page.$$eval('#ctx .mhead', (h) => h.map((x) => x.textContent)), ['La liste est vide']);
    await page.keyboard.press('Escape');
    await page.keyboard.type('libre');
    await page.keyboard.press('Enter');
    assert.strictEqual(await value(page, 'C2'), 'libre');
    await clickCell(page, 'C2');
    await ribbon(page, 'validation');
    await page.click('#dv-remove');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().valid), []);
    assert.strictEqual(await page.$eval('#dv-btn', (b) => b.hidden), true);
  });

  await t.test('duplicates removed with and without a header row', async () => {
    const CASES = [
      // [values, selection, column A afterwards, message]
      [{ A1: 'Ville', A2: 'Paris', A3: 'Lyon', A4: 'PARIS', A5: 'Nice' }, 'A2',
        ['Ville', 'Paris', 'Lyon', 'Nice', null], '1 doublon supprimé ; 3 lignes uniques conservées.'],
      [{ A1: '5', A2: '5', A3: '7', A4: '5' }, 'A1:A4',
        ['5', '7', null, null, null], '2 doublons supprimés ; 2 lignes uniques conservées.'],
    ];
    for (const [values, from, after, message] of CASES) {
      await chargerFeuille(page, { values, from, styles: values.A1 === 'Ville' ? { A1: { b: true } } : {} });
      await ribbon(page, 'dedupe');
      assert.deepStrictEqual(await column(page, 'A', 1, 5), after);
      assert.strictEqual(await toastText(page), message);
      assert.strictEqual(await steps(page), 1);
    }
  });

  await t.test('splitting asks before replacing cells and changes nothing when cancelled', async () => {
    const values = { A1: 'a-b-c', A2: 'd', B1: 'garde' };
    await chargerFeuille(page, { values, from: 'A1:A2' });
    await ribbon(page, 'split');
    assert.strictEqual(await page.$eval('#split-intro', (p) => p.textContent),
      'Répartit le texte de la colonne A (lignes 1 à 2) sur plusieurs colonnes. Les cellules à droite sont remplacées (Ctrl+Z pour annuler).');
    await page.selectOption('#split-sep', { label: 'Autre…' });
    await page.click('#split-ok');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'split-other', 'an empty separator keeps the dialog');
    await page.selectOption('#split-sep', { label: 'Tiret ( - )' });
    await page.click('#split-ok');
    assert.strictEqual(await page.$eval('#split-question', (p) => p.textContent), '1 cellule non vide va être remplacée. Continuer ?');
    await page.click('#modal-body [data-act="modal-close"]');
    assert.deepStrictEqual([await value(page, 'A1'), await value(page, 'B1'), await steps(page)], ['a-b-c', 'garde', 0]);

    await ribbon(page, 'split');
    await page.selectOption('#split-sep', { label: 'Tiret ( - )' });
    await page.click('#split-ok');
    await page.click('#split-go');
    assert.deepStrictEqual(await column(page, 'A', 1, 2), ['a', 'd']);
    assert.deepStrictEqual([await value(page, 'B1'), await value(page, 'C1')], ['b', 'c']);
    assert.strictEqual(await toastText(page), '1 cellule répartie en colonnes.');
    assert.strictEqual(await steps(page), 1);
  });

  await t.test('find next wraps, replace all counts, the query is plain text', async () => {
    const values = { A1: 'Total', B2: '=SOMME(A3:A4)', A3: '1', A4: '2', C5: 'total (x)', D6: '=SOMME.SI(A3:A4;">0")' };
    await chargerFeuille(page, { values, from: 'A1' });
    await page.click('#namebox');
    await page.keyboard.press('Control+f');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'find-q', 'also from another field');
    await page.keyboard.type('total');
    const found = [];
    for (let i = 0; i < 3; i++) {
      await page.keyboard.press('Enter');
      found.push([await page.evaluate(() => grivo.A1(grivo.sel.ar, grivo.sel.ac)), await toastText(page)]);
    }
    assert.deepStrictEqual(found, [['C5', '2 résultats · C5'], ['A1', '2 résultats · A1'], ['C5', '2 résultats · C5']]);
    await capture(page, 'find-panel');

    await page.fill('#find-q', '<i>zz</i>');
    await page.keyboard.press('Enter');
    assert.strictEqual(await toastText(page), 'Aucun résultat pour « <i>zz</i> » dans cette feuille.');
    assert.strictEqual(await page.$$eval('#toast i', (els) => els.length), 0);
    await page.fill('#find-q', '(x)');
    await page.fill('#find-r', '$&');
    await page.click('#find-panel [data-act="find-all"]');
    assert.strictEqual(await toastText(page), '1 remplacement effectué.');
    assert.strictEqual(await value(page, 'C5'), 'total $&');

    await page.fill('#find-q', 'somme');
    await page.fill('#find-r', 'MOYENNE');
    await page.click('#find-panel [data-act="find-all"]');
    assert.strictEqual(await toastText(page), '2 remplacements effectués.');
    assert.deepStrictEqual([await value(page, 'B2'), await value(page, 'D6')], ['=MOYENNE(A3:A4)', '=MOYENNE.SI(A3:A4;">0")']);
    assert.strictEqual(await steps(page), 2);
    await page.fill('#find-q', '.*');
    await page.click('#find-panel [data-act="find-all"]');
    assert.strictEqual(await toastText(page), 'Aucune occurrence trouvée.');
    await page.focus('#find-q');
    await page.keyboard.press('Escape');
    assert.strictEqual(await page.$eval('#find-panel', (p) => p.hidden), true);
    await page.keyboard.press('Control+z');
    assert.strictEqual(await value(page, 'B2'), '=SOMME(A3:A4)');
  });

  await t.test('the hidden rows of a filter are kept when the workbook is saved and opened again', async () => {
    await chargerFeuille(page, { values: TABLE, from: 'A1' });
    await page.keyboard.press('Control+Shift+L');
    await openHeaderMenu(page, 'B1');
    await tick(page, '12');
    await page.click('#fmenu .btn.primary');
    assert.deepStrictEqual(await hiddenRows(page), [2, 4]);
    await page.waitForTimeout(600);
    await page.reload();
    await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.tds.length > 0, null, { timeout: 10000 });
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().filter), { range: 'A1:B6', hide: { 1: ['12'] } });
    assert.deepStrictEqual(await hiddenRows(page), [2, 4]);
    assert.deepStrictEqual(await shownRows(page), [1, 3, 5, 6, 7, 8]);

    // The same through a workbook file: saved, the filter cleared, opened again.
    await page.evaluate(() => {
      delete window.showSaveFilePicker;
      delete window.showOpenFilePicker;
      document.getElementById('grid-wrap').focus();
    });
    const download = page.waitForEvent('download', { timeout: 5000 });
    await page.keyboard.press('Control+s');
    const saved = fs.readFileSync(await (await download).path(), 'utf8');
    await ribbon(page, 'filterClear');
    assert.deepStrictEqual(await hiddenRows(page), []);
    const chooser = page.waitForEvent('filechooser', { timeout: 5000 });
    await page.keyboard.press('Control+o');
    if (await page.$('#modal:not([hidden])')) await page.click('#modal-body [data-choice="discard"]');
    await (await chooser).setFiles({ name: 'filtre.grivo', mimeType: 'application/json', buffer: Buffer.from(saved) });
    await jusqua(async () => (await hiddenRows(page)).length === 2, 5000, 'the opened file hides its rows');
    assert.deepStrictEqual(await shownRows(page), [1, 3, 5, 6, 7, 8]);
  });

  assert.deepStrictEqual(erreurs, []);
});
