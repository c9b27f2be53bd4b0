'use strict';
// Keyboard movement, selection and undo on the real page, with real key presses.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage } = require('./harness');
const { chargerFeuille, selection, boiteCellule, boiteGrille } = require('./grid-fixture');

const BLOCK = { values: { A5: 'a', A6: 'b', A7: 'c', A8: 'd' } };
const GAPS = { values: { A5: 'a', D5: 'd', E5: 'e', H5: 'h' } };
const HIDDEN_3_5 = { hiddenRows: { 2: true, 3: true, 4: true } };

// [case, sheet, keys pressed in turn, selection after each key]
const MOVES = [
  ['Ctrl+Down from an empty cell, then along the block, then to the edge', { ...BLOCK, from: 'A1' },
    ['Control+ArrowDown', 'Control+ArrowDown', 'Control+ArrowDown'], ['A5', 'A8', 'A200']],
  ['Cmd+Down jumps as Ctrl+Down does', { ...BLOCK, from: 'A1' }, ['Meta+ArrowDown', 'Meta+ArrowUp'], ['A5', 'A1']],
  ['Ctrl+Shift+Down extends over the block', { ...BLOCK, from: 'A5' }, ['Control+Shift+ArrowDown'], ['A5:A8']],
  ['Ctrl+Right across gaps and blocks', { ...GAPS, from: 'A5' },
    ['Control+ArrowRight', 'Control+ArrowRight', 'Control+ArrowRight', 'Control+ArrowRight', 'Control+ArrowLeft'],
    ['D5', 'E5', 'H5', 'AD5', 'H5']],
  ['Ctrl+Left at the first column stays', { ...GAPS, from: 'A5' }, ['Control+ArrowLeft'], ['A5']],
  ['arrows leave a merge from its far side', { extra: { merges: ['A1:C2'] }, from: 'A1:C2' },
    ['ArrowDown', 'ArrowUp', 'ArrowRight'], ['A3', 'A1:C2', 'D1']],
  ['Down skips hidden rows; PageDown lands on a hidden one', { extra: { hiddenRows: { 2: true, 3: true, 4: true, 21: true } }, from: 'A2' },
    ['ArrowDown', 'ArrowUp', 'PageDown'], ['A6', 'A2', 'A22']],
  ['PageDown stops at the last row, PageUp at the first', { from: 'A190' }, ['PageDown', 'PageUp', 'PageUp', 'PageUp'], ['A200', 'A180', 'A160', 'A140']],
  ['Shift+arrows and Shift+PageDown move the extent', { from: 'B2' },
    ['Shift+ArrowRight', 'Shift+ArrowDown', 'Shift+PageDown', 'Shift+ArrowLeft'], ['B2:C2', 'B2:C3', 'B2:C23', 'B2:B23']],
  ['Shift+Down steps over hidden rows', { extra: HIDDEN_3_5, from: 'A2' }, ['Shift+ArrowDown'], ['A2:A6']],
  ['Enter and Tab move down and right; with Shift up and left', { from: 'C3' },
    ['Enter', 'Tab', 'Shift+Enter', 'Shift+Tab'], ['C4', 'D4', 'D3', 'C3']],
  ['Enter collapses a range', { from: 'B2:D4' }, ['Enter'], ['B3']],
  ['Home goes to column A of the row, Ctrl+Home to A1', { from: 'F40' }, ['Home', 'Control+Home'], ['A40', 'A1']],
  ['Ctrl+A and Cmd+A select the whole sheet', { from: 'C3' }, ['Control+a', 'ArrowDown', 'Meta+a'], ['A1:AD200', 'A2', 'A1:AD200']],
  ['Right skips a hidden column', { extra: { hiddenCols: { 1: true } }, from: 'A1' }, ['ArrowRight'], ['C1']],
];

