'use strict';
// Sheet tabs, the title field, the name box, the defined-names dialog and a
// second window following saves, on the real page with real clicks and keys.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, jusqua } = require('./harness');
const { selection } = require('./grid-fixture');

const SALES_B2 = { B2: { v: '10' }, C1: { v: '=Ventes!B2*2' } };
const BUDGET = { A1: { v: '=Ventes!B2+1' }, A2: { v: '="Ventes!B2"' }, A3: { v: '=ventes!B2' } };

function book(extra = {}) {
  return {
    title: 'Essai',
    sheets: [
      { name: 'Ventes', cells: cellsOf(SALES_B2) },
      { name: 'Budget', cells: cellsOf(BUDGET) },
      { name: 'Notes', cells: {} },
    ],
    active: 0,
    names: { TOTAL: 'Ventes!$B$2' },
    ...extra,
  };
}

function cellsOf(byAddress) {
  const out = {};
  for (const [a, cell] of Object.entries(byAddress)) {
    const c = a.charCodeAt(0) - 65;
    const r = Number(a.slice(1)) - 1;
    out[r + ',' + c] = cell;
  }
  return out;
}

async function loadBook(page, w = book()) {
  await page.evaluate((w) => {
    // Messages are compared in French, the language of their keys.
    grivo.LANG = 'fr';
    grivo.closeMenus();
    if (grivo.modalOuvert()) grivo.closeModal();
    grivo.wb = grivo.normalizeWorkbook(w);
    grivo.undoStack.length = 0;
    grivo.redoStack.length = 0;
    grivo.setSel(0, 0);
    grivo.afterSheetChange(false);
    document.getElementById('toast').hidden = true;
    document.getElementById('grid-wrap').focus();
  }, w);
}

const tabNames = (page) => page.$$eval('#tabs .tab', (bs) => bs.map((b) => b.textContent));
const activeTab = (page) => page.$eval('#tabs .tab.on', (b) => b.textContent);
const raw = (page, sheet, r, c) => page.evaluate(([s, r, c]) => (grivo.wb.sheets[s].cells[r + ',' + c] || { v: '' }).v, [sheet, r, c]);
const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.firstChild.textContent));
const tab = (page, name) => page.locator('#tabs .tab', { hasText: name }).first();
const focusedId = (page) => page.evaluate(() => document.activeElement.id);

async function tabMenu(page, name, entry) {
  await tab(page, name).click({ button: 'right' });
  await page.locator('#ctx .mi', { hasText: entry }).click();
}

async function undoKey(page) {
  await page.locator('#grid-wrap').focus();
  await page.keyboard.press('Control+z');
}

