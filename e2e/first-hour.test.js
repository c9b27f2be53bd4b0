'use strict';
// A user's first hour, once per interface language, through the interface
// only: clicks on the ribbon, menus, tabs and dialogs, and real typing. The
// page's state is read only to check what the user would see or save.
// With GRIVO_CAPTURES_DOCS=1 the French run refreshes the README's pictures.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { ouvrirPage, jusqua } = require('./harness');
const { boiteCellule, selection } = require('./grid-fixture');

const DOCS = path.join(__dirname, '..', 'docs');
const CAPTURES = process.env.GRIVO_CAPTURES_DOCS === '1' ? DOCS : path.join(__dirname, 'artefacts');

// What differs from one language to the next: the decimal sign typed, the
// formula form (function names and argument separator), the currency typed,
// and the language switched to in the middle of the run.
const LANGUAGES = [
  { lang: 'fr', dec: ',', sum: 'SOMME', avg: 'MOYENNE', round: 'ARRONDI', sep: ';', cur: ' €', other: 'de' },
  { lang: 'en', dec: '.', sum: 'SUM', avg: 'AVERAGE', round: 'ROUND', sep: ',', cur: '$', other: 'fr' },
  { lang: 'es', dec: ',', sum: 'SUM', avg: 'AVERAGE', round: 'ROUND', sep: ';', cur: ' €', other: 'fr' },
  { lang: 'de', dec: ',', sum: 'SUM', avg: 'AVERAGE', round: 'ROUND', sep: ';', cur: ' €', other: 'fr' },
  { lang: 'pt', dec: ',', sum: 'SUM', avg: 'AVERAGE', round: 'ROUND', sep: ';', cur: ' €', other: 'fr' },
];

function table(L) {
  const money = (n) => (L.cur === '$' ? '$' + n : n + L.cur);
  return [
    ['Article', 'Prix', 'Date', 'Remise', 'Montant'],
    ['Pommes', `2${L.dec}5`, '15/01/2025', '10%', money(120)],
    ['Poires', `3${L.dec}75`, '16/01/2025', '5%', money(80)],
    ['Cerises', `1${L.dec}25`, '17/01/2025', '0%', money(200)],
  ];
}

// Before the page's own scripts: the file pickers removed (files go through
// the download and the file input), printing recorded instead of opened, and
// the slowest interaction kept (Event Timing).
function prepareWindow() {
  delete window.showSaveFilePicker;
  delete window.showOpenFilePicker;
  window.printed = 0;
  window.print = () => { window.printed++; };
  window.stages = [];
  window.slowest = null;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) {
      if (e.interactionId && (!window.slowest || e.duration > window.slowest.duration)) window.slowest = e;
    }
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
}

const book = (page) => page.evaluate(() => JSON.parse(JSON.stringify(grivo.wb)));
const value = (page, a1, sheet) => page.evaluate(([a1, sheet]) => {
  const p = grivo.parseA1(a1);
  const si = sheet === undefined ? grivo.wb.active : sheet;
  const v = grivo.cellValue(si, p.r, p.c);
  return v && v.code ? v.code : v;
}, [a1, sheet]);
const raw = (page, a1) => page.evaluate((a1) => {
  const p = grivo.parseA1(a1);
  const cell = grivo.getCell(p.r, p.c);
  return cell ? cell.v : null;
}, a1);
const tabNames = (page) => page.$$eval('#tabs .tab', (tabs) => tabs.map((el) => el.textContent.trim()));

async function clickCell(page, a1, modifiers = []) {
  const b = await boiteCellule(page, a1);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.mouse.click(b.cx, b.cy);
  for (const m of modifiers) await page.keyboard.up(m);
}

async function selectRange(page, from, to) {
  await clickCell(page, from);
  await clickCell(page, to, ['Shift']);
}

async function ribbon(page, tab, act, v) {
  await page.click(`.rtab[data-tab="${tab}"]`);
  await page.click(v === undefined ? `#rp-${tab} [data-act="${act}"]` : `#rp-${tab} [data-act="${act}"][data-v="${v}"]`);
}