test('keyboard movement on the grid', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  for (const [name, sheet, keys, expected] of MOVES) {
    await t.test(name, async () => {
      const { values, extra, from } = sheet;
      await chargerFeuille(page, { values, extra: extra || (sheet.hiddenRows ? { hiddenRows: sheet.hiddenRows } : undefined), from });
      const seen = [];
      for (const k of keys) {
        await page.keyboard.press(k);
        seen.push(await selection(page));
      }
      assert.deepStrictEqual(seen, expected);
    });
  }

  await t.test('Tab keeps the focus on the grid', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    assert.strictEqual(await selection(page), 'C1');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'grid-wrap');
  });

  await t.test('keys typed in a text field do not move the grid', async () => {
    await chargerFeuille(page, { from: 'C3' });
    await page.focus('#namebox');
    await page.keyboard.press('Control+a');
    await page.keyboard.press('ArrowDown');
    assert.strictEqual(await selection(page), 'C3');
  });

  await t.test('keys do nothing behind an open dialog', async () => {
    await chargerFeuille(page, { from: 'C3' });
    await page.evaluate(() => grivo.openModal('Essai', '<p>x</p>'));
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Control+a');
    assert.strictEqual(await selection(page), 'C3');
    await page.keyboard.press('Escape');
    assert.strictEqual(await page.evaluate(() => grivo.modalOuvert()), false);
    await page.keyboard.press('ArrowDown');
    assert.strictEqual(await selection(page), 'C4');
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

test('the active cell stays in view, also past frozen panes', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const frozen = { freeze: { r: 2, c: 1 } };

  await t.test('a jump to the last row scrolls it into view, Ctrl+Home back to the top', async () => {
    await chargerFeuille(page, { from: 'B1' });
    await page.keyboard.press('Control+ArrowDown');
    const g = await boiteGrille(page);
    const b = await boiteCellule(page, 'B200');
    assert.ok(g.top > 0, 'the grid scrolled down');
    assert.ok(b.y + b.h <= g.bottom + 1 && b.y >= g.y, 'B200 is inside the view');
    await page.keyboard.press('Control+Home');
    assert.strictEqual((await boiteGrille(page)).top, 0);
  });

  await t.test('moving up under frozen rows scrolls so the cell shows below them', async () => {
    await chargerFeuille(page, { extra: frozen, from: 'B60' });
    for (let i = 0; i < 30; i++) await page.keyboard.press('ArrowUp');
    assert.strictEqual(await selection(page), 'B30');
    const cell = await boiteCellule(page, 'B30');
    const lastFrozen = await boiteCellule(page, 'B2');
    assert.ok(cell.y >= lastFrozen.y + lastFrozen.h - 1, `B30 at ${cell.y} is below the frozen rows ending at ${lastFrozen.y + lastFrozen.h}`);
  });

  await t.test('moving left under a frozen column scrolls so the cell shows right of it', async () => {
    await chargerFeuille(page, { extra: frozen, from: 'Z10' });
    for (let i = 0; i < 20; i++) await page.keyboard.press('ArrowLeft');
    assert.strictEqual(await selection(page), 'F10');
    const cell = await boiteCellule(page, 'F10');
    const frozenCol = await boiteCellule(page, 'A10');
    assert.ok(cell.x >= frozenCol.x + frozenCol.w - 1, `F10 at ${cell.x} is right of the frozen column ending at ${frozenCol.x + frozenCol.w}`);
  });

  await t.test('the zoom is taken into account when scrolling into view', async () => {
    await page.evaluate(() => grivo.setZoom(200));
    try {
      await chargerFeuille(page, { from: 'A1' });
      for (let i = 0; i < 40; i++) await page.keyboard.press('ArrowDown');
      const g = await boiteGrille(page);
      const b = await boiteCellule(page, 'A41');
      assert.ok(b.y + b.h <= g.bottom + 1 && b.y >= g.y, 'A41 is inside the view at 200 %');
      assert.ok(g.bottom - (b.y + b.h) < 4, 'and it sits at the bottom edge');
    } finally {
      await page.evaluate(() => grivo.setZoom(100));
    }
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

test('undo and redo from the keyboard', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const texte = (a) => page.evaluate((a) => { const p = grivo.parseA1(a); return grivo.tds[p.r][p.c].textContent; }, a);
  const changer = (a, v) => page.evaluate(([a, v]) => {
    const p = grivo.parseA1(a);
    grivo.pushUndo();
    grivo.setRaw(p.r, p.c, v);
    grivo.changed();
  }, [a, v]);

  await t.test('Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and Cmd+Z walk the history', async () => {
    await chargerFeuille(page, { values: { B2: 'avant' }, from: 'B2' });
    await changer('B2', 'un');
    await changer('B2', 'deux');
    const steps = [];
    for (const k of ['Control+z', 'Meta+z', 'Control+y', 'Control+Shift+z']) {
      await page.keyboard.press(k);
      steps.push(await texte('B2'));
    }
    assert.deepStrictEqual(steps, ['un', 'avant', 'un', 'deux']);
  });

  await t.test('with nothing left, the toast says so and nothing changes', async () => {
    await chargerFeuille(page, { values: { B2: 'seul' } });
    const message = (cle) => page.evaluate((cle) => grivo.tq(cle), cle);
    await page.keyboard.press('Control+z');
    assert.strictEqual(await page.textContent('#toast'), await message('Rien à annuler'));
    await page.keyboard.press('Control+y');
    assert.strictEqual(await page.textContent('#toast'), await message('Rien à rétablir'));
    assert.strictEqual(await texte('B2'), 'seul');
  });

  await t.test('undo puts back a deleted sheet and the saved selection of the active sheet', async () => {
    await chargerFeuille(page, { values: { A1: 'x' } });
    await page.evaluate(() => {
      const { wb } = grivo;
      wb.sheets.push(grivo.normalizeSheet({ name: 'Deux', cells: { '3,3': { v: 'y' } }, sel: { ar: 3, ac: 3, er: 4, ec: 4 } }));
      wb.active = 1;
      grivo.setSel(0, 0);
      grivo.pushUndo();
      wb.sheets.splice(1, 1);
      wb.active = 0;
      grivo.changed();
    });
    await page.keyboard.press('Control+z');
    const after = await page.evaluate(() => ({ n: grivo.wb.sheets.length, name: grivo.cur().name, y: grivo.tds[3][3].textContent }));
    assert.deepStrictEqual(after, { n: 2, name: 'Deux', y: 'y' });
    assert.strictEqual(await selection(page), 'D4:E5');
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});
