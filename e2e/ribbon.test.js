'use strict';
// The ribbon, its menus and the action dispatcher on the real page, driven
// with real clicks and keys.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage } = require('./harness');
const { chargerFeuille, boiteCellule } = require('./grid-fixture');

// Each panel: its groups (title, or '' for none) and their controls, named by
// id, action (with value), menu, or the caption of a check box.
const PANELS = {
  home: [
    ['', ['undo', 'redo']],
    ['Presse-papiers', ['m-paste', 'cut', 'copy', '#b-painter']],
    ['Police', ['#font-family', '#font-size', '#b-bold', '#b-italic', '#b-underline', '#b-strike', 'm-color', 'm-fill', '#b-border']],
    ['Alignement', ['#b-al-l', '#b-al-c', '#b-al-r', '#b-wrap', 'm-valign', '#b-merge']],
    ['Nombre', ['#num-fmt', 'pct', 'thousands', 'dec-', 'dec+']],
    ['Styles', ['m-cf', 'm-clear']],
    ['Édition', ['m-sum', 'sortAsc', 'sortDesc', 'find']],
  ],
  insert: [
    ['Tableaux', ['pivot']],
    ['Graphiques (à partir de la sélection)', ['chart:bar', 'chart:line', 'chart:area', 'chart:pie', 'chart:doughnut']],
    ['', ['note', 'link']],
    ['Cellules', ['insRow', 'insCol', 'delRow', 'delCol']],
    ['', ['addSheet']],
  ],
  formulas: [
    ['', ['fx', 'm-sum']],
    ['Bibliothèque de fonctions', ['fxcat:Mathématiques', 'fxcat:Statistiques', 'fxcat:Conditions et logique', 'fxcat:Recherche', 'fxcat:Texte', 'fxcat:Date et heure', 'fxcat:Finance']],
    ['Noms définis', ['names']],
    ['Calcul', ['recalc', '#b-sform']],
  ],
  data: [
    ['Trier et filtrer', ['sortAsc', 'sortDesc', '#b-filter', 'filterClear']],
    ['Outils de données', ['dedupe', 'split', 'validation']],
    ['Données externes', ['import', 'export']],
  ],
  view: [
    ['', ['m-freeze']],
    ['Afficher', ['#chk-grid', '#b-sform2']],
    ['Zoom', ['#zoom']],
    ['Lignes et colonnes', ['hideRows', 'hideCols', 'unhide']],
    ['Langue', ['#lang-sel']],
    ['', ['print']],
  ],
};

const panelLayout = (page, name) => page.evaluate((name) => {
  const panel = document.querySelector(`.rpanel[data-panel="${name}"]`);
  return [...panel.querySelectorAll('.rgroup')].map((g) => [g.getAttribute('title') || '',
    [...g.querySelectorAll('button, select, input')].map((el) => {
      if (el.id) return '#' + el.id;
      if (el.dataset.menu) return el.dataset.menu;
      return el.dataset.act + (el.dataset.v !== undefined ? ':' + el.dataset.v : '');
    })]);
}, name);

const shownPanels = (page) => page.$$eval('.rpanel', (l) => l.filter((p) => !p.hidden).map((p) => p.dataset.panel));
const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.querySelector('span').textContent));
const openMenuId = (page) => page.evaluate(() => (grivo.openMenuEl ? grivo.openMenuEl.id : null));
const focusInGrid = (page) => page.evaluate(() => document.activeElement === document.getElementById('grid-wrap'));

async function clickTab(page, name) {
  await page.click(`.rtab[data-tab="${name}"]`);
}

