'use strict';
// Cell editing with real keyboard input: typed values and formulas, every way
// to commit or cancel, undo steps, point mode, F4, function completion and
// hints, input-method composition, pasting and line breaks.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, capture } = require('./harness');
const { chargerFeuille: chargerGrille, boiteCellule } = require('./grid-fixture');

// A sheet in place of the workbook, no edit left open by an earlier case.
async function chargerFeuille(page, fixture) {
  await page.evaluate(() => grivo.cancelEdit());
  await chargerGrille(page, fixture);
}

const langue = (page, code) => page.evaluate((code) => { grivo.LANG = code; }, code);

// The stored record, the value and the text shown of a cell of the active sheet.
function cellule(page, a1) {
  return page.evaluate((a1) => {
    const p = grivo.parseA1(a1);
    const cell = grivo.getCell(p.r, p.c);
    const v = cell ? grivo.cellValue(grivo.wb.active, p.r, p.c) : null;
    return {
      v: cell ? cell.v : undefined,
      s: cell && cell.s ? cell.s : undefined,
      val: v instanceof grivo.XErr ? v.code : v,
      aff: grivo.tds[p.r][p.c].textContent,
    };
  }, a1);
}

// The mode is read as shown: in French its text is its key.
function etat(page) {
  return page.evaluate(() => ({
    editing: grivo.editing && { ...grivo.editing },
    editeur: grivo.editorEl.value,
    fx: document.getElementById('fx').value,
    mode: document.getElementById('mode').textContent,
    actif: grivo.A1(grivo.sel.ar, grivo.sel.ac),
    pas: grivo.undoStack.length,
  }));
}

const textesDe = (page, id) => page.evaluate((id) => document.getElementById(id).hidden ? null : document.getElementById(id).textContent, id);