test('sheet tabs', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;

  await t.test('a click switches sheets and each sheet keeps its selection', async () => {
    await loadBook(page);
    await page.keyboard.press('ArrowDown');
    await tab(page, 'Budget').click();
    assert.strictEqual(await activeTab(page), 'Budget');
    assert.strictEqual(await selection(page), 'A1');
    await page.keyboard.press('ArrowRight');
    await tab(page, 'Ventes').click();
    assert.strictEqual(await selection(page), 'A2');
    assert.strictEqual(await focusedId(page), 'grid-wrap');
    await undoKey(page);
    assert.strictEqual(await toastText(page), 'Rien à annuler', 'a switch records no step');
  });

  await t.test('+ adds a sheet after the others and makes it active; undo takes it away', async () => {
    await loadBook(page);
    await page.click('#add-sheet');
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes', 'Feuille 4']);
    assert.strictEqual(await activeTab(page), 'Feuille 4');
    await undoKey(page);
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes']);
  });

  await t.test('a double-click renames in place and rewrites every reference', async () => {
    await loadBook(page);
    await tab(page, 'Ventes').dblclick();
    const field = page.locator('#tabs .tab-in');
    assert.strictEqual(await field.inputValue(), 'Ventes');
    await page.keyboard.type("Ventes d'été \"T1\"");
    await page.keyboard.press('Enter');
    const quoted = "'Ventes d''été \"T1\"'";
    assert.deepStrictEqual(await tabNames(page), ['Ventes d\'été "T1"', 'Budget', 'Notes']);
    assert.strictEqual(await raw(page, 0, 0, 2), `=${quoted}!B2*2`);
    assert.strictEqual(await raw(page, 1, 0, 0), `=${quoted}!B2+1`);
    assert.strictEqual(await raw(page, 1, 1, 0), '="Ventes!B2"', 'text in quotes stays');
    assert.strictEqual(await raw(page, 1, 2, 0), `=${quoted}!B2`);
    assert.strictEqual(await page.evaluate(() => grivo.wb.names.TOTAL), `${quoted}!$B$2`);
    assert.strictEqual(await page.evaluate(() => grivo.cellValue(1, 0, 0)), 11, 'the formula still computes');
    assert.strictEqual(await focusedId(page), 'grid-wrap');
    assert.strictEqual(await selection(page), 'A1', 'Enter did not reach the grid');
    await undoKey(page);
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes']);
    assert.strictEqual(await raw(page, 1, 0, 0), '=Ventes!B2+1');
    assert.strictEqual(await page.evaluate(() => grivo.wb.names.TOTAL), 'Ventes!$B$2');
  });

  await t.test('Escape leaves the name; a refused name is told and kept out', async () => {
    await loadBook(page);
    await tab(page, 'Budget').dblclick();
    await page.keyboard.type('Autre');
    await page.keyboard.press('Escape');
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes']);
    await tabMenu(page, 'Budget', 'Renommer');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('notes');
    await page.keyboard.press('Enter');
    assert.strictEqual(await toastText(page), 'Une autre feuille porte déjà ce nom.');
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes']);
    await undoKey(page);
    assert.strictEqual(await toastText(page), 'Rien à annuler');
  });

  await t.test('leaving the rename field renames', async () => {
    await loadBook(page);
    await tab(page, 'Notes').dblclick();
    await page.keyboard.type('Idées');
    await page.locator('#grid-wrap').click({ position: { x: 200, y: 100 } });
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Idées']);
  });

  await t.test('the tab menu duplicates after the source and activates the copy', async () => {
    await loadBook(page);
    await page.keyboard.press('ArrowRight');
    await tab(page, 'Budget').click();
    await tabMenu(page, 'Ventes', 'Dupliquer');
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Ventes (2)', 'Budget', 'Notes']);
    assert.strictEqual(await activeTab(page), 'Ventes (2)');
    assert.strictEqual(await selection(page), 'B1', 'the copy has the selection the source had saved');
    assert.strictEqual(await raw(page, 1, 0, 2), '=Ventes!B2*2');
    assert.strictEqual(await page.$('#ctx:not([hidden])'), null, 'the menu closed');
    await undoKey(page);
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes']);
    assert.strictEqual(await activeTab(page), 'Budget');
  });

  await t.test('the tab menu moves sheets; at either end nothing happens', async () => {
    await loadBook(page);
    await tabMenu(page, 'Ventes', 'Déplacer vers la droite');
    assert.deepStrictEqual(await tabNames(page), ['Budget', 'Ventes', 'Notes']);
    assert.strictEqual(await activeTab(page), 'Ventes', 'the same sheet stays active');
    await tabMenu(page, 'Notes', 'Déplacer vers la gauche');
    assert.deepStrictEqual(await tabNames(page), ['Budget', 'Notes', 'Ventes']);
    assert.strictEqual(await activeTab(page), 'Ventes');
    await tabMenu(page, 'Budget', 'Déplacer vers la gauche');
    await tabMenu(page, 'Ventes', 'Déplacer vers la droite');
    assert.deepStrictEqual(await tabNames(page), ['Budget', 'Notes', 'Ventes']);
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 2, 'the moves that did nothing recorded nothing');
    await undoKey(page);
    assert.deepStrictEqual(await tabNames(page), ['Budget', 'Ventes', 'Notes']);
  });

  await t.test('deleting asks once in the menu, tells, and can be undone from the message', async () => {
    await loadBook(page);
    await tab(page, 'Notes').click();
    await tab(page, 'Notes').click({ button: 'right' });
    const entry = page.locator('#ctx .mi.danger');
    await entry.click();
    assert.strictEqual(await entry.textContent(), 'Confirmer : supprimer définitivement');
    assert.strictEqual(await page.isVisible('#ctx'), true, 'the menu stays open');
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes']);
    await entry.click();
    assert.strictEqual(await page.isVisible('#ctx'), false);
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget']);
    assert.strictEqual(await activeTab(page), 'Budget', 'the sheet before the last takes its place');
    assert.strictEqual(await toastText(page), 'Feuille « Notes » supprimée.');
    assert.strictEqual(await raw(page, 1, 0, 0), '=Ventes!B2+1');
    await page.click('#toast button');
    assert.deepStrictEqual(await tabNames(page), ['Ventes', 'Budget', 'Notes']);
    assert.strictEqual(await activeTab(page), 'Notes');
  });

  await t.test('deleting a sheet before the active one keeps the same sheet and selection', async () => {
    await loadBook(page);
    await tab(page, 'Notes').click();
    await page.keyboard.press('ArrowDown');
    await tabMenu(page, 'Ventes', 'Supprimer la feuille');
    await page.locator('#ctx .mi.danger').click();
    assert.strictEqual(await activeTab(page), 'Notes');
    assert.strictEqual(await selection(page), 'A2');
    assert.strictEqual(await page.evaluate(() => grivo.cellValue(0, 0, 0).code), '#REF!', 'references to the removed sheet give #REF!');
  });

  await t.test('the last sheet is kept', async () => {
    await loadBook(page, { ...book(), sheets: [{ name: 'Seule', cells: {} }], names: {} });
    await tabMenu(page, 'Seule', 'Supprimer la feuille');
    await page.locator('#ctx .mi.danger').click();
    assert.deepStrictEqual(await tabNames(page), ['Seule']);
    assert.strictEqual(await toastText(page), 'Un classeur doit garder au moins une feuille.');
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 0);
  });

  await t.test('names with markup are shown as text', async () => {
    const hostile = '<img src=x onerror=alert(1)>';
    await loadBook(page, { ...book(), sheets: [{ name: 'A', cells: {} }, { name: hostile, cells: {} }], names: { X: `'${hostile}'!$A$1` } });
    assert.deepStrictEqual(await tabNames(page), ['A', hostile]);
    await tabMenu(page, hostile, 'Supprimer la feuille');
    await page.locator('#ctx .mi.danger').click();
    assert.strictEqual(await toastText(page), `Feuille « ${hostile} » supprimée.`);
    await page.click('#toast button');
    await page.click('.rtab[data-tab="formulas"]');
    await page.click('.rbtn[data-act="names"]');
    assert.strictEqual(await page.locator('.names-ref').textContent(), `'${hostile}'!$A$1`);
    assert.strictEqual(await page.$$eval('#tabs img, #toast img, #modal img', (x) => x.length), 0);
  });

  await t.test('with many sheets the active tab is scrolled into view', async () => {
    const many = Array.from({ length: 60 }, (_, i) => ({ name: 'Feuille numéro ' + (i + 1), cells: {} }));
    await loadBook(page, { ...book(), sheets: many, active: 59, names: {} });
    const inView = () => page.evaluate(() => {
      const strip = document.getElementById('tabs').getBoundingClientRect();
      const b = document.querySelector('#tabs .tab.on').getBoundingClientRect();
      return b.left >= strip.left - 1 && b.right <= strip.right + 1;
    });
    assert.strictEqual(await inView(), true);
    await page.evaluate(() => grivo.switchSheet(0));
    assert.strictEqual(await inView(), true);
  });
});