test('the ribbon, its menus and the dispatcher', async (t) => {
  const o = await ouvrirPage({ GRIVO_MAJ_URL: 'http://127.0.0.1:9/version.json' });
  t.after(() => o.fermer());
  const { page } = o;
  await page.evaluate(() => localStorage.setItem('grivo-langue', 'fr'));
  await page.reload();

  await t.test('every tab shows its groups and controls in order, one panel at a time', async () => {
    for (const [name, groups] of Object.entries(PANELS)) {
      await clickTab(page, name);
      assert.deepStrictEqual(await shownPanels(page), [name]);
      assert.deepStrictEqual(await page.$$eval('.rtab', (l) => l.filter((b) => b.getAttribute('aria-selected') === 'true').map((b) => b.dataset.tab)), [name]);
      assert.deepStrictEqual(await panelLayout(page, name), groups, name);
    }
    const carets = await page.$$eval('[data-menu]', (l) => l.filter((b) => !b.querySelector('.caret')).map((b) => b.dataset.menu));
    assert.deepStrictEqual(carets, [], 'every menu button has its caret');
  });

  await t.test('the tab shown is remembered over a reload; a stored name with no panel leaves Accueil', async () => {
    await clickTab(page, 'data');
    await page.reload();
    assert.deepStrictEqual(await shownPanels(page), ['data']);
    await page.evaluate(() => localStorage.setItem('grivo-tab', 'nulle-part'));
    await page.reload();
    assert.deepStrictEqual(await shownPanels(page), ['home']);
  });

  await t.test('menu buttons open and close menus; an entry closes its menu unless it keeps it', async () => {
    await chargerFeuille(page);
    await page.click('[data-menu="m-file"]');
    assert.strictEqual(await openMenuId(page), 'm-file');
    const [button, menu] = await page.evaluate(() => [document.querySelector('[data-menu="m-file"]'), document.getElementById('m-file')]
      .map((el) => el.getBoundingClientRect()).map((b) => ({ left: b.left, top: b.top, bottom: b.bottom })));
    assert.ok(Math.abs(menu.top - button.bottom - 4) < 1, 'four pixels below its button');
    await page.click('[data-menu="m-file"]');
    assert.strictEqual(await openMenuId(page), null, 'its own button closes it');
    await page.click('[data-menu="m-file"]');
    await page.click('[data-menu="m-paste"]');
    assert.strictEqual(await openMenuId(page), 'm-paste', 'another button swaps the menus');
    assert.strictEqual(await page.$eval('#m-file', (el) => el.hidden), true);
    await page.click('[data-menu="m-clear"]');
    await page.evaluate(() => document.querySelector('#m-clear [data-act="clearNotes"]').setAttribute('data-keep', ''));
    await page.click('#m-clear [data-act="clearNotes"]');
    assert.strictEqual(await openMenuId(page), 'm-clear', 'the keep mark leaves it open');
    await page.click('#m-clear [data-act="clearLinks"]');
    assert.strictEqual(await openMenuId(page), null);
    await page.click('[data-menu="m-sum"]');
    const cell = await boiteCellule(page, 'D4');
    await page.mouse.click(cell.cx, cell.cy);
    assert.strictEqual(await openMenuId(page), null, 'a press outside closes it');
    assert.ok(await focusInGrid(page), 'the grid kept the focus through all of it');
  });

  await t.test('menus answer the keyboard: open with Enter, arrows, Escape back to the grid', async () => {
    await chargerFeuille(page, { from: 'C3' });
    await clickTab(page, 'view');
    await page.focus('[data-menu="m-freeze"]');
    await page.keyboard.press('Enter');
    assert.strictEqual(await openMenuId(page), 'm-freeze');
    const focused = () => page.evaluate(() => document.activeElement.dataset.act);
    assert.strictEqual(await focused(), 'freezeSel');
    await page.keyboard.press('ArrowDown');
    assert.strictEqual(await focused(), 'freezeRow');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    assert.strictEqual(await focused(), 'unfreeze', 'the arrows wrap round');
    await page.keyboard.press('Escape');
    assert.strictEqual(await openMenuId(page), null);
    assert.ok(await focusInGrid(page));
    assert.strictEqual(await page.evaluate(() => grivo.A1(grivo.sel.ar, grivo.sel.ac)), 'C3', 'the selection did not move');
    await page.focus('[data-menu="m-freeze"]');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().freeze), { r: 1, c: 0 }, 'Enter runs the entry');
    assert.strictEqual(await openMenuId(page), null);
  });

  await t.test('F6 goes from the grid to the tabs and back; the arrows move along the tabs', async () => {
    await chargerFeuille(page);
    await clickTab(page, 'home');
    await page.keyboard.press('F6');
    assert.strictEqual(await page.evaluate(() => document.activeElement.dataset.tab), 'home');
    await page.keyboard.press('ArrowRight');
    assert.strictEqual(await page.evaluate(() => document.activeElement.dataset.tab), 'insert');
    assert.deepStrictEqual(await shownPanels(page), ['insert']);
    await page.keyboard.press('Tab');
    assert.strictEqual(await page.evaluate(() => document.activeElement.dataset.act), 'pivot', 'Tab moves into the panel');
    await page.keyboard.press('Enter');
    assert.strictEqual(await page.evaluate(() => grivo.A1(grivo.sel.ar, grivo.sel.ac)), 'A1', 'Enter belongs to the button, not to the grid');
    await page.keyboard.press('F6');
    assert.ok(await focusInGrid(page));
  });

  await t.test('the freeze menu marks the active sheet’s setting', async () => {
    const CASES = [[{ r: 1, c: 0 }, ['', '✓', '']], [{ r: 0, c: 1 }, ['', '', '✓']], [{ r: 2, c: 1 }, ['✓ B3', '', '']], [{ r: 0, c: 0 }, ['', '', '']]];
    await clickTab(page, 'view');
    for (const [freeze, marks] of CASES) {
      await chargerFeuille(page, { extra: { freeze } });
      await page.click('[data-menu="m-freeze"]');
      assert.deepStrictEqual(await page.$$eval('#k-fsel, #k-frow, #k-fcol', (l) => l.map((el) => el.textContent)), marks, JSON.stringify(freeze));
      await page.keyboard.press('Escape');
    }
    await chargerFeuille(page, { from: 'B3' });
    await page.click('[data-menu="m-freeze"]');
    await page.click('[data-act="freezeSel"]');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().freeze), { r: 2, c: 1 });
    assert.strictEqual(await toastText(page), 'Volets figés : 2 ligne(s) et 1 colonne(s).');
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await page.evaluate(() => grivo.cur().freeze), { r: 0, c: 0 }, 'one undo step');
  });

  await t.test('pressing ribbon buttons keeps the edit and its focus; a menu button commits the edit', async () => {
    await chargerFeuille(page, { from: 'B2' });
    await page.keyboard.type('12');
    await clickTab(page, 'insert');
    await page.click('[data-act="chart"][data-v="pie"]');
    const state = () => page.evaluate(() => ({
      editing: !!grivo.editing,
      inGrid: document.activeElement === document.getElementById('grid-wrap'),
      b2: grivo.getCell(1, 1) ? grivo.getCell(1, 1).v : '',
    }));
    assert.deepStrictEqual(await state(), { editing: true, inGrid: true, b2: '' });
    await clickTab(page, 'home');
    await page.click('[data-menu="m-clear"]');
    assert.deepStrictEqual(await state(), { editing: false, inGrid: true, b2: '12' });
    assert.strictEqual(await page.evaluate(() => grivo.A1(grivo.sel.ar, grivo.sel.ac)), 'B2', 'without moving');
    await page.keyboard.press('Escape');
  });

  await t.test('the undo and redo buttons step through the history and keep the focus', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await clickTab(page, 'home');
    await page.keyboard.type('7');
    await page.keyboard.press('Enter');
    const a1 = () => page.evaluate(() => (grivo.getCell(0, 0) ? grivo.getCell(0, 0).v : ''));
    for (const [button, value] of [['undo', ''], ['redo', '7'], ['undo', '']]) {
      await page.click(`[data-act="${button}"]`);
      assert.strictEqual(await a1(), value, button);
      assert.ok(await focusInGrid(page));
    }
    await page.click('[data-act="undo"]');
    assert.strictEqual(await toastText(page), 'Rien à annuler');
  });

  await t.test('F9 recalculates with the singular and plural forms, also from an edit', async () => {
    await chargerFeuille(page, { values: { A1: '2', A2: '=A1*2' } });
    await page.keyboard.press('F9');
    assert.match(await toastText(page), /^Recalcul terminé : 1 formule recalculée sur 1 feuille \(\d+ ms\)\.$/);
    await page.evaluate(() => { grivo.wb.sheets.push(grivo.newSheet('B')); grivo.wb.sheets[1].cells['0,0'] = { v: '=1' }; });
    await page.keyboard.press('F2');
    await page.keyboard.type('0');
    await page.keyboard.press('F9');
    assert.match(await toastText(page), /^Recalcul terminé : 2 formules recalculées sur 2 feuilles \(\d+ ms\)\.$/);
    assert.strictEqual(await page.evaluate(() => [grivo.editing, grivo.getCell(0, 0).v]).then(JSON.stringify), JSON.stringify([null, '20']), 'the edit was committed');
    await clickTab(page, 'formulas');
    await page.click('[data-act="recalc"]');
    assert.match(await toastText(page), /^Recalcul terminé : 2 formules/);
  });

  await t.test('showFormulas from Ctrl+\', Ctrl+` and both buttons, with its two messages', async () => {
    await chargerFeuille(page, { values: { A1: '2', A2: '=A1*2' } });
    const shown = () => page.evaluate(() => [grivo.showFormulas, grivo.tds[1][0].textContent,
      document.getElementById('b-sform').classList.contains('on'), document.getElementById('b-sform2').classList.contains('on')]);
    const ON = [true, '=A1*2', true, true];
    const OFF = [false, '4', false, false];
    const STEPS = [
      [() => page.keyboard.press("Control+'"), ON, 'Les formules sont affichées dans les cellules.'],
      [() => page.keyboard.press('Control+`'), OFF, 'Les résultats sont affichés dans les cellules.'],
      [() => clickTab(page, 'formulas').then(() => page.click('#b-sform')), ON, 'Les formules sont affichées dans les cellules.'],
      [() => clickTab(page, 'view').then(() => page.click('#b-sform2')), OFF, 'Les résultats sont affichés dans les cellules.'],
    ];
    for (const [step, state, message] of STEPS) {
      await step();
      assert.deepStrictEqual(await shown(), state);
      assert.strictEqual(await toastText(page), message);
    }
    assert.ok(await focusInGrid(page));
  });

  await t.test('the gridline box acts on the active sheet, with undo, and follows the sheet', async () => {
    await chargerFeuille(page);
    await page.evaluate(() => { grivo.wb.sheets.push(grivo.newSheet('Deux')); });
    await clickTab(page, 'view');
    await page.click('#chk-grid');
    const state = () => page.evaluate(() => ({
      box: document.getElementById('chk-grid').checked,
      nogrid: document.getElementById('grid').classList.contains('nogrid'),
      sheets: grivo.wb.sheets.map((s) => !!s.noGrid),
    }));
    assert.deepStrictEqual(await state(), { box: false, nogrid: true, sheets: [true, false] });
    assert.ok(await focusInGrid(page));
    await page.evaluate(() => { grivo.wb.active = 1; grivo.render(); });
    assert.deepStrictEqual(await state(), { box: true, nogrid: false, sheets: [true, false] });
    await page.evaluate(() => { grivo.wb.active = 0; grivo.render(); });
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await state(), { box: true, nogrid: false, sheets: [false, false] });
  });

  await t.test('the grid’s context menu entries reach their actions with their values', async () => {
    await chargerFeuille(page, { values: { B2: 'x' }, from: 'B2:C4' });
    const b3 = await boiteCellule(page, 'B3');
    await page.mouse.click(b3.cx, b3.cy, { button: 'right' });
    const labels = await page.$$eval('#ctx .mi span:first-child', (l) => l.map((s) => s.textContent));
    assert.ok(labels.includes('Insérer 3 lignes au-dessus') && labels.includes('Supprimer 2 colonnes'), labels.join('|'));
    await page.click('#ctx [data-act="insRow"]');
    assert.strictEqual(await page.$eval('#ctx', (el) => el.hidden), true);
    await page.mouse.click(b3.cx, b3.cy, { button: 'right' });
    await page.click('#ctx [data-act="merge"]');
    assert.strictEqual(await page.evaluate(() => grivo.cur().cells['4,1'].v), 'x', 'three rows inserted above B2');
    assert.deepStrictEqual(await page.evaluate(() => [[...grivo.cur().merges], grivo.getCell(1, 1).s]), [['B2:C4'], { al: 'c' }]);
  });

  await t.test('new replaces the workbook as one undo step, announced with an undo button', async () => {
    await chargerFeuille(page, { values: { A1: 'garde' } });
    await page.evaluate(() => grivo.setFile({ fileName: null, fileHandle: null, dirty: false }));
    await page.click('[data-menu="m-file"]');
    await page.click('[data-act="new"]');
    const wb = () => page.evaluate(() => ({ title: grivo.wb.title, names: grivo.wb.sheets.map((s) => s.name), a1: grivo.getCell(0, 0) ? grivo.getCell(0, 0).v : '', field: document.getElementById('wb-title').value }));
    assert.deepStrictEqual(await wb(), { title: 'Classeur sans titre', names: ['Feuille 1'], a1: '', field: 'Classeur sans titre' });
    assert.strictEqual(await toastText(page), 'Nouveau classeur vide.');
    await page.click('#toast button');
    assert.deepStrictEqual(await wb(), { title: 'Essai', names: ['Essai'], a1: 'garde', field: 'Essai' });
  });

  await t.test('new asks first when the workbook holds changes that are not in its file', async () => {
    await page.evaluate(() => grivo.setFileStateSource(() => ({ fileName: 'a.grivo', dirty: true })));
    const ask = async () => {
      await chargerFeuille(page, { values: { A1: 'garde' } });
      await page.click('[data-menu="m-file"]');
      await page.click('[data-act="new"]');
      assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), 'Enregistrer les modifications ?');
    };
    const a1 = () => page.evaluate(() => (grivo.getCell(0, 0) ? grivo.getCell(0, 0).v : ''));
    const modalHidden = () => page.$eval('#modal', (el) => el.hidden);
    const CASES = [
      ['Annuler stops with nothing changed', '#modal-body [data-act="modal-close"]', 'garde'],
      ['Escape stops too', 'Escape', 'garde'],
      ['Enregistrer without a way to save stops', '[data-choice="save"]', 'garde'],
      ['Ne pas enregistrer goes on', '[data-choice="discard"]', ''],
    ];
    for (const [what, how, after] of CASES) {
      await ask();
      if (how === 'Escape') await page.keyboard.press('Escape');
      else await page.click(how);
      await page.waitForFunction(() => document.getElementById('modal').hidden);
      await page.waitForTimeout(50);
      assert.strictEqual(await a1(), after, what);
    }
    await page.evaluate(() => { window.__saved = 0; grivo.setWorkbookSaver(async () => { window.__saved++; return true; }); });
    await ask();
    await page.click('[data-choice="save"]');
    await page.waitForFunction(() => !grivo.getCell(0, 0));
    assert.strictEqual(await page.evaluate(() => window.__saved), 1, 'saved, then replaced');
    assert.ok(await modalHidden());
    await page.evaluate(() => grivo.setFileStateSource(grivo.fileMeta));
  });

  await t.test('the insert-function dialog searches, filters by category and starts the formula', async () => {
    await chargerFeuille(page, { from: 'C2' });
    await clickTab(page, 'formulas');
    await page.click('[data-act="fx"]');
    assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), 'Insérer une fonction');
    const list = () => page.$$eval('#modal-body .fx-sig', (l) => l.map((s) => s.textContent.split('(')[0]));
    const CASES = [
      ['ecart', (l) => l.includes('ECARTYPE')],
      ['ANNÉE', (l) => l.includes('ANNEE')],
      ['vlookup', (l) => l[0] === 'RECHERCHEV'],
      ['zzqx', (l) => l.length === 0],
    ];
    for (const [query, ok] of CASES) {
      await page.fill('#modal-body .fx-q', query);
      assert.ok(ok(await list()), query + ': ' + (await list()).join(' '));
    }
    assert.strictEqual(await page.$eval('#modal-body .fx-list', (el) => el.textContent), 'Aucune fonction ne correspond à cette recherche.');
    await page.fill('#modal-body .fx-q', '<img src=x onerror=window.__pwned=1><b>somme</b>');
    assert.strictEqual(await page.$$eval('#modal-body img, #modal-body .fx-list b', (l) => l.length), 0, 'the query is never markup');
    await page.fill('#modal-body .fx-q', 'somme');
    await page.keyboard.press('Enter');
    assert.strictEqual(await page.$eval('#modal', (el) => el.hidden), true);
    const edit = () => page.evaluate(() => ({ editing: grivo.editing && grivo.A1(grivo.editing.r, grivo.editing.c), text: grivo.editorEl.value, hint: document.getElementById('hint').hidden ? '' : document.getElementById('hint').textContent }));
    const e = await edit();
    assert.strictEqual(e.editing, 'C2');
    assert.strictEqual(e.text, '=SOMME(');
    assert.match(e.hint, /^SOMME\(/);
    await page.keyboard.press('Escape');
  });

  await t.test('a category button lists its functions under their heading; a click picks', async () => {
    await chargerFeuille(page);
    await page.click('[data-act="fxcat"][data-v="Finance"]');
    assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), 'Fonctions : Finance');
    assert.deepStrictEqual(await page.$$eval('#modal-body .fx-cat', (l) => l.map((h) => h.textContent)), ['Finance']);
    await page.click('#modal-body .fx-row');
    assert.strictEqual(await page.evaluate(() => grivo.editorEl.value), '=VPM(');
    await page.keyboard.press('Escape');
  });

  await t.test('in English the ribbon, its menus and the dialog speak English', async () => {
    await page.evaluate(() => { grivo.LANG = 'en'; grivo.appliquerLangue(); });
    assert.deepStrictEqual(await page.$$eval('.rtab', (l) => l.map((b) => b.textContent)), ['Home', 'Insert', 'Formulas', 'Data', 'View']);
    assert.strictEqual(await page.getAttribute('[data-act="recalc"]', 'title'), 'Recalculate all formulas and charts (F9)');
    await page.click('[data-act="fxcat"][data-v="Finance"]');
    assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), 'Functions: Financial');
    assert.match(await page.$eval('#modal-body .fx-desc', (el) => el.textContent), / · French: VPM$/);
    assert.strictEqual(await page.getAttribute('#modal-body .fx-q', 'placeholder'), 'Search: sum, date, lookup, text…');
    await page.keyboard.press('Escape');
    await page.evaluate(() => grivo.setFileStateSource(() => ({ fileName: 'a.grivo', dirty: true })));
    await page.click('[data-menu="m-file"]');
    assert.strictEqual(await page.$eval('[data-act="new"]', (el) => el.textContent), 'New workbook');
    await page.click('[data-act="new"]');
    assert.deepStrictEqual(await page.$$eval('#modal-body button', (l) => l.map((b) => b.textContent)), ['Cancel', 'Don’t save', 'Save']);
    await page.keyboard.press('Escape');
    await page.evaluate(() => grivo.setFileStateSource(() => ({ fileName: null, dirty: false })));
    await page.evaluate(() => { grivo.LANG = 'fr'; grivo.appliquerLangue(); });
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

