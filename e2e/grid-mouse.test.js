'use strict';
// Mouse selection, dragging with edge scrolling, resizing and fitting, with
// real mouse events on the real page.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage } = require('./harness');
const { chargerFeuille, selection, boiteCellule, boiteGrille } = require('./grid-fixture');

async function cliquer(page, adresse, options = {}) {
  const b = await boiteCellule(page, adresse);
  if (options.modifiers) for (const m of options.modifiers) await page.keyboard.down(m);
  await page.mouse.click(b.cx, b.cy, { button: options.button || 'left' });
  if (options.modifiers) for (const m of options.modifiers) await page.keyboard.up(m);
}

async function glisser(page, de, vers) {
  const a = await boiteCellule(page, de);
  const b = await boiteCellule(page, vers);
  await page.mouse.move(a.cx, a.cy);
  await page.mouse.down();
  await page.mouse.move(b.cx, b.cy, { steps: 5 });
  await page.mouse.up();
}

// Header boxes in window pixels: column header of a letter or row header of a number.
async function boiteEntete(page, quoi) {
  return page.evaluate((quoi) => {
    const el = /^\d+$/.test(quoi) ? grivo.rowThs[Number(quoi) - 1] : grivo.colThs[grivo.colIndex(quoi)];
    const b = el.getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height, cx: b.x + b.width / 2, cy: b.y + b.height / 2 };
  }, quoi);
}

const largeur = (page, col) => page.evaluate((c) => grivo.colW(grivo.colIndex(c)), col);