test('workbook title field', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const title = page.locator('#wb-title');

  await t.test('Enter commits the trimmed title and gives the grid back its keys', async () => {
    await loadBook(page);
    await title.click();
    await page.keyboard.press('Control+a');
    await page.keyboard.type('  Budget 2027  ');
    await page.keyboard.press('Enter');
    assert.strictEqual(await page.evaluate(() => grivo.wb.title), 'Budget 2027');
    assert.strictEqual(await title.inputValue(), 'Budget 2027');
    assert.strictEqual(await focusedId(page), 'grid-wrap');
    assert.strictEqual(await selection(page), 'A1');
  });

  await t.test('Escape gives the field back the title', async () => {
    await loadBook(page);
    await title.click();
    await page.keyboard.type(' et plus');
    await page.keyboard.press('Escape');
    assert.strictEqual(await title.inputValue(), 'Essai');
    assert.strictEqual(await page.evaluate(() => grivo.wb.title), 'Essai');
    assert.strictEqual(await focusedId(page), 'grid-wrap');
  });

  await t.test('a blank title becomes the untitled one', async () => {
    await loadBook(page);
    await title.click();
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Enter');
    assert.strictEqual(await page.evaluate(() => grivo.wb.title), 'Classeur sans titre');
    assert.strictEqual(await title.inputValue(), 'Classeur sans titre');
  });
});