// WCAG contrast of two computed colours.
function contrast(a, b) {
  const lum = (rgb) => {
    const [r, g, bl] = rgb.match(/[\d.]+/g).slice(0, 3).map((x) => {
      const c = Number(x) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

test('the ribbon and its menus are readable in both themes; icons follow the text colour', async (t) => {
  const o = await ouvrirPage({ GRIVO_MAJ_URL: 'http://127.0.0.1:9/version.json' });
  t.after(() => o.fermer());
  const { page } = o;
  for (const scheme of ['light', 'dark']) {
    await page.emulateMedia({ colorScheme: scheme });
    await page.click('[data-menu="m-paste"]');
    const pairs = await page.evaluate(() => {
      const panel = getComputedStyle(document.querySelector('.ribbon-wrap')).backgroundColor;
      const menu = getComputedStyle(document.getElementById('m-paste')).backgroundColor;
      const ink = (sel) => getComputedStyle(document.querySelector(sel)).color;
      const icon = document.querySelector('[data-act="undo"] svg');
      return {
        pairs: [['.rtab.on', panel], ['.rtab:not(.on)', panel], ['#b-bold', panel], ['[data-act="cut"]', panel], ['#m-paste .mi', menu]]
          .map(([sel, bg]) => [sel, ink(sel), bg]),
        stroke: getComputedStyle(icon).stroke === getComputedStyle(icon.closest('button')).color,
      };
    });
    for (const [sel, fg, bg] of pairs.pairs) assert.ok(contrast(fg, bg) >= 4.5, `${scheme} ${sel}: ${fg} on ${bg}`);
    assert.ok(pairs.stroke, scheme + ': the icon strokes in the button’s colour');
    await page.keyboard.press('Escape');
  }
  assert.deepStrictEqual(o.erreurs.map(String), []);
});
