'use strict';
// Conditional formats in the browser: the rule dialog of each type with real
// typing and clicks, refused values, overrides following edits, clearing,
// undo and redo, a rule value holding markup, and the dialog's texts in
// another language. The commands are reached through the ribbon's menu.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, capture } = require('./harness');
const { chargerFeuille, boiteCellule, selection } = require('./grid-fixture');

const VALUES = { A1: 'Ventes', A2: '4', A3: '12', A4: '12', A5: '-3', A6: 'bleuet', A7: 'VRAI' };

// What a cell shows over its own style.
function paintOf(page, a1) {
  return page.evaluate((a1) => {
    const p = grivo.parseA1(a1);
    const st = grivo.tds[p.r][p.c].style;
    return { bg: st.backgroundColor, col: st.color, bar: st.getPropertyValue('--cf-bar-img') };
  }, a1);
}

const painted = async (page, cells) => {
  const out = [];
  for (const a1 of cells) if ((await paintOf(page, a1)).bg) out.push(a1);
  return out;
};

const rules = (page) => page.evaluate(() => JSON.parse(JSON.stringify(grivo.cur().cf)));
const steps = (page) => page.evaluate(() => grivo.undoStack.length);
// Through the ribbon: the Accueil tab's menu button, then the entry.
async function act(page, name, value) {
  await page.click('#rt-home');
  await page.click('[data-menu="m-cf"]');
  const entry = value === undefined ? `#m-cf [data-act="${name}"]` : `#m-cf [data-act="${name}"][data-v="${value}"]`;
  await page.click(entry);
}

function dialog(page) {
  return page.evaluate(() => {
    const modal = document.getElementById('modal');
    const field = document.getElementById('cf-v');
    const error = document.getElementById('cf-error');
    return {
      open: !modal.hidden,
      title: document.getElementById('modal-title').textContent,
      label: field ? document.querySelector('label[for="cf-v"]').textContent : null,
      value: field ? field.value : null,
      focused: document.activeElement ? document.activeElement.id : '',
      selected: field ? [field.selectionStart, field.selectionEnd] : null,
      range: document.getElementById('cf-range') && document.getElementById('cf-range').textContent,
      error: error && !error.hidden ? error.textContent : '',
      buttons: [...document.querySelectorAll('#modal-body .btn')].map((b) => b.textContent),
    };
  });
}

async function clickCell(page, a1) {
  const b = await boiteCellule(page, a1);
  await page.mouse.click(b.cx, b.cy);
}