test('name box', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const box = page.locator('#namebox');

  async function typeInBox(text) {
    await box.click();
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }

  // [typed, active sheet after, selection after, message]
  const GOES = [
    ['c3', 'Ventes', 'C3', ''],
    ['C10:A1', 'Ventes', 'A1:C10', ''],
    ['$B$2:$D$4', 'Ventes', 'B2:D4', ''],
    ['budget!B7', 'Budget', 'B7', ''],
    ["'Notes'!D1", 'Notes', 'D1', ''],
    ['A1:C999', 'Ventes', 'A1', 'Adresse invalide. Exemple : B5 ou A1:C10'],
    ['A1:B2:C3', 'Ventes', 'A1', 'Adresse invalide. Exemple : B5 ou A1:C10'],
    ['Nulle part!A1', 'Ventes', 'A1', 'Feuille introuvable : Nulle part'],
    ['Budget!ZZ1', 'Budget', 'A1', 'Adresse invalide. Exemple : B5 ou A1:C10'],
    ['total', 'Ventes', 'B2', ''],
  ];
  for (const [typed, sheet, sel, message] of GOES) {
    await t.test(`${typed} → ${sheet}!${sel}${message ? ' with a message' : ''}`, async () => {
      await loadBook(page);
      await typeInBox(typed);
      assert.strictEqual(await activeTab(page), sheet);
      assert.strictEqual(await selection(page), sel);
      assert.strictEqual(await toastText(page), message);
      assert.strictEqual(await focusedId(page), message ? 'namebox' : 'grid-wrap');
    });
  }

  await t.test('a new name is defined for the selection, then reached by typing it', async () => {
    await loadBook(page);
    await page.keyboard.press('Shift+ArrowDown');
    await typeInBox('taux');
    assert.strictEqual(await toastText(page), 'Nom TAUX défini pour A1:A2. Utilise-le dans tes formules.');
    assert.strictEqual(await page.evaluate(() => grivo.wb.names.TAUX), 'Ventes!$A$1:$A$2');
    assert.strictEqual(await focusedId(page), 'grid-wrap');
    await tab(page, 'Budget').click();
    await typeInBox('Taux');
    assert.strictEqual(await activeTab(page), 'Ventes');
    assert.strictEqual(await selection(page), 'A1:A2');
    await undoKey(page);
    assert.strictEqual(await page.evaluate(() => grivo.wb.names.TAUX), undefined);
  });

  await t.test('an invalid name is refused and the box keeps the text', async () => {
    await loadBook(page);
    await typeInBox('somme');
    assert.strictEqual(await toastText(page), 'Ce nom est déjà celui d’une fonction. Choisissez-en un autre.');
    assert.strictEqual(await box.inputValue(), 'somme');
    await page.keyboard.press('Escape');
    assert.strictEqual(await box.inputValue(), 'A1');
    assert.strictEqual(await focusedId(page), 'grid-wrap');
    assert.strictEqual(await page.evaluate(() => Object.keys(grivo.wb.names).join()), 'TOTAL');
  });

  await t.test('the box shows the selection and selects its text on focus', async () => {
    await loadBook(page);
    await page.keyboard.press('Shift+ArrowRight');
    assert.strictEqual(await box.inputValue(), 'A1:B1');
    await box.click();
    assert.deepStrictEqual(await box.evaluate((el) => [el.selectionStart, el.selectionEnd]), [0, 5]);
  });
});

