'use strict';
// The formatting commands on the real page, with real clicks and keys: style
// toggles and their shortcuts, the font and number lists, colours,
// alignment, number formats, borders, merges, the painter, clearing, the
// automatic sum, the note and link dialogs, the state of the ribbon's
// controls as the selection moves, and one undo step per command.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage } = require('./harness');
const { chargerFeuille, boiteCellule } = require('./grid-fixture');

// The stored cells as { A1: { v, s, note } }.
const cells = (page) => page.evaluate(() => {
  const out = {};
  for (const [k, cell] of Object.entries(grivo.cur().cells)) {
    const [r, c] = k.split(',').map(Number);
    out[grivo.A1(r, c)] = JSON.parse(JSON.stringify(cell));
  }
  return out;
});
const styles = async (page) => Object.fromEntries(Object.entries(await cells(page)).map(([a, cell]) => [a, cell.s]));
const steps = (page) => page.evaluate(() => grivo.undoStack.length);
const toastText = (page) => page.$eval('#toast', (el) => (el.hidden ? '' : el.querySelector('span').textContent));
const focusInGrid = (page) => page.evaluate(() => document.activeElement === document.getElementById('grid-wrap'));

async function clickCell(page, a1) {
  const b = await boiteCellule(page, a1);
  await page.mouse.click(b.cx, b.cy);
}

async function ctrlClickCell(page, a1) {
  await page.keyboard.down('Control');
  await clickCell(page, a1);
  await page.keyboard.up('Control');
}

async function dragCells(page, from, to) {
  const a = await boiteCellule(page, from);
  const b = await boiteCellule(page, to);
  await page.mouse.move(a.cx, a.cy);
  await page.mouse.down();
  await page.mouse.move(b.cx, b.cy, { steps: 4 });
  await page.mouse.up();
}

async function menu(page, id, act, v) {
  await page.click('#rt-home');
  await page.click(`[data-menu="${id}"]`);
  await page.click(v === undefined ? `#${id} [data-act="${act}"]` : `#${id} [data-act="${act}"][data-v="${v}"]`);
}

// Undo takes the command back as one step.
async function undoesInOne(page, before, label) {
  assert.strictEqual(await steps(page), 1, label + ': one step');
  await page.keyboard.press('Control+z');
  assert.deepStrictEqual(await cells(page), before, label + ': undone');
}