async function typeInto(page, a1, text) {
  await clickCell(page, a1);
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

test('conditional formats', async (t) => {
  const o = await ouvrirPage();
  t.after(() => o.fermer());
  const { page } = o;
  await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.tds.length > 0);
  await page.evaluate(() => { grivo.LANG = 'fr'; });

  await t.test('the demonstration workbook shows its rules at start', async () => {
    const drawn = await page.evaluate(() => grivo.cur().cf.map((rule) => {
      const g = grivo.parseRange(rule.range);
      const cells = [];
      for (let r = g.r1; r <= g.r2; r++) for (let c = g.c1; c <= g.c2; c++) cells.push(grivo.tds[r][c].style.getPropertyValue('--cf-bar-img'));
      return [rule.type, cells.some((bar) => bar.includes('--cf-bar'))];
    }));
    assert.deepStrictEqual(drawn, [['bars', true]]);
  });

  await t.test('the dialog of each value rule: title, field, range, and the rule it adds', async () => {
    const CASES = [
      // [type, title, label, typed (null: no field), colour, how applied, stored value, painted cells]
      ['gt', 'Valeurs supérieures à…', 'Valeur', '4', 'rouge', 'Enter', '4', ['A3', 'A4']],
      ['lt', 'Valeurs inférieures à…', 'Valeur', ' 0 ', 'bleu', 'click', '0', ['A5']],
      ['eq', 'Valeurs égales à…', 'Valeur', 'VENTES', 'vert', 'Enter', 'VENTES', ['A1']],
      ['txt', 'Texte qui contient…', 'Texte', 'vrai', 'jaune', 'click', 'vrai', ['A7']],
      ['top', 'Valeurs les plus élevées', 'Combien ?', '1', 'rouge', 'Enter', '1', ['A3', 'A4']],
      ['dup', 'Valeurs en double', null, null, 'jaune', 'click', '', ['A3', 'A4']],
    ];
    const FILLS = { rouge: 'var(--f-rouge)', jaune: 'var(--f-jaune)', vert: 'var(--f-vert)', bleu: 'var(--f-bleu)' };
    for (const [type, title, label, typed, colour, how, v, cells] of CASES) {
      await chargerFeuille(page, { values: VALUES, from: 'A2' });
      await act(page, 'cfAsk', type);
      const d = await dialog(page);
      assert.strictEqual(d.open, true, type);
      assert.strictEqual(d.title, title);
      assert.strictEqual(d.label, label);
      assert.strictEqual(d.range, 'Plage : A1:A7', 'a single cell takes its data block');
      assert.deepStrictEqual(d.buttons, ['Annuler', 'Appliquer']);
      if (type === 'top') {
        assert.deepStrictEqual([d.value, d.selected], ['3', [0, 1]], 'prefilled and selected');
        await capture(page, 'condfmt-dialog');
      }
      assert.strictEqual(d.focused, label ? 'cf-v' : 'cf-color');
      if (typed !== null) await page.keyboard.type(typed);
      await page.selectOption('#cf-color', colour);
      if (how === 'Enter') {
        await page.focus('#cf-v');
        await page.keyboard.press('Enter');
      } else {
        await page.click('#cf-apply');
      }
      assert.strictEqual((await dialog(page)).open, false, `${type} closes`);
      assert.deepStrictEqual(await rules(page), [{ range: 'A1:A7', type, v, color: colour }]);
      assert.strictEqual(await steps(page), 1, 'one undo step');
      assert.deepStrictEqual(await painted(page, Object.keys(VALUES)), cells, type);
      for (const a1 of cells) assert.strictEqual((await paintOf(page, a1)).bg, FILLS[colour]);
    }
  });

  await t.test('an empty value or a word for a numeric rule keeps the dialog open and adds nothing', async () => {
    await chargerFeuille(page, { values: VALUES, from: 'A2:A5' });
    for (const type of ['gt', 'lt', 'top']) {
      await act(page, 'cfAsk', type);
      await page.keyboard.press('Control+a');
      await page.keyboard.press('Backspace');
      await page.click('#cf-apply');
      let d = await dialog(page);
      assert.deepStrictEqual([d.open, d.focused, d.error], [true, 'cf-v', ''], `${type}: empty`);
      await page.keyboard.type('beaucoup');
      await page.keyboard.press('Enter');
      d = await dialog(page);
      assert.deepStrictEqual([d.open, d.focused, d.error], [true, 'cf-v', 'Cette règle demande un nombre.'], `${type}: a word`);
      if (type === 'gt') await capture(page, 'condfmt-refused');
      assert.deepStrictEqual(await rules(page), []);
      assert.strictEqual(await steps(page), 0);
      await page.keyboard.press('Escape');
      assert.strictEqual((await dialog(page)).open, false);
    }
    await act(page, 'cfAsk', 'gt');
    await page.keyboard.type('1 000,5');
    await page.click('#cf-apply');
    assert.deepStrictEqual(await rules(page), [{ range: 'A2:A5', type: 'gt', v: '1 000,5', color: 'rouge' }]);
    await act(page, 'cfAsk', 'eq');
    await page.keyboard.type('12');
    await page.click('#modal-body [data-act="modal-close"]');
    assert.strictEqual((await rules(page)).length, 1, 'Annuler adds nothing');
  });

  await t.test('overrides follow typed edits at once', async () => {
    await chargerFeuille(page, { values: { B1: '10', B2: '20', B3: '40' }, from: 'B1', extra: { cf: [{ range: 'B1:B3', type: 'bars' }] } });
    await act(page, 'cfAsk', 'gt');
    await page.keyboard.type('15');
    await page.keyboard.press('Enter');
    assert.strictEqual(await selection(page), 'B1', 'the Enter that closed the dialog does not reach the grid');
    const bar = async (a1) => /(\d+)%/.exec((await paintOf(page, a1)).bar)[1];
    assert.deepStrictEqual([await bar('B1'), await bar('B2'), await bar('B3')], ['25', '50', '100']);
    assert.deepStrictEqual(await painted(page, ['B1', 'B2', 'B3']), ['B2', 'B3']);
    // A selected bar cell (B2, the active cell being B1) shows the selection tint over its bar.
    await page.keyboard.press('Shift+ArrowDown');
    const layers = await page.evaluate(() => getComputedStyle(grivo.tds[1][1]).backgroundImage.split('linear-gradient').length - 1);
    assert.strictEqual(layers, 2, 'tint and bar');
    await page.keyboard.press('ArrowUp');
    await typeInto(page, 'B3', '5');
    assert.deepStrictEqual([await bar('B1'), await bar('B2'), await bar('B3')], ['50', '100', '25']);
    assert.deepStrictEqual(await painted(page, ['B1', 'B2', 'B3']), ['B2']);
    await capture(page, 'condfmt-live');
    await typeInto(page, 'B4', '=B2*-1');
    assert.deepStrictEqual(await painted(page, ['B1', 'B2', 'B3', 'B4']), ['B2'], 'outside the rules: nothing');
    await act(page, 'cf', 'neg');
    assert.strictEqual((await paintOf(page, 'B4')).col, 'var(--t-rouge)', 'the block around the active cell takes the new rule');
  });

  await t.test('clearing the selection’s rules and all rules, each undone with Ctrl+Z and redone with Ctrl+Y', async () => {
    const cf = [{ range: 'A2:A5', type: 'scale' }, { range: 'C1:C3', type: 'gt', v: '0' }, { range: 'A1:A7', type: 'neg' }];
    await chargerFeuille(page, { values: { ...VALUES, C1: '1', C2: '2' }, from: 'A1', extra: { cf } });
    assert.deepStrictEqual(await painted(page, ['A2', 'C1']), ['A2', 'C1']);
    await clickCell(page, 'A5');
    await act(page, 'cfClear');
    assert.deepStrictEqual((await rules(page)).map((r) => r.range), ['C1:C3']);
    assert.deepStrictEqual(await paintOf(page, 'A5'), { bg: '', col: '', bar: '' });
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await rules(page), cf);
    assert.strictEqual((await paintOf(page, 'A5')).col, 'var(--t-rouge)');
    await page.keyboard.press('Control+y');
    assert.strictEqual((await rules(page)).length, 1);
    await act(page, 'cfClearAll');
    assert.deepStrictEqual(await rules(page), []);
    assert.deepStrictEqual(await painted(page, ['A2', 'C1']), []);
    await page.keyboard.press('Control+z');
    assert.deepStrictEqual(await painted(page, ['A2', 'C1']), ['C1']);
  });

  await t.test('a rule value holding markup is kept and matched as text, never run', async () => {
    const hostile = '<img src=x onerror="window.pwned=1">';
    await chargerFeuille(page, { values: { A1: hostile, A2: 'x' }, from: 'A1:A2' });
    await act(page, 'cfAsk', 'txt');
    await page.keyboard.type(hostile);
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await rules(page), [{ range: 'A1:A2', type: 'txt', v: hostile, color: 'rouge' }]);
    assert.deepStrictEqual(await painted(page, ['A1', 'A2']), ['A1']);
    await act(page, 'cfAsk', 'eq');
    await page.keyboard.type(hostile);
    await page.keyboard.press('Enter');
    const seen = await page.evaluate(() => ({ pwned: window.pwned, imgs: document.querySelectorAll('#grid img, #modal img').length, text: grivo.tds[0][0].textContent }));
    assert.deepStrictEqual(seen, { pwned: undefined, imgs: 0, text: hostile });
  });

  await t.test('rules are saved with the workbook and drawn again after a reload', async () => {
    await chargerFeuille(page, { values: { A1: '1', A2: '1', A3: '-2' }, from: 'A1:A3' });
    await act(page, 'cfAsk', 'dup');
    await page.selectOption('#cf-color', 'vert');
    await page.click('#cf-apply');
    await act(page, 'cf', 'neg');
    await page.evaluate(() => grivo.saveNow());
    await page.reload();
    await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.tds.length > 0);
    assert.deepStrictEqual(await rules(page), [{ range: 'A1:A3', type: 'dup', v: '', color: 'vert' }, { range: 'A1:A3', type: 'neg' }]);
    assert.deepStrictEqual(await paintOf(page, 'A2'), { bg: 'var(--f-vert)', col: 'var(--t-vert)', bar: '' });
    assert.deepStrictEqual(await paintOf(page, 'A3'), { bg: '', col: 'var(--t-rouge)', bar: '' });
    await page.evaluate(() => { grivo.LANG = 'fr'; });
  });

  await t.test('stored rules that do not read are passed over and the others still drawn', async () => {
    await chargerFeuille(page, { values: { A1: '5', A2: '-5' }, from: 'C1' });
    await page.evaluate(() => {
      grivo.cur().cf = [null, { range: 'Feuil1!A1', type: 'bars' }, { range: ':', type: 'neg' }, { range: 'A1:A2', type: 'zigzag' },
        { range: 'A1:A2', type: 'toString' }, { type: 'scale' }, { range: 'A1:A2', type: 'neg' }];
      grivo.render();
    });
    assert.deepStrictEqual(await paintOf(page, 'A2'), { bg: '', col: 'var(--t-rouge)', bar: '' });
    assert.deepStrictEqual(await paintOf(page, 'A1'), { bg: '', col: '', bar: '' });
  });

  await t.test('the dialog speaks the interface language', async () => {
    await chargerFeuille(page, { values: VALUES, from: 'A2:A4' });
    await page.evaluate(() => { grivo.LANG = 'de'; });
    await act(page, 'cfAsk', 'gt');
    await page.keyboard.type('x');
    await page.keyboard.press('Enter');
    const d = await dialog(page);
    const options = await page.evaluate(() => [...document.querySelectorAll('#cf-color option')].map((o) => o.textContent));
    await page.keyboard.press('Escape');
    await page.evaluate(() => { grivo.LANG = 'fr'; });
    assert.deepStrictEqual([d.title, d.label, d.range, d.error, d.buttons[1]],
      ['Werte größer als…', 'Wert', 'Bereich: A2:A4', 'Diese Regel braucht eine Zahl.', 'Anwenden']);
    assert.deepStrictEqual(options, ['Hellrot, roter Text', 'Gelb, oranger Text', 'Hellgrün, grüner Text', 'Hellblau, blauer Text']);
  });

  assert.deepStrictEqual(o.erreurs.map(String), []);
});