test('defined-names dialog', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const rows = () => page.$$eval('.names-row', (rs) => rs.map((r) => r.querySelector('.names-name').textContent + ' ' + r.querySelector('.names-ref').textContent));

  async function openDialog() {
    await page.click('.rtab[data-tab="formulas"]');
    await page.click('.rbtn[data-act="names"]');
  }

  await t.test('lists the names in order and prefills the reference with the selection', async () => {
    await loadBook(page, book({ names: { TOTAL: 'Ventes!$B$2', B_X: 'Budget!$A$1', A_Y: 'Notes!$C$3' } }));
    await page.keyboard.press('Shift+ArrowDown');
    await openDialog();
    assert.deepStrictEqual(await rows(), ['A_Y Notes!$C$3', 'B_X Budget!$A$1', 'TOTAL Ventes!$B$2']);
    assert.strictEqual(await page.inputValue('#names-ref'), 'Ventes!$A$1:$A$2');
    assert.strictEqual(await focusedId(page), 'names-new');
  });

  await t.test('adds with Enter or the button, refuses bad input, and the list follows', async () => {
    await loadBook(page, book({ names: {} }));
    await openDialog();
    assert.match(await page.textContent('#names-list'), /^Aucun nom défini/);
    await page.keyboard.type('Total ventes');
    await page.keyboard.press('Enter');
    assert.strictEqual(await toastText(page), 'Nom invalide : commence par une lettre, sans espace (ex. TOTAL_VENTES).');
    await page.fill('#names-new', 'marge');
    await page.fill('#names-ref', '=budget!b3');
    await page.click('#names-add');
    assert.strictEqual(await toastText(page), 'Nom ajouté.');
    assert.strictEqual(await page.inputValue('#names-new'), '');
    assert.deepStrictEqual(await rows(), ['MARGE budget!b3']);
    await page.fill('#names-new', 'prix');
    await page.fill('#names-ref', '42');
    await page.press('#names-new', 'Enter');
    assert.strictEqual(await toastText(page), 'Référence invalide. Exemple : Ventes!$E$2:$E$9');
    await page.fill('#names-ref', 'C1:C4');
    await page.press('#names-new', 'Enter');
    assert.deepStrictEqual(await rows(), ['MARGE budget!b3', 'PRIX Ventes!C1:C4']);
    assert.strictEqual(await page.isVisible('#modal'), true, 'the dialog stays');
    await page.keyboard.press('Escape');
    await undoKey(page);
    assert.deepStrictEqual(await page.evaluate(() => Object.keys(grivo.wb.names)), ['MARGE'], 'each name added is one step');
  });

  await t.test('Supprimer removes at once; undo brings the name back', async () => {
    await loadBook(page);
    await page.evaluate(() => grivo.setRaw(4, 0, '=TOTAL*2'));
    await openDialog();
    await page.click('.names-row >> text=Supprimer');
    assert.deepStrictEqual(await rows(), []);
    assert.strictEqual(await page.evaluate(() => grivo.cellValue(0, 4, 0).code), '#NOM?');
    await page.click('#modal .btn >> text=Fermer');
    await undoKey(page);
    assert.strictEqual(await page.evaluate(() => grivo.wb.names.TOTAL), 'Ventes!$B$2');
    assert.strictEqual(await page.evaluate(() => grivo.cellValue(0, 4, 0)), 20);
  });

  await t.test('Aller closes the dialog and goes to the name on its sheet', async () => {
    await loadBook(page, book({ names: { LA: "'Notes'!$B$3:$C$4" } }));
    await openDialog();
    await page.click('.names-row >> text=Aller');
    assert.strictEqual(await page.isVisible('#modal'), false);
    assert.strictEqual(await activeTab(page), 'Notes');
    assert.strictEqual(await selection(page), 'B3:C4');
  });

  await t.test('a name whose sheet is gone says so', async () => {
    await loadBook(page, book({ names: { PERDU: 'Ailleurs!$A$1' } }));
    await openDialog();
    await page.click('.names-row >> text=Aller');
    assert.strictEqual(await toastText(page), 'La feuille de ce nom n’existe plus.');
    assert.strictEqual(await activeTab(page), 'Ventes');
  });
});

test('a second window follows the saves of the first at once', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  // Two windows share local storage when they share a browser profile.
  const context = await o.navigateur.newContext({ viewport: { width: 1400, height: 900 } });
  const first = await context.newPage();
  const second = await context.newPage();
  const errors = [];
  for (const p of [first, second]) {
    p.on('pageerror', (e) => errors.push(e));
    await p.goto(o.hote.url);
  }
  await loadBook(first);
  await first.evaluate(() => grivo.saveNow());
  await jusqua(async () => (await tabNames(second)).join() === 'Ventes,Budget,Notes', 5000, 'the second window did not follow the first save');

  await tab(first, 'Budget').dblclick();
  await first.keyboard.type('Plan');
  await first.keyboard.press('Enter');
  await first.locator('#wb-title').fill('Suivi');
  await first.locator('#wb-title').press('Enter');
  await first.keyboard.type('42');
  await first.keyboard.press('Enter');
  await first.evaluate(() => grivo.saveNow());

  await jusqua(async () => (await tabNames(second)).join() === 'Ventes,Plan,Notes', 5000, 'tabs did not follow');
  assert.strictEqual(await second.inputValue('#wb-title'), 'Suivi');
  assert.strictEqual(await second.evaluate(() => grivo.tds[0][0].textContent), '42');
  assert.strictEqual(await activeTab(second), 'Plan');
  assert.deepStrictEqual(errors, []);
});