test('formatting commands', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.tds.length > 0);
  await page.evaluate(() => { grivo.LANG = 'fr'; });

  await t.test('style buttons and Ctrl+B/G/I/U toggle from the active cell; each is one undo step', async () => {
    await chargerFeuille(page, { values: { A1: 'a', B2: 'b' }, styles: { B2: { b: true } }, from: 'A1:B2' });
    await page.click('#rt-home');
    await page.click('#b-bold');
    assert.deepStrictEqual(await styles(page), { A1: { b: true }, A2: { b: true }, B1: { b: true }, B2: { b: true } });
    assert.ok(await page.$eval('#b-bold', (el) => el.classList.contains('on')));
    await page.keyboard.press('Control+b');
    assert.deepStrictEqual(await styles(page), { A1: undefined, B2: undefined });
    assert.strictEqual(await page.$eval('#b-bold', (el) => el.classList.contains('on')), false);
    await page.keyboard.press('Control+g');
    await page.keyboard.press('Control+i');
    await page.keyboard.press('Control+u');
    await page.click('#b-strike');
    await page.click('#b-wrap');
    assert.deepStrictEqual((await styles(page)).A2, { b: true, i: true, u: true, st: true, wrap: true });
    assert.strictEqual(await steps(page), 7);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual((await styles(page)).A2, { b: true, i: true, u: true, st: true });
    assert.ok(await focusInGrid(page));
  });

  await t.test('the font, size and number lists set their key, drop it at the default, and give the focus back', async () => {
    await chargerFeuille(page, { values: { A1: '0,25' }, styles: { A1: { dec: 3 } } });
    await page.click('#rt-home');
    await page.selectOption('#font-family', 'Georgia');
    await page.selectOption('#font-size', '22');
    await page.selectOption('#num-fmt', 'percent');
    assert.deepStrictEqual((await styles(page)).A1, { ff: 'Georgia', fs: 22, fmt: 'percent' });
    assert.strictEqual(await page.$eval('#grid td[data-r="0"][data-c="0"]', (td) => td.textContent.replace(/\s/g, ' ')), '25 %');
    assert.ok(await focusInGrid(page));
    await page.selectOption('#font-family', '');
    await page.selectOption('#font-size', '13');
    await page.selectOption('#num-fmt', 'general');
    assert.deepStrictEqual((await styles(page)).A1, undefined);
    assert.strictEqual(await steps(page), 6);
  });

  await t.test('colours, alignment, vertical alignment and indent', async () => {
    await chargerFeuille(page, { from: 'A1:A2', styles: { A1: { al: 'c' } } });
    const before = await cells(page);
    await menu(page, 'm-color', 'color', 'rouge');
    await undoesInOne(page, before, 'colour');
    await menu(page, 'm-color', 'color', 'rouge');
    await menu(page, 'm-fill', 'fill', 'jaune');
    await page.click('#b-al-c');
    await menu(page, 'm-valign', 'valign', 't');
    await menu(page, 'm-valign', 'indent', '1');
    await menu(page, 'm-valign', 'indent', '1');
    assert.deepStrictEqual(await styles(page), {
      A1: { col: 'rouge', bg: 'jaune', va: 't', ind: 2 },
      A2: { col: 'rouge', bg: 'jaune', va: 't', ind: 2 },
    });
    const look = await page.$eval('#grid td[data-r="0"][data-c="0"]', (td) => [td.style.backgroundColor, td.style.paddingLeft, td.style.verticalAlign]);
    assert.deepStrictEqual(look, ['var(--f-jaune)', '34px', 'top']);
    await menu(page, 'm-color', 'color', '');
    await menu(page, 'm-fill', 'fill', '');
    await page.click('#b-al-r');
    await menu(page, 'm-valign', 'valign', 'm');
    assert.deepStrictEqual(await styles(page), { A1: { al: 'r', ind: 2 }, A2: { al: 'r', ind: 2 } });
  });

  await t.test('percent, thousands and the decimal buttons', async () => {
    await chargerFeuille(page, { values: { A1: '1234,5' } });
    const td = '#grid td[data-r="0"][data-c="0"]';
    await page.click('#rt-home');
    await page.click('[data-act="dec+"]');
    assert.strictEqual(await page.$eval(td, (el) => el.textContent), '1234,50');
    await page.click('[data-act="thousands"]');
    assert.strictEqual((await page.$eval(td, (el) => el.textContent)).replace(/\s/g, ' '), '1 235');
    await page.click('[data-act="dec-"]');
    assert.deepStrictEqual((await styles(page)).A1, { fmt: 'number', dec: 0 });
    await page.click('[data-act="pct"]');
    assert.deepStrictEqual((await styles(page)).A1, { fmt: 'percent' });
    assert.strictEqual(await steps(page), 4);
  });

  await t.test('borders from the menu over a block, and none', async () => {
    await chargerFeuille(page, { from: 'B2:C3' });
    await menu(page, 'm-border', 'borders', 'outline2');
    assert.deepStrictEqual(await styles(page), {
      B2: { bt: 2, bl: 2 }, C2: { bt: 2, br: 2 }, B3: { bb: 2, bl: 2 }, C3: { bb: 2, br: 2 },
    });
    assert.ok(await page.$eval('#b-border', (el) => el.classList.contains('on')));
    assert.match(await page.$eval('#grid td[data-r="1"][data-c="1"]', (el) => el.style.boxShadow), /inset 0 2px 0 0/);
    await menu(page, 'm-border', 'borders', 'none');
    assert.deepStrictEqual(await cells(page), {});
    assert.strictEqual(await steps(page), 2);
  });

  await t.test('merge and centre keeps the top-left value and says how many were lost; unmerge; undo', async () => {
    await chargerFeuille(page, { values: { A1: 'a', B1: 'b', C2: 'c' }, from: 'A1:C2' });
    const before = await cells(page);
    await menu(page, 'm-merge', 'merge', 'center');
    assert.deepStrictEqual(await page.evaluate(() => [...grivo.cur().merges]), ['A1:C2']);
    assert.deepStrictEqual(await cells(page), { A1: { v: 'a', s: { al: 'c' } } });
    assert.strictEqual(await toastText(page), 'Cellules fusionnées. Seule la valeur en haut à gauche est gardée (2 valeurs effacées). Ctrl+Z pour annuler.');
    assert.strictEqual(await page.$eval('#grid td[data-r="0"][data-c="0"]', (td) => td.colSpan), 3);
    await clickCell(page, 'E5');
    assert.strictEqual(await page.$eval('#b-merge', (el) => el.classList.contains('on')), false);
    await clickCell(page, 'A1');
    assert.ok(await page.$eval('#b-merge', (el) => el.classList.contains('on')));
    await menu(page, 'm-merge', 'unmerge');
    assert.deepStrictEqual(await page.evaluate(() => [...grivo.cur().merges]), []);
    await menu(page, 'm-merge', 'unmerge');
    assert.strictEqual(await toastText(page), 'Aucune cellule fusionnée dans la sélection.');
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await cells(page), before);
    assert.deepStrictEqual(await page.evaluate(() => [...grivo.cur().merges]), []);
  });

  await t.test('the painter: armed and shown, applied once by a drag, disarmed by Escape', async () => {
    await chargerFeuille(page, {
      values: { A1: 'modèle', C3: 'x' },
      styles: { A1: { b: true, bg: 'vert', link: 'https://exemple.ca' }, C3: { i: true } },
    });
    const on = () => page.$eval('#b-painter', (el) => el.classList.contains('on'));
    await page.click('#rt-home');
    await page.click('#b-painter');
    assert.ok(await on());
    assert.strictEqual(await toastText(page), 'Clique ou glisse sur les cellules à mettre en forme (Échap pour annuler).');
    await dragCells(page, 'B2', 'C3');
    assert.strictEqual(await on(), false);
    const painted = { b: true, bg: 'vert', link: 'https://exemple.ca' };
    assert.deepStrictEqual(await styles(page), { A1: painted, B2: painted, C2: painted, B3: painted, C3: painted });
    assert.strictEqual(await steps(page), 1);
    await clickCell(page, 'E5');
    assert.strictEqual(await steps(page), 1, 'once per arming');
    await page.click('#b-painter');
    await page.keyboard.press('Escape');
    assert.strictEqual(await on(), false);
    await clickCell(page, 'B2');
    assert.deepStrictEqual((await styles(page)).B2, painted, 'disarmed: a click only selects');
    await page.click('#b-painter');
    await page.click('#b-painter');
    assert.strictEqual(await on(), false, 'a second press disarms');
  });

  await t.test('the clear menu and Delete: contents, formats, notes and links', async () => {
    const fixture = {
      values: { A1: '1', A2: 'deux' },
      styles: { A1: { b: true, link: 'https://exemple.ca' } },
      from: 'A1:A2',
    };
    await chargerFeuille(page, fixture);
    await page.evaluate(() => { grivo.setNote(grivo.cur(), 0, 0, 'note'); });
    const before = await cells(page);
    await page.keyboard.press('Delete');
    assert.deepStrictEqual(await cells(page), { A1: { v: '', s: { b: true, link: 'https://exemple.ca' }, note: 'note' } });
    await undoesInOne(page, before, 'Delete');
    await page.keyboard.press('Backspace');
    assert.strictEqual(await steps(page), 1);
    await page.keyboard.press('Control+z');
    const CASES = [
      ['clearFmt', { A1: { v: '1', note: 'note' }, A2: { v: 'deux' } }],
      ['clearAll', {}],
      ['clearNotes', { A1: { v: '1', s: { b: true, link: 'https://exemple.ca' } }, A2: { v: 'deux' } }],
      ['clearLinks', { A1: { v: '1', s: { b: true }, note: 'note' }, A2: { v: 'deux' } }],
      ['clearContent', { A1: { v: '', s: { b: true, link: 'https://exemple.ca' }, note: 'note' } }],
    ];
    for (const [act, after] of CASES) {
      await page.evaluate(() => { grivo.undoStack.length = 0; });
      await menu(page, 'm-clear', act);
      assert.deepStrictEqual(await cells(page), after, act);
      await undoesInOne(page, before, act);
    }
  });

  await t.test('Alt+= sums above or to the left; with nothing to sum it opens =SOMME() with the caret inside', async () => {
    await chargerFeuille(page, { values: { A1: '1', A2: '2', A3: '3', B5: '4', C5: '5' }, from: 'A4' });
    await page.keyboard.press('Alt+Equal');
    assert.strictEqual((await cells(page)).A4.v, '=SOMME(A1:A3)');
    assert.strictEqual(await page.$eval('#grid td[data-r="3"][data-c="0"]', (td) => td.textContent), '6');
    await clickCell(page, 'D5');
    await menu(page, 'm-sum', 'autosum', 'MAX');
    assert.strictEqual((await cells(page)).D5.v, '=MAX(B5:C5)');
    assert.strictEqual(await steps(page), 2);
    await page.evaluate(() => { grivo.LANG = 'en'; });
    await clickCell(page, 'A1');
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Shift+ArrowDown');
    await page.keyboard.press('Alt+Equal');
    assert.strictEqual((await cells(page)).A4.v, '=SUM(A1:A3)', 'overwrites the row below, English names');
    await page.evaluate(() => { grivo.LANG = 'fr'; });
    await clickCell(page, 'B4');
    await page.keyboard.press('Alt+NumpadAdd');
    assert.strictEqual((await cells(page)).B4.v, '=SOMME(A4:A4)', 'Alt++ from the keypad: the number to the left');
    await clickCell(page, 'H10');
    await page.keyboard.press('Alt+Equal');
    const edit = await page.evaluate(() => {
      const ed = document.getElementById('grid-wrap').shadowRoot.getElementById('editor');
      return { editing: !!grivo.editing, text: ed.value, caret: ed.selectionStart, hint: !document.getElementById('hint').hidden };
    });
    assert.deepStrictEqual(edit, { editing: true, text: '=SOMME()', caret: 7, hint: true });
    await page.keyboard.type('1;2');
    await page.keyboard.press('Enter');
    assert.strictEqual((await cells(page)).H10.v, '=SOMME(1;2)');
  });

  await t.test('the note dialog: markup stays text, the tooltip shows it, delete, undo in one step', async () => {
    await chargerFeuille(page, { from: 'B2' });
    const hostile = '<img src=x onerror="window.__pirate=1">  ';
    await page.click('#rt-insert');
    await page.click('[data-act="note"]');
    assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), 'Note de la cellule B2');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'note-text');
    assert.strictEqual(await page.$$eval('#modal-body .btn', (l) => l.map((b) => b.textContent).join('|')), 'Annuler|Enregistrer');
    await page.keyboard.type(hostile);
    await page.click('#modal-body .btn.primary');
    const b2 = '#grid td[data-r="1"][data-c="1"]';
    assert.deepStrictEqual(await cells(page), { B2: { v: '', note: hostile.trim() } });
    assert.strictEqual(await page.$eval(b2, (td) => td.title), hostile.trim());
    assert.ok(await page.$eval(b2, (td) => td.classList.contains('hasnote')));
    assert.strictEqual(await page.evaluate(() => [document.querySelectorAll('#grid img').length, window.__pirate]).then((x) => x.join()), '0,');
    await page.click('[data-act="note"]');
    assert.strictEqual(await page.$eval('#note-text', (el) => el.value), hostile.trim());
    await page.click('#note-del');
    assert.deepStrictEqual(await cells(page), {});
    assert.strictEqual(await steps(page), 2);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await cells(page), { B2: { v: '', note: hostile.trim() } });
  });

  await t.test('a note of 100,000 characters is kept without freezing the page or the dialog’s size', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.click('#rt-insert');
    await page.click('[data-act="note"]');
    const start = Date.now();
    await page.$eval('#note-text', (el) => { el.value = 'mot '.repeat(25000); });
    await page.click('#modal-body .btn.primary');
    await page.click('[data-act="note"]');
    const size = await page.$eval('.modal-panel', (el) => [el.getBoundingClientRect().height, window.innerHeight]);
    assert.ok(size[0] <= size[1], 'the dialog fits the window');
    await page.keyboard.press('Escape');
    assert.ok(Date.now() - start < 5000, 'quick');
    assert.strictEqual((await cells(page)).A1.note.length, 99999);
  });

  await t.test('the link dialog: a scheme added, the text entered, the formula kept, removing', async () => {
    await chargerFeuille(page, { values: { C1: '=1+1' }, from: 'A1' });
    await page.click('#rt-insert');
    await page.click('[data-act="link"]');
    assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), 'Lien hypertexte');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'link-url');
    await page.click('#link-ok');
    assert.strictEqual(await page.evaluate(() => !document.getElementById('modal').hidden && document.activeElement.id), 'link-url', 'an empty address keeps the dialog');
    await page.keyboard.type('exemple.ca/<b>');
    await page.keyboard.press('Enter');
    const a1 = '#grid td[data-r="0"][data-c="0"]';
    assert.deepStrictEqual(await cells(page), { A1: { v: 'https://exemple.ca/<b>', s: { link: 'https://exemple.ca/<b>' } }, C1: { v: '=1+1' } });
    assert.deepStrictEqual(await page.$eval(a1, (td) => [td.textContent, td.title, td.classList.contains('lnk'), td.querySelectorAll('b').length]),
      ['https://exemple.ca/<b>', 'https://exemple.ca/<b>\nCtrl+clic pour ouvrir le lien', true, 0]);
    await clickCell(page, 'C1');
    await page.click('[data-act="link"]');
    assert.strictEqual(await page.$eval('#link-text', (el) => el.value), '');
    await page.fill('#link-url', 'mailto:moi@exemple.ca');
    await page.click('#link-ok');
    assert.deepStrictEqual((await cells(page)).C1, { v: '=1+1', s: { link: 'mailto:moi@exemple.ca' } }, 'the formula stays');
    await page.click('[data-act="link"]');
    await page.fill('#link-text', '12,5 %');
    await page.click('#link-ok');
    assert.deepStrictEqual((await cells(page)).C1, { v: '12,5 %', s: { link: 'mailto:moi@exemple.ca', fmt: 'percent', dec: 1 } }, 'a typed text is entered as input');
    await page.click('[data-act="link"]');
    await page.click('#link-del');
    assert.deepStrictEqual((await cells(page)).C1, { v: '12,5 %', s: { fmt: 'percent', dec: 1 } });
    assert.strictEqual(await steps(page), 4);
  });

  await t.test('Ctrl+click opens web addresses in a new tab with no opener and no referrer; other schemes never', async () => {
    const context = page.context();
    await context.route('https://exemple.ca/**', (route) => route.fulfill({ contentType: 'text/html', body: '<p>ok</p>' }));
    await chargerFeuille(page, {
      values: { A1: 'site', A2: 'piège' },
      styles: { A1: { link: 'https://exemple.ca/page' }, A2: { link: 'javascript:window.__pirate=2' } },
    });
    const opening = context.waitForEvent('page');
    await ctrlClickCell(page, 'A1');
    const tab = await opening;
    await tab.waitForLoadState();
    assert.deepStrictEqual(await tab.evaluate(() => [location.href, window.opener, document.referrer]), ['https://exemple.ca/page', null, '']);
    await tab.close();
    let others = 0;
    context.on('page', () => { others++; });
    await ctrlClickCell(page, 'A2');
    await page.waitForTimeout(300);
    assert.strictEqual(others, 0);
    assert.strictEqual(await page.evaluate(() => window.__pirate), undefined);
  });

  await t.test('the ribbon’s controls follow the active cell as the selection moves', async () => {
    await chargerFeuille(page, {
      values: { A1: 'x', B1: '5' },
      styles: { A1: { b: true, i: true, al: 'c', fs: 16, ff: 'Georgia', wrap: true, bb: 1 }, B1: { fmt: 'currency', al: 'r', st: true, u: true } },
    });
    const state = () => page.evaluate(() => ({
      on: [...document.querySelectorAll('.ribbon-wrap .rbtn.on')].map((b) => b.id).sort(),
      lists: ['font-family', 'font-size', 'num-fmt'].map((id) => document.getElementById(id).value),
    }));
    await page.click('#rt-home');
    await clickCell(page, 'A1');
    assert.deepStrictEqual(await state(), { on: ['b-al-c', 'b-bold', 'b-border', 'b-italic', 'b-wrap'], lists: ['Georgia', '16', 'general'] });
    await page.keyboard.press('ArrowRight');
    assert.deepStrictEqual(await state(), { on: ['b-al-r', 'b-strike', 'b-underline'], lists: ['', '13', 'currency'] });
    await clickCell(page, 'C3');
    assert.deepStrictEqual(await state(), { on: [], lists: ['', '13', 'general'] });
    assert.deepStrictEqual(o.erreurs.map(String), []);
  });
});