async function menu(page, tab, id, act, v) {
  await page.click(`.rtab[data-tab="${tab}"]`);
  await page.click(`#rp-${tab} [data-menu="${id}"]`);
  await page.click(v === undefined ? `#${id} [data-act="${act}"]` : `#${id} [data-act="${act}"][data-v="${v}"]`);
}

async function fileMenu(page, act) {
  await page.click('[data-menu="m-file"]');
  await page.click(`#m-file [data-act="${act}"]`);
}

async function typeRow(page, a1, cells) {
  await clickCell(page, a1);
  for (const [i, text] of cells.entries()) {
    await page.keyboard.type(text);
    await page.keyboard.press(i === cells.length - 1 ? 'Enter' : 'Tab');
  }
}

async function typeAt(page, a1, text) {
  await clickCell(page, a1);
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function chooseFile(page, open, name, buffer) {
  const chooser = page.waitForEvent('filechooser', { timeout: 5000 });
  await open();
  await (await chooser).setFiles({ name, mimeType: 'text/plain', buffer });
}

async function download(page, start) {
  const waiting = page.waitForEvent('download', { timeout: 5000 });
  await start();
  const file = await waiting;
  return { name: file.suggestedFilename(), text: fs.readFileSync(await file.path(), 'utf8') };
}

async function switchLanguage(page, code, { dialog = false } = {}) {
  if (dialog) {
    await fileMenu(page, 'langue');
    await page.selectOption('#lang-dlg', code);
  } else {
    await page.click('.rtab[data-tab="view"]');
    await page.selectOption('#lang-sel', code);
  }
  await jusqua(() => page.evaluate((code) => grivo.LANG === code, code), 5000, 'the language did not change');
  await page.locator('#grid-wrap').focus();
}

// Marks where the run is, so the slowest interaction can be told by its stage.
function stage(page, name) {
  return page.evaluate((name) => window.stages.push([performance.now(), name]), name);
}

// The slowest interaction seen (Event Timing) and the stage it happened in.
function slowestInteraction(page) {
  return page.evaluate(() => {
    const e = window.slowest;
    if (!e) return { duration: 0, what: 'none over 16 ms' };
    const at = window.stages.filter(([time]) => time <= e.startTime).pop();
    return { duration: e.duration, what: `${e.name} during "${at ? at[1] : 'start-up'}"` };
  });
}

async function firstHour(t, L) {
  const started = Date.now();
  const o = await ouvrirPage({ GRIVO_MAJ_URL: 'http://127.0.0.1:9/version.json' });
  t.after(() => o.fermer());
  const { page } = o;
  page.setDefaultTimeout(5000);
  await page.addInitScript(prepareWindow);
  await page.evaluate((lang) => localStorage.setItem('grivo-langue', lang), L.lang);
  await page.reload();
  await page.waitForFunction(() => window.grivo && grivo.wb && grivo.tds.length > 0, null, { timeout: 10000 });

  await stage(page, 'A new workbook in place of the demonstration');
  await fileMenu(page, 'new');
  if (await page.isVisible('#modal')) await page.click('#modal-body [data-choice="discard"]');
  const empty = await book(page);
  assert.deepStrictEqual(empty.sheets.map((s) => Object.keys(s.cells).length), [0]);
  const first = (await tabNames(page))[0];

  await stage(page, "The table, then a total and an average in the language's formula form");
  const rows = table(L);
  for (const [i, row] of rows.entries()) await typeRow(page, 'A' + (i + 1), row);
  await typeRow(page, 'A5', ['Total', `=${L.sum}(B2:B4)`, '', '', `=${L.sum}(E2:E4)`]);
  await typeRow(page, 'A6', ['Moyenne', `=${L.round}(${L.avg}(B2:B4)${L.sep}2)`]);
  assert.deepStrictEqual(
    [await value(page, 'B2'), await value(page, 'D3'), await value(page, 'E4'), await value(page, 'B5'), await value(page, 'E5'), await value(page, 'B6')],
    [2.5, 0.05, 200, 7.5, 400, 2.5]);
  assert.strictEqual(await value(page, 'C2'), 45672, 'the date typed is a date');

  await stage(page, 'The header bold with a fill, borders round the table, the header row frozen');
  await selectRange(page, 'A1', 'E1');
  await ribbon(page, 'home', 'bold');
  await menu(page, 'home', 'm-fill', 'fill', 'jaune');
  await selectRange(page, 'A1', 'E6');
  await menu(page, 'home', 'm-border', 'borders', 'all');
  await menu(page, 'view', 'm-freeze', 'freezeRow');
  const styleA1 = await page.evaluate(() => grivo.getCell(0, 0).s);
  assert.strictEqual(styleA1.b, true);
  assert.strictEqual(styleA1.bg, 'jaune');
  assert.ok(await page.evaluate(() => grivo.getCell(5, 4) && grivo.getCell(5, 4).s && Object.keys(grivo.getCell(5, 4).s).length > 0), 'borders reach the last row');

  await stage(page, 'A chart of the prices');
  await selectRange(page, 'A1', 'B4');
  await ribbon(page, 'insert', 'chart', 'bar');
  assert.strictEqual((await book(page)).sheets[0].charts.length, 1);
  // It lands beside its range, over the rest of the table: moved out of the
  // way by the part of its head below the frozen row.
  const headBox = await page.locator('.chart-head').boundingBox();
  await page.mouse.move(headBox.x + 80, headBox.y + headBox.height - 4);
  await page.mouse.down();
  await page.mouse.move(headBox.x + 340, headBox.y + headBox.height + 40, { steps: 5 });
  await page.mouse.move(headBox.x + 600, headBox.y + headBox.height + 80, { steps: 5 });
  await page.mouse.up();
  assert.ok((await book(page)).sheets[0].charts[0].x > 700, 'the chart moved');

  await stage(page, "Sorted by the article's name, header kept");
  await selectRange(page, 'A1', 'E4');
  await ribbon(page, 'data', 'sortAsc');
  assert.deepStrictEqual([await value(page, 'A2'), await value(page, 'A3'), await value(page, 'A4')], ['Cerises', 'Poires', 'Pommes']);
  assert.strictEqual(await value(page, 'A1'), 'Article');

  await stage(page, 'A filter that hides the pears');
  await selectRange(page, 'A1', 'E4');
  await ribbon(page, 'data', 'filter');
  const head = await boiteCellule(page, 'A1');
  await page.mouse.click(head.x + head.w - 10, head.cy);
  await page.waitForSelector('#fmenu:not([hidden])');
  await page.locator('#fmenu .fm-item', { hasText: 'Poires' }).locator('input').click();
  await page.click('#fmenu .btn.primary');
  assert.deepStrictEqual(await page.evaluate(() => [...grivo.filterHidden]), [2]);

  await stage(page, 'A rule that shows the large amounts');
  await selectRange(page, 'E2', 'E4');
  await menu(page, 'home', 'm-cf', 'cfAsk', 'gt');
  await page.keyboard.type('100');
  await page.keyboard.press('Enter');
  assert.deepStrictEqual((await book(page)).sheets[0].cf, [{ range: 'E2:E4', type: 'gt', v: '100', color: 'rouge' }]);
  assert.strictEqual(await selection(page), 'E2:E4', 'the Enter that closed the dialog stays there');

  await stage(page, 'The language changed in the middle changes no cell of the workbook');
  const beforeSwitch = await book(page);
  await switchLanguage(page, L.other);
  assert.deepStrictEqual(await book(page), beforeSwitch);
  await switchLanguage(page, L.lang, { dialog: true });
  assert.deepStrictEqual(await book(page), beforeSwitch);

  await stage(page, 'A second sheet that uses the first, then the first renamed');
  await page.click('#add-sheet');
  await typeAt(page, 'A1', `='${first}'!B5*2`);
  assert.strictEqual(await value(page, 'A1'), 15);
  await page.locator('#tabs .tab').first().dblclick();
  await page.keyboard.press('Control+a');
  await page.keyboard.type('Ventes');
  await page.keyboard.press('Enter');
  assert.deepStrictEqual((await tabNames(page))[0], 'Ventes');
  assert.strictEqual(await page.evaluate(() => grivo.wb.sheets[1].cells['0,0'].v), '=Ventes!B5*2');

  await stage(page, 'A defined name used in a formula on the second sheet');
  await page.locator('#tabs .tab').nth(1).click();
  await page.click('.rtab[data-tab="formulas"]');
  await page.click('#rp-formulas [data-act="names"]');
  await page.fill('#names-new', 'TOTAL');
  await page.fill('#names-ref', 'Ventes!$E$5');
  await page.click('#names-add');
  await page.keyboard.press('Escape');
  await typeAt(page, 'A2', '=TOTAL/2');
  assert.strictEqual(await value(page, 'A2'), 200);

  await stage(page, 'A block copied and pasted on the first sheet');
  await page.locator('#tabs .tab').first().click();
  await selectRange(page, 'A1', 'B2');
  await page.keyboard.press('Control+c');
  await clickCell(page, 'G1');
  await page.keyboard.press('Control+v');
  assert.deepStrictEqual([await value(page, 'G1'), await value(page, 'H2')], ['Article', 1.25]);

  await stage(page, 'Undo back to the new workbook, and redo to the end');
  const done = await book(page);
  let undone = 0;
  while (JSON.stringify((await book(page)).sheets) !== JSON.stringify(empty.sheets)) {
    assert.ok(undone < 120, 'undo reaches the new workbook');
    await page.keyboard.press('Control+z');
    undone++;
  }
  for (let i = 0; i < undone; i++) await page.keyboard.press('Control+y');
  assert.deepStrictEqual(await book(page), done);

  await stage(page, 'Saved to a file, then opened again: everything survives');
  const saved = await download(page, () => page.keyboard.press('Control+s'));
  assert.match(saved.name, /\.grivo$/);
  await jusqua(() => page.$eval('#file-state', (el) => !el.classList.contains('dirty')), 5000, 'not shown as saved');
  await chooseFile(page, () => page.keyboard.press('Control+o'), saved.name, Buffer.from(saved.text));
  await jusqua(() => page.evaluate(() => grivo.fileName !== null), 5000, 'not opened');
  const reopened = await book(page);
  assert.deepStrictEqual(reopened.sheets, done.sheets);
  assert.deepStrictEqual(reopened.names, { TOTAL: 'Ventes!$E$5' });
  assert.deepStrictEqual(reopened.sheets[0].freeze, { r: 1, c: 0 });
  assert.deepStrictEqual([...await page.evaluate(() => [...grivo.filterHidden])], [2]);

  await stage(page, 'The sheet exported as CSV and imported again as a new sheet');
  const csv = await download(page, () => ribbon(page, 'data', 'export'));
  assert.match(csv.name, /\.csv$/);
  await chooseFile(page, () => ribbon(page, 'data', 'import'), 'ventes.csv', Buffer.from(csv.text));
  await jusqua(async () => (await tabNames(page)).length === 3, 5000, 'no sheet imported');
  assert.deepStrictEqual([await value(page, 'A2'), await value(page, 'E5'), await value(page, 'B2')], ['Cerises', 400, 1.25]);

  await stage(page, 'Ready to print');
  await page.locator('#tabs .tab').first().click();
  await ribbon(page, 'view', 'print');
  await jusqua(() => page.evaluate(() => window.printed === 1), 5000, 'nothing printed');

  if (L.lang === 'fr') {
    fs.mkdirSync(CAPTURES, { recursive: true });
    await clickCell(page, 'F8');
    await page.screenshot({ path: path.join(CAPTURES, 'tableur-clair.png') });
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.screenshot({ path: path.join(CAPTURES, 'tableur-sombre.png') });
    await page.emulateMedia({ colorScheme: 'light' });
  }

  assert.deepStrictEqual(await page.evaluate(() => [...grivo.phrasesManquantes]), [], 'missing translations');
  // Uncaught exceptions and unhandled rejections alike.
  assert.deepStrictEqual(o.erreurs.map(String), []);
  const slowest = await slowestInteraction(page);
  t.diagnostic(`${L.lang}: ${((Date.now() - started) / 1000).toFixed(1)} s, slowest interaction ${Math.round(slowest.duration)} ms, ${slowest.what}`);
}

for (const L of LANGUAGES) {
  test(`a first hour in the interface language "${L.lang}"`, (t) => firstHour(t, L));
}