test('selecting with the mouse', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;

  // [case, sheet, clicks as [address, options], expected selection]
  const CLICKS = [
    ['a click selects the cell', {}, [['C4']], 'C4'],
    ['Shift+click spans from the active cell', { from: 'B2' }, [['D5', { modifiers: ['Shift'] }]], 'B2:D5'],
    ['a click inside a merge selects all of it', { extra: { merges: ['B2:C3'] } }, [['B2']], 'B2:C3'],
    ['a right click inside the selection keeps it', { from: 'B2:D5' }, [['C3', { button: 'right' }]], 'B2:D5'],
    ['a right click outside the selection selects the cell', { from: 'B2:D5' }, [['F8', { button: 'right' }]], 'F8'],
    ['Ctrl+click on a link leaves the selection alone', { values: { C3: 'site' }, styles: { C3: { link: 'https://exemple.org/' } }, from: 'A1' },
      [['C3', { modifiers: ['Control'] }]], 'A1'],
    ['a plain click on a link selects it', { values: { C3: 'site' }, styles: { C3: { link: 'https://exemple.org/' } }, from: 'A1' },
      [['C3']], 'C3'],
  ];
  for (const [name, sheet, clicks, expected] of CLICKS) {
    await t.test(name, async () => {
      await chargerFeuille(page, sheet);
      for (const [a, opt] of clicks) await cliquer(page, a, opt);
      await page.keyboard.press('Escape');
      assert.strictEqual(await selection(page), expected);
    });
  }

  await t.test('headers select whole columns and rows, the corner the whole sheet', async () => {
    await chargerFeuille(page);
    const seen = [];
    const presser = async (quoi, modifiers = []) => {
      const b = quoi === 'coin'
        ? await page.evaluate(() => { const r = document.querySelector('#grid th.corner').getBoundingClientRect(); return { cx: r.x + r.width / 2, cy: r.y + r.height / 2 }; })
        : await boiteEntete(page, quoi);
      for (const m of modifiers) await page.keyboard.down(m);
      await page.mouse.click(b.cx, b.cy);
      for (const m of modifiers) await page.keyboard.up(m);
      seen.push(await selection(page));
    };
    await presser('C');
    await presser('E', ['Shift']);
    await presser('4');
    await presser('2', ['Shift']);
    await presser('coin');
    assert.deepStrictEqual(seen, ['C1:C200', 'C1:E200', 'A4:AD4', 'A4:AD2', 'A1:AD200']);
  });

  await t.test('a right click on a header inside whole selected columns keeps them', async () => {
    await chargerFeuille(page, { from: 'B1:D200' });
    const b = await boiteEntete(page, 'C');
    await page.mouse.click(b.cx, b.cy, { button: 'right' });
    await page.keyboard.press('Escape');
    assert.strictEqual(await selection(page), 'B1:D200');
  });

  await t.test('dragging over cells and over headers', async () => {
    await chargerFeuille(page);
    await glisser(page, 'B2', 'D5');
    assert.strictEqual(await selection(page), 'B2:D5');
    const a = await boiteEntete(page, 'B');
    const b = await boiteEntete(page, 'E');
    await page.mouse.move(a.cx, a.cy);
    await page.mouse.down();
    await page.mouse.move(b.cx, b.cy, { steps: 4 });
    await page.mouse.up();
    assert.strictEqual(await selection(page), 'B1:E200');
  });

  await t.test('a drag near the bottom edge scrolls and keeps extending', async () => {
    await chargerFeuille(page);
    const g = await boiteGrille(page);
    const a = await boiteCellule(page, 'B3');
    await page.mouse.move(a.cx, a.cy);
    await page.mouse.down();
    for (let i = 0; i < 30; i++) await page.mouse.move(a.cx, g.bottom - 5 - (i % 2));
    await page.mouse.up();
    const after = await boiteGrille(page);
    assert.ok(after.top >= 30 * 18 - 18, `scrolled by ${after.top} px`);
    const rows = await page.evaluate(() => grivo.sel.er + 1);
    assert.ok(rows > 30, `the selection reaches row ${rows}`);
  });

  await t.test('a drag that leaves the window keeps scrolling and extending', async () => {
    await chargerFeuille(page);
    const a = await boiteCellule(page, 'B3');
    const vp = page.viewportSize();
    await page.mouse.move(a.cx, a.cy);
    await page.mouse.down();
    for (let i = 0; i < 20; i++) await page.mouse.move(vp.width + 40 + i, vp.height + 40 + i);
    await page.mouse.up();
    const after = await boiteGrille(page);
    assert.ok(after.top > 0 && after.left > 0, `scrolled to ${after.left}, ${after.top}`);
    const ext = await page.evaluate(() => ({ r: grivo.sel.er, c: grivo.sel.ec }));
    assert.ok(ext.r > 20 && ext.c > 2, `the extent followed to ${JSON.stringify(ext)}`);
  });

  await t.test('a drag back up scrolls up again', async () => {
    await chargerFeuille(page, { from: 'B80' });
    const start = (await boiteGrille(page)).top;
    const a = await boiteCellule(page, 'B80');
    const g = await boiteGrille(page);
    await page.mouse.move(a.cx, a.cy);
    await page.mouse.down();
    for (let i = 0; i < 10; i++) await page.mouse.move(a.cx, g.y + 30 + (i % 2));
    await page.mouse.up();
    assert.ok((await boiteGrille(page)).top < start, 'scrolled up');
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

test('resizing and fitting columns and rows', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;

  const bordColonne = async (col) => {
    const b = await boiteEntete(page, col);
    return { x: b.x + b.w - 1, y: b.cy };
  };
  const tirer = async (from, dx, dy) => {
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(from.x + dx, from.y + dy, { steps: 5 });
    await page.mouse.up();
  };

  // [case, zoom %, pixels dragged on screen, width before, width after]
  const RESIZES = [
    ['50 px wider at 100 %', 100, 50, 96, 146],
    ['50 px on screen is 25 px at 200 %', 200, 50, 96, 121],
    ['a column cannot become narrower than 24 px', 100, -200, 96, 24],
  ];
  for (const [name, zoom, dx, before, after] of RESIZES) {
    await t.test(name, async () => {
      await page.evaluate((z) => grivo.setZoom(z), zoom);
      try {
        await chargerFeuille(page);
        assert.strictEqual(await largeur(page, 'C'), before);
        await tirer(await bordColonne('C'), dx, 0);
        assert.strictEqual(await largeur(page, 'C'), after);
        assert.strictEqual(await page.evaluate(() => grivo.cur().colW[2]), after, 'the width is stored in the sheet');
      } finally {
        await page.evaluate(() => grivo.setZoom(100));
      }
    });
  }

  await t.test('a row border drag sets the height, never under 14 px; undo gives it back', async () => {
    await chargerFeuille(page);
    const b = await boiteEntete(page, '3');
    const bord = { x: b.cx, y: b.y + b.h - 1 };
    await tirer(bord, 0, 30);
    assert.strictEqual(await page.evaluate(() => grivo.cur().rowH[2]), Math.round(b.h) + 30);
    const b2 = await boiteEntete(page, '3');
    await tirer({ x: b2.cx, y: b2.y + b2.h - 1 }, 0, -100);
    assert.strictEqual(await page.evaluate(() => grivo.cur().rowH[2]), 14);
    await page.keyboard.press('Control+z');
    assert.strictEqual(await page.evaluate(() => grivo.cur().rowH[2]), Math.round(b.h) + 30);
  });

  await t.test('a double click on a row border gives the row its natural height back', async () => {
    await chargerFeuille(page, { extra: { rowH: { 2: 60 } } });
    const b = await boiteEntete(page, '3');
    await page.mouse.dblclick(b.cx, b.y + b.h - 1);
    assert.strictEqual(await page.evaluate(() => 2 in grivo.cur().rowH), false);
    assert.ok((await boiteEntete(page, '3')).h < 30);
  });

  // The expected width is measured independently, by laying the text out in a span.
  const mesure = (text) => page.evaluate((text) => {
    const td = grivo.tds[0][3];
    const span = document.createElement('span');
    const cs = getComputedStyle(td);
    for (const k of ['fontStyle', 'fontWeight', 'fontSize', 'fontFamily', 'fontVariantNumeric']) span.style[k] = cs[k];
    span.style.whiteSpace = 'pre';
    span.style.position = 'absolute';
    span.textContent = text;
    document.body.append(span);
    const w = span.getBoundingClientRect().width;
    span.remove();
    return w;
  }, text);

  await t.test('a double click on a column border fits the widest text', async () => {
    const long = 'Un libellé assez long pour élargir';
    await chargerFeuille(page, { values: { D1: 'court', D150: long }, extra: { hiddenRows: { 149: true } } });
    const expected = Math.ceil(await mesure(long) + 18);
    const b = await bordColonne('D');
    await page.mouse.dblclick(b.x, b.y);
    const w = await largeur(page, 'D');
    assert.ok(Math.abs(w - expected) <= 1, `width ${w}, expected about ${expected} (hidden rows count)`);
  });

  // [case, values of column D, width after fitting]
  const FITS = [
    ['an empty column gets 40 px', {}, 40],
    ['a very long text is capped at 520 px', { D2: 'x'.repeat(400) }, 520],
  ];
  for (const [name, values, expected] of FITS) {
    await t.test(name, async () => {
      await chargerFeuille(page, { values });
      const b = await bordColonne('D');
      await page.mouse.dblclick(b.x, b.y);
      assert.strictEqual(await largeur(page, 'D'), expected);
    });
  }

  await t.test('fitting is one step of undo after the two presses of the double click', async () => {
    await chargerFeuille(page, { values: { D2: 'x'.repeat(400) } });
    const b = await bordColonne('D');
    await page.mouse.dblclick(b.x, b.y);
    await page.keyboard.press('Control+z');
    assert.strictEqual(await largeur(page, 'D'), 96);
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

test('editing started and fed by the mouse and the keyboard', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  const etat = () => page.evaluate(() => {
    const { editing } = grivo;
    return { editing: editing && { r: editing.r, c: editing.c, mode: editing.mode }, text: grivo.edInput().value };
  });

  await t.test('a double click on a cell edits its content', async () => {
    await chargerFeuille(page, { values: { C3: 'bonjour' }, from: 'A1' });
    const b = await boiteCellule(page, 'C3');
    await page.mouse.dblclick(b.cx, b.cy);
    assert.deepStrictEqual(await etat(), { editing: { r: 2, c: 2, mode: 'edit' }, text: 'bonjour' });
    assert.strictEqual(await selection(page), 'C3');
    await page.keyboard.press('Escape');
  });

  await t.test('F2 edits the content; a typed character replaces it', async () => {
    await chargerFeuille(page, { values: { B2: 'abc' }, from: 'B2' });
    await page.keyboard.press('F2');
    assert.deepStrictEqual(await etat(), { editing: { r: 1, c: 1, mode: 'edit' }, text: 'abc' });
    await page.keyboard.press('Escape');
    await page.keyboard.press('x');
    assert.deepStrictEqual(await etat(), { editing: { r: 1, c: 1, mode: 'enter' }, text: 'x' });
    await page.keyboard.press('Escape');
  });

  await t.test('while a formula is typed, a press and a Shift-press point at a range', async () => {
    await chargerFeuille(page, { from: 'F1' });
    await page.keyboard.type('=SOMME(');
    await cliquer(page, 'B2');
    await cliquer(page, 'D4', { modifiers: ['Shift'] });
    assert.strictEqual((await etat()).text, '=SOMME(B2:D4');
    const a = await boiteCellule(page, 'B6');
    const b = await boiteCellule(page, 'C8');
    await page.keyboard.type(';');
    await page.mouse.move(a.cx, a.cy);
    await page.mouse.down();
    await page.mouse.move(b.cx, b.cy, { steps: 4 });
    await page.mouse.up();
    assert.strictEqual((await etat()).text, '=SOMME(B2:D4;B6:C8');
    assert.strictEqual(await selection(page), 'F1', 'pointing leaves the selection alone');
    await page.keyboard.press('Escape');
  });

  await t.test('a press on another cell commits the edit there and selects the cell', async () => {
    await chargerFeuille(page, { from: 'B2' });
    await page.keyboard.type('42');
    await cliquer(page, 'D5');
    assert.strictEqual((await etat()).editing, null);
    assert.strictEqual(await page.evaluate(() => grivo.getCell(1, 1).v), '42');
    assert.strictEqual(await selection(page), 'D5');
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});

test('context menu of the grid', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;

  await t.test('the browser menu is suppressed on the grid', async () => {
    await chargerFeuille(page);
    const b = await boiteCellule(page, 'B2');
    // The listener is in place before the click, and the answer is awaited
    // with a time limit, so a lost event fails the test instead of hanging it.
    await page.evaluate(() => {
      window.__menuNatif = null;
      document.addEventListener('contextmenu', (e) => { window.__menuNatif = !e.defaultPrevented; }, { once: true });
    });
    await page.mouse.click(b.cx, b.cy, { button: 'right' });
    await page.waitForFunction(() => window.__menuNatif !== null, null, { timeout: 5000 });
    assert.strictEqual(await page.evaluate(() => window.__menuNatif), false);
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});