test('cell editing', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.tds.length > 0);

  await t.test('typed values of every kind: stored text, value and automatic format', async () => {
    await langue(page, 'fr');
    const CAS = [
      // [typed, stored text, value, format members]
      ['12,5 %', '12,5 %', 0.125, { fmt: 'percent', dec: 1 }],
      ['3.125%', '3.125%', 0.03125, { fmt: 'percent', dec: 3 }],
      ['45 $', '45 $', 45, { fmt: 'currency' }],
      ['9:30', '9:30', 9.5 / 24, { fmt: 'time' }],
      ['2024-02-29', '2024-02-29', 45351, { fmt: 'date' }],
      ['29/02/2024', '29/02/2024', 45351, { fmt: 'date' }],
      ['1234,5', '1234,5', 1234.5, undefined],
      ['1,234.5', '1,234.5', 1234.5, undefined],
      ['-7', '-7', -7, undefined],
      ['vrai', 'vrai', true, undefined],
      ['FALSE', 'FALSE', false, undefined],
      ["'0123", "'0123", '0123', undefined],
      ['  du texte ', '  du texte ', '  du texte ', undefined],
      ['Écrit à l’œil', 'Écrit à l’œil', 'Écrit à l’œil', undefined],
      ['=somme(a1:a3', '=SOMME(A1:A3)', 6, undefined],
      ['=sum(a1:a3)', '=SUM(A1:A3)', 6, undefined],
      ['=moyenne(A1;A3)*2', '=MOYENNE(A1;A3)*2', 4, undefined],
      ['=if(a1>0,"oui","non")', '=IF(A1>0,"oui","non")', 'oui', undefined],
      ['=si(a1>5;"grand";"petit")', '=SI(A1>5;"grand";"petit")', 'petit', undefined],
      ['=date(2024;1;1)', '=DATE(2024;1;1)', 45292, { fmt: 'date' }],
      ['=now()', '=NOW()', 'number', { fmt: 'datetime' }],
      ['=temps(9;30;0)', '=TEMPS(9;30;0)', 9.5 / 24, { fmt: 'time' }],
      ['=1+date(2024;1;1)', '=1+DATE(2024;1;1)', 45293, undefined],
      ['=a1/0', '=A1/0', '#DIV/0!', undefined],
    ];
    await chargerFeuille(page, { values: { A1: '1', A2: '2', A3: '3' }, from: 'C1' });
    const faux = [];
    for (const [i, [tape, v, val, s]] of CAS.entries()) {
      const a1 = 'C' + (i + 1);
      await page.keyboard.type(tape);
      await page.keyboard.press('Enter');
      const c = await cellule(page, a1);
      const vu = { v: c.v, val: val === 'number' ? typeof c.val : c.val, s: c.s };
      const attendu = { v, val, s };
      if (typeof val === 'number' && typeof c.val === 'number' && Math.abs(c.val - val) < 1e-9) vu.val = val;
      if (JSON.stringify(vu) !== JSON.stringify(attendu)) faux.push(`${tape}: ${JSON.stringify(vu)}`);
    }
    assert.deepStrictEqual(faux, []);
    assert.deepStrictEqual((await etat(page)).actif, 'C' + (CAS.length + 1));
  });

  await t.test('a typed value keeps a format the cell already has', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.evaluate(() => { grivo.setStyleRaw(grivo.cur(), 0, 0, { fmt: 'date' }); grivo.render(); });
    await page.keyboard.type('45000');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await cellule(page, 'A1'), { v: '45000', s: { fmt: 'date' }, val: 45000, aff: '2023-03-15' });
  });

  await t.test('commit keys move the selection; arrows commit only while typing a new value', async () => {
    const CAS = [
      // [keys after typing "x" on C3, active cell afterwards]
      [['Enter'], 'C4'],
      [['Shift+Enter'], 'C2'],
      [['Tab'], 'D3'],
      [['Shift+Tab'], 'B3'],
      [['ArrowDown'], 'C4'],
      [['ArrowUp'], 'C2'],
      [['ArrowLeft'], 'B3'],
      [['ArrowRight'], 'D3'],
    ];
    for (const [touches, actif] of CAS) {
      await chargerFeuille(page, { from: 'C3' });
      await page.keyboard.type('x');
      for (const k of touches) await page.keyboard.press(k);
      const e = await etat(page);
      assert.deepStrictEqual([e.editing, e.actif, e.pas, (await cellule(page, 'C3')).v, e.mode], [null, actif, 1, 'x', 'Prêt'], touches.join());
    }
  });

  await t.test('F2 edits the content: arrows, Home and End move the caret and never commit', async () => {
    await chargerFeuille(page, { values: { B2: 'abc' }, from: 'B2' });
    await page.keyboard.press('F2');
    for (const k of ['ArrowLeft', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight']) await page.keyboard.press(k);
    await page.keyboard.type('X');
    await page.keyboard.press('Home');
    await page.keyboard.type('>');
    await page.keyboard.press('End');
    await page.keyboard.type('<');
    const e = await etat(page);
    // Up and Down go to the start and the end of a one-line text.
    assert.deepStrictEqual([e.editing.mode, e.editeur, e.fx, e.actif, e.mode], ['edit', '>abcX<', '>abcX<', 'B2', 'Modifier']);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('Y');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await cellule(page, 'B2')).v, (await etat(page)).actif], ['>abcYX<', 'B3']);
  });

  await t.test('a double-click edits the content of the cell under the pointer', async () => {
    await chargerFeuille(page, { values: { C4: '=1+1' }, from: 'A1' });
    const c4 = await boiteCellule(page, 'C4');
    await page.mouse.dblclick(c4.cx, c4.cy);
    let e = await etat(page);
    assert.deepStrictEqual([e.editing && e.editing.mode, e.editeur, e.actif, e.mode], ['edit', '=1+1', 'C4', 'Modifier']);
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.type('0');
    await page.keyboard.press('Tab');
    e = await etat(page);
    assert.deepStrictEqual([(await cellule(page, 'C4')).v, (await cellule(page, 'C4')).val, e.actif], ['=10+1', 11, 'D4']);
  });

  await t.test('Escape restores the previous content and records nothing', async () => {
    await chargerFeuille(page, { values: { B2: 'avant' }, from: 'B2' });
    await page.keyboard.type('après');
    assert.strictEqual((await etat(page)).fx, 'après');
    await page.keyboard.press('Escape');
    const e = await etat(page);
    assert.deepStrictEqual([e.editing, e.fx, e.pas, e.actif, e.mode], [null, 'avant', 0, 'B2', 'Prêt']);
    assert.strictEqual((await cellule(page, 'B2')).aff, 'avant');
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'grid-wrap');
  });

  await t.test('a click on another cell commits in place; a click on another field commits without moving', async () => {
    await chargerFeuille(page, { from: 'B2' });
    await page.keyboard.type('un');
    const d4 = await boiteCellule(page, 'D4');
    await page.mouse.click(d4.cx, d4.cy);
    assert.deepStrictEqual([(await cellule(page, 'B2')).v, (await etat(page)).actif, (await etat(page)).editing], ['un', 'D4', null]);
    await page.keyboard.type('deux');
    await page.click('#namebox');
    await page.waitForFunction(() => !grivo.editing);
    assert.deepStrictEqual([(await cellule(page, 'D4')).v, (await etat(page)).actif], ['deux', 'D4']);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'namebox');
  });

  await t.test('a dialog opened over an edit leaves it open; the edit goes on once the dialog closes', async () => {
    await chargerFeuille(page, { from: 'B2' });
    await page.keyboard.type('=1+');
    await page.evaluate(() => grivo.openModal('Essai', '<input id="champ-essai" type="text">'));
    await page.waitForTimeout(50);
    assert.deepStrictEqual([(await etat(page)).editeur, (await cellule(page, 'B2')).v], ['=1+', undefined]);
    await page.keyboard.press('Escape');
    await page.keyboard.type('2');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await cellule(page, 'B2')).val, (await etat(page)).actif], [3, 'B3']);
  });

  await t.test('each commit is one undo step; the same text again records none', async () => {
    await chargerFeuille(page, { values: { A1: 'a' }, from: 'A1' });
    await page.keyboard.type('b');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('F2');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.type('=somme(1;2)');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.type('=SOMME(1;2)');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await etat(page)).pas, (await cellule(page, 'A1')).v], [2, '=SOMME(1;2)']);
    await page.keyboard.press('Control+z');
    assert.strictEqual((await cellule(page, 'A1')).v, 'b');
    await page.keyboard.press('Control+z');
    assert.strictEqual((await cellule(page, 'A1')).v, 'a');
  });

  await t.test('Ctrl+Enter fills the selection, shifting a formula, and leaves the active cell', async () => {
    await chargerFeuille(page, { values: { B1: '1', B2: '2', B3: '3' }, from: 'A1:A3' });
    await page.keyboard.type('=b1*2');
    await page.keyboard.press('Control+Enter');
    const cells = await Promise.all(['A1', 'A2', 'A3'].map((a) => cellule(page, a)));
    assert.deepStrictEqual(cells.map((c) => [c.v, c.val]), [['=B1*2', 2], ['=B2*2', 4], ['=B3*2', 6]]);
    const e = await etat(page);
    assert.deepStrictEqual([e.actif, e.pas], ['A1', 1]);
    await page.keyboard.press('Control+z');
    assert.strictEqual(await page.evaluate(() => Object.keys(grivo.cur().cells).length), 3);
  });

  await t.test('the formula field: one edit with the in-cell editor', async () => {
    await chargerFeuille(page, { values: { A1: '5', B2: 'x' }, from: 'B2' });
    await page.click('#fx');
    let e = await etat(page);
    assert.deepStrictEqual([e.editing.src, e.editing.mode, e.mode], ['bar', 'edit', 'Modifier']);
    await page.keyboard.press('Control+a');
    await page.keyboard.type('=a1+1');
    e = await etat(page);
    assert.deepStrictEqual([e.editeur, e.fx], ['=a1+1', '=a1+1']);
    // The arrows move the caret in the bar: they neither point nor commit.
    await page.keyboard.press('ArrowLeft');
    assert.ok((await etat(page)).editing);
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await cellule(page, 'B2')).val, (await etat(page)).actif], [6, 'B3']);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'grid-wrap');
    await page.click('#fx');
    await page.keyboard.type('zz');
    await page.keyboard.press('Escape');
    assert.deepStrictEqual([(await etat(page)).fx, (await cellule(page, 'B3')).v], ['', undefined]);
  });

  await t.test('point mode by keys', async () => {
    await chargerFeuille(page, { from: 'C3' });
    await page.keyboard.type('=somme(');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    assert.deepStrictEqual([(await etat(page)).editeur, (await etat(page)).mode], ['=somme(C5', 'Pointer']);
    await page.keyboard.press('Shift+ArrowRight');
    assert.strictEqual((await etat(page)).editeur, '=somme(C5:D5');
    assert.strictEqual(await page.evaluate(() => document.getElementById('pt-box').hidden), false);
    await page.keyboard.type('+');
    assert.deepStrictEqual([(await etat(page)).mode, await page.evaluate(() => document.getElementById('pt-box').hidden)], ['Entrer', true]);
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowLeft');
    assert.strictEqual((await etat(page)).editeur, '=somme(C5:D5+B2');
    // Not after a reference: the arrow commits and moves.
    await page.keyboard.type('*2');
    await page.keyboard.press('ArrowRight');
    const e = await etat(page);
    assert.deepStrictEqual([e.editing, e.actif, (await cellule(page, 'C3')).v], [null, 'D3', '=SOMME(C5:D5+B2*2)']);
  });

  await t.test('pointing stops at the edge of the grid', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.keyboard.type('=');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowLeft');
    assert.strictEqual((await etat(page)).editeur, '=A1');
    await page.keyboard.press('Escape');
  });

  await t.test('point mode by the mouse: a press points, a drag makes a range, Shift extends', async () => {
    await chargerFeuille(page, { values: { B2: '1', B3: '2', C3: '3' }, from: 'E2' });
    await page.keyboard.type('=');
    const b2 = await boiteCellule(page, 'B2');
    const c3 = await boiteCellule(page, 'C3');
    await page.mouse.move(b2.cx, b2.cy);
    await page.mouse.down();
    await page.mouse.move(c3.cx, c3.cy, { steps: 4 });
    await page.mouse.up();
    assert.deepStrictEqual([(await etat(page)).editeur, (await etat(page)).actif], ['=B2:C3', 'E2']);
    await page.keyboard.type('+');
    await page.mouse.click(b2.cx, b2.cy);
    const b3 = await boiteCellule(page, 'B3');
    await page.keyboard.down('Shift');
    await page.mouse.click(b3.cx, b3.cy);
    await page.keyboard.up('Shift');
    assert.strictEqual((await etat(page)).editeur, '=B2:C3+B2:B3');
    // The editor kept the focus: typing goes on in the formula.
    await page.keyboard.type('-1');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await cellule(page, 'E2')).v, (await etat(page)).actif], ['=B2:C3+B2:B3-1', 'E3']);
  });

  await t.test('the mouse points from the formula field too', async () => {
    await chargerFeuille(page, { values: { A1: '4' }, from: 'C1' });
    await page.click('#fx');
    await page.keyboard.type('=2*');
    const a1 = await boiteCellule(page, 'A1');
    await page.mouse.click(a1.cx, a1.cy);
    assert.deepStrictEqual([(await etat(page)).fx, (await etat(page)).editeur], ['=2*A1', '=2*A1']);
    assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'fx');
    await page.keyboard.press('Enter');
    assert.strictEqual((await cellule(page, 'C1')).val, 8);
  });

  await t.test('references to another sheet are typed; completion is off after the sheet qualifier', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.evaluate(() => {
      const autre = grivo.newSheet('Ventes 2024');
      autre.cells[grivo.K(0, 0)] = { v: '7' };
      grivo.wb.sheets.push(autre);
    });
    await page.keyboard.type("='ventes 2024'!a1*2");
    assert.strictEqual(await textesDe(page, 'ac'), null);
    await page.keyboard.press('Enter');
    const c = await cellule(page, 'A1');
    assert.deepStrictEqual([c.v, c.val], ["='ventes 2024'!A1*2", 14]);
  });

  await t.test('F4 cycles the reference at the caret', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.keyboard.type('=B3+C4');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('F2');
    for (let i = 0; i < 3; i++) await page.keyboard.press('ArrowLeft');
    const vus = [];
    for (let i = 0; i < 4; i++) {
      await page.keyboard.press('F4');
      vus.push((await etat(page)).editeur);
    }
    assert.deepStrictEqual(vus, ['=$B$3+C4', '=B$3+C4', '=$B3+C4', '=B3+C4']);
    await page.keyboard.press('End');
    await page.keyboard.press('F4');
    await page.keyboard.press('Enter');
    assert.strictEqual((await cellule(page, 'A1')).v, '=B3+$C$4');
  });

  await t.test('completion: offers, keys, Tab and Enter, the mouse, and the hint', async () => {
    await langue(page, 'fr');
    await chargerFeuille(page, { from: 'A1' });
    await page.keyboard.type('=moy');
    const noms = () => page.$$eval('#ac .ac-nom', (els) => els.map((e) => e.textContent));
    assert.deepStrictEqual(await noms(), ['MOYENNE', 'MOYENNE.SI', 'MOYENNE.SI.ENS']);
    assert.deepStrictEqual(await page.$$eval('#ac .ac-en', (els) => els.map((e) => e.textContent)), ['AVERAGE', 'AVERAGEIF', 'AVERAGEIFS']);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Tab');
    assert.deepStrictEqual([(await etat(page)).editeur, await textesDe(page, 'ac')], ['=MOYENNE.SI(', null]);
    assert.strictEqual(await page.$eval('#hint b', (b) => b.textContent), 'plage');
    await page.keyboard.type('A1:A3;');
    assert.strictEqual(await page.$eval('#hint b', (b) => b.textContent), 'critère');
    await page.keyboard.type('">0")+so');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    assert.strictEqual((await etat(page)).editeur, '=MOYENNE.SI(A1:A3;">0")+SOMME.SI.ENS(', 'Up wraps to the last offer');
    await page.keyboard.type('a1;b1;1)*ann');
    await page.click('#ac .ac-item');
    assert.strictEqual((await etat(page)).editeur, '=MOYENNE.SI(A1:A3;">0")+SOMME.SI.ENS(a1;b1;1)*ANNEE(');
    assert.strictEqual(await page.evaluate(() => grivo.editorEl.getRootNode().activeElement === grivo.editorEl), true);
    await page.keyboard.press('Escape');
    assert.deepStrictEqual([(await etat(page)).editing, await textesDe(page, 'hint')], [null, null]);
  });

  await t.test('completion: Escape closes the list and shows the hint; a full name before "(" offers nothing', async () => {
    await chargerFeuille(page, { from: 'A1' });
    await page.keyboard.type('=SOMME(so');
    assert.notStrictEqual(await textesDe(page, 'ac'), null);
    await page.keyboard.press('Escape');
    assert.deepStrictEqual([await textesDe(page, 'ac'), await textesDe(page, 'hint'), (await etat(page)).editing !== null], [null, 'SOMME(nombre1; [nombre2]; …)', true]);
    await page.keyboard.press('Escape');
    await page.keyboard.type('=SOMME()');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('F2');
    await page.keyboard.press('ArrowRight');
    assert.strictEqual(await textesDe(page, 'ac'), null);
    await page.keyboard.press('Escape');
  });

  await t.test('completion and hint in English', async () => {
    await langue(page, 'en');
    await chargerFeuille(page, { from: 'A1' });
    await page.keyboard.type('=moy');
    assert.deepStrictEqual(await page.$$eval('#ac .ac-nom', (els) => els.map((e) => e.textContent)), ['AVERAGE', 'AVERAGEIF', 'AVERAGEIFS']);
    assert.deepStrictEqual(await page.$$eval('#ac .ac-en', (els) => els.length), 0);
    await page.keyboard.press('Enter');
    assert.strictEqual((await etat(page)).editeur, '=AVERAGE(');
    await page.keyboard.type('1,');
    assert.strictEqual(await textesDe(page, 'hint'), 'AVERAGE(number1, [number2], …)');
    assert.strictEqual(await page.$eval('#hint b', (b) => b.textContent), '[number2]');
    await page.keyboard.press('Escape');
    await langue(page, 'fr');
  });

  await t.test('the list and the hint stay inside the window near its edges, at every zoom', async () => {
    const faux = [];
    for (const zoom of [75, 100, 150, 200]) {
      for (const [from, texte, id] of [['A1', '=s', 'ac'], ['M28', '=s', 'ac'], ['M28', '=SOMME(', 'hint'], ['A1', '=RECHERCHEV(', 'hint']]) {
        await page.evaluate((z) => grivo.setZoom(z), zoom);
        await chargerFeuille(page, { from });
        await page.keyboard.type(texte);
        const r = await page.evaluate((id) => {
          const b = document.getElementById(id).getBoundingClientRect();
          const e = grivo.editorEl.getBoundingClientRect();
          const td = grivo.tds[grivo.sel.ar][grivo.sel.ac].getBoundingClientRect();
          return { b: [b.left, b.top, b.right, b.bottom], e: [e.left, e.top, e.width], td: [td.left, td.top, td.width], w: innerWidth, h: innerHeight, hidden: document.getElementById(id).hidden };
        }, id);
        const dedans = !r.hidden && r.b[0] >= 8 && r.b[1] >= 8 && r.b[2] <= r.w - 8 && r.b[3] <= r.h - 8;
        const horsEditeur = r.b[1] >= r.e[1] + 1 || r.b[3] <= r.e[1] + 1;
        const surCellule = Math.abs(r.e[0] - (r.td[0] - zoom / 100)) < 1.5 && r.e[2] >= r.td[2];
        if (!dedans || !horsEditeur || !surCellule) faux.push(`${zoom}% ${from} ${texte}: ${JSON.stringify(r)}`);
        if (zoom === 150 && from === 'M28' && id === 'ac') await capture(page, 'completion-zoom-150');
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
      }
    }
    await page.evaluate(() => grivo.setZoom(100));
    assert.deepStrictEqual(faux, []);
  });

  await t.test('composition from the first key on an idle cell, never committed half-way', async () => {
    await chargerFeuille(page, { values: { B2: 'ancien' }, from: 'B2' });
    const cdp = await page.context().newCDPSession(page);
    // The key that opens an input method arrives as 229: it must not start an edit with a Latin letter.
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'n', code: 'KeyN', windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 });
    assert.strictEqual((await etat(page)).editing, null);
    await cdp.send('Input.imeSetComposition', { text: 'n', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.imeSetComposition', { text: 'に', selectionStart: 1, selectionEnd: 1 });
    let e = await etat(page);
    assert.deepStrictEqual([e.editing && e.editing.mode, e.editeur, e.fx, e.mode], ['enter', 'に', 'に', 'Entrer']);
    for (const k of ['Enter', 'Tab', 'Escape']) await page.keyboard.press(k);
    e = await etat(page);
    assert.deepStrictEqual([!!e.editing, e.editeur, e.actif, (await cellule(page, 'B2')).v, e.pas], [true, 'に', 'B2', 'ancien', 0]);
    await cdp.send('Input.insertText', { text: '日本' });
    await page.keyboard.type('語');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await cellule(page, 'B2')).v, (await etat(page)).actif], ['日本語', 'B3']);
    // A dead key: the accent composes with the next letter, from the first key.
    await cdp.send('Input.imeSetComposition', { text: '´', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: 'é' });
    await page.keyboard.type('t');
    await cdp.send('Input.imeSetComposition', { text: '´', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: 'é' });
    await page.keyboard.press('Tab');
    assert.deepStrictEqual([(await cellule(page, 'B3')).v, (await etat(page)).actif], ['été', 'C3']);
    // Korean: one syllable ends as the next begins, in the same field.
    await cdp.send('Input.imeSetComposition', { text: 'ㅎ', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.imeSetComposition', { text: '한', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: '한' });
    await cdp.send('Input.imeSetComposition', { text: '그', selectionStart: 1, selectionEnd: 1 });
    await cdp.send('Input.insertText', { text: '글' });
    await page.keyboard.press('Enter');
    assert.strictEqual((await cellule(page, 'C3')).v, '한글');
    // A press on another cell while composing commits what is there; nothing is left behind.
    await cdp.send('Input.imeSetComposition', { text: 'か', selectionStart: 1, selectionEnd: 1 });
    const e5 = await boiteCellule(page, 'E5');
    await page.mouse.click(e5.cx, e5.cy);
    await cdp.send('Input.insertText', { text: 'か' });
    e = await etat(page);
    assert.deepStrictEqual([(await cellule(page, 'C4')).v, e.actif, e.editing, e.editeur], ['か', 'E5', null, '']);
    await cdp.detach();
  });

  await t.test('a character inserted without a key press (Alt or AltGr) starts the edit too', async () => {
    await chargerFeuille(page, { from: 'B2' });
    await page.keyboard.insertText('@');
    await page.keyboard.type('x.fr');
    await page.keyboard.press('Enter');
    assert.strictEqual((await cellule(page, 'B2')).v, '@x.fr');
  });

  await t.test('pasting text into the editor; a paste on the idle grid starts no edit', async () => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
    await chargerFeuille(page, { values: { B2: 'début' }, from: 'B2' });
    await page.evaluate(() => navigator.clipboard.writeText('-collé'));
    await page.keyboard.press('F2');
    await page.keyboard.press('Control+v');
    assert.deepStrictEqual([(await etat(page)).editeur, (await etat(page)).fx], ['début-collé', 'début-collé']);
    await page.keyboard.press('Enter');
    assert.strictEqual((await cellule(page, 'B2')).v, 'début-collé');
    await page.keyboard.press('Control+v');
    assert.deepStrictEqual([(await etat(page)).editing, (await etat(page)).editeur], [null, '']);
  });

  await t.test('line breaks: Alt+Enter adds one, editing keeps them', async () => {
    await chargerFeuille(page, { values: { A2: 'un\ndeux' }, from: 'A2' });
    await page.keyboard.press('F2');
    await page.keyboard.press('Alt+Enter');
    await page.keyboard.type('trois');
    const h = await page.evaluate(() => [grivo.editorEl.getBoundingClientRect().height, grivo.tds[1][0].getBoundingClientRect().height]);
    assert.ok(h[0] > 2 * h[1], `the editor shows the three lines: ${h}`);
    await page.keyboard.press('Enter');
    assert.strictEqual((await cellule(page, 'A2')).v, 'un\ndeux\ntrois');
    await page.click('#fx');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await cellule(page, 'A2')).v, (await etat(page)).pas], ['un\ndeux\ntrois', 1]);
  });

  await t.test('a value outside the validation list is refused and records nothing', async () => {
    await chargerFeuille(page, { extra: { valid: [{ range: 'B2:B9', src: 'Oui;Non' }] }, from: 'B2' });
    await page.keyboard.type('oui');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual([(await cellule(page, 'B2')).v, (await etat(page)).pas], ['oui', 1]);
    await page.keyboard.type('Peut-être');
    await page.keyboard.press('Enter');
    const e = await etat(page);
    assert.deepStrictEqual([(await cellule(page, 'B3')).v, e.pas, e.actif, e.editing], [undefined, 1, 'B3', null]);
    assert.strictEqual(await textesDe(page, 'toast'), '« Peut-être » n’est pas dans la liste autorisée : Oui, Non');
    await page.keyboard.type('=1+1');
    await page.keyboard.press('Enter');
    assert.strictEqual((await cellule(page, 'B3')).val, 2);
  });

  assert.deepStrictEqual(o.erreurs, []);
});
