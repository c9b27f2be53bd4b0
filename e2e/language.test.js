'use strict';
// The interface language in the real page: locale displays from Chromium's
// own locale data, and the fixed text translated and restored in place.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, capture } = require('./harness');

// Markup of the kinds the page holds: texts with white space around them,
// translated attributes, zones left alone, texts without letters.
const FIXTURE = `<div id="essai-langue" title="Tout sélectionner">
  <p>  Mise à jour  </p>
  <button aria-label="Télécharger" title="Version Mac">Télécharger</button>
  <input placeholder="Version Linux">
  <span>
\t Version Windows\u00a0</span>
  <span>123 + 45 %</span><span>Phrase sans entrée</span>
  <div translate="no">Mise à jour</div>
  <textarea>Mise à jour</textarea>
  <div id="tabs"><span title="Télécharger">Télécharger</span></div>
  <b>Mise à jour</b> et <i>Télécharger</i>
</div>`;

const changer = (page, code) => page.evaluate((c) => { grivo.LANG = c; grivo.appliquerLangue(); }, code);

test('the interface language in the browser', async (t) => {
  const { LANGUES_CAS, FORMAT_VALUE, TEXT_FMT } = await import('../page/engine/formats.cases.js');
  // An update site that refuses at once: no update offer changes the page mid-test.
  const { page, erreurs, fermer } = await ouvrirPage({ GRIVO_MAJ_URL: 'http://127.0.0.1:9/version.json' });
  t.after(fermer);

  await t.test('locale displays match the expected texts in Chromium', async () => {
    const obtenu = await page.evaluate(({ langues, fv, tf }) => {
      const avant = grivo.LANG;
      const res = langues.map((l) => {
        grivo.LANG = l;
        return [fv.map(([v, s]) => grivo.formatValue(v, s)), tf.map(([v, f]) => grivo.textFmt(v, f))];
      });
      grivo.LANG = avant;
      return res;
    }, { langues: LANGUES_CAS, fv: FORMAT_VALUE, tf: TEXT_FMT });
    LANGUES_CAS.forEach((langue, i) => {
      FORMAT_VALUE.forEach(([v, s, ...attendus], j) => {
        assert.strictEqual(obtenu[i][0][j], attendus[i], `formatValue(${v}, ${JSON.stringify(s)}) in ${langue}`);
      });
      TEXT_FMT.forEach(([v, f, ...attendus], j) => {
        assert.strictEqual(obtenu[i][1][j], attendus[i], `textFmt(${v}, ${f}) in ${langue}`);
      });
    });
  });

  await t.test('a stored choice is the language at the next start', async () => {
    for (const code of ['es', 'fr']) {
      await page.evaluate((c) => localStorage.setItem('grivo-langue', c), code);
      await page.reload();
      assert.deepStrictEqual(await page.evaluate(() => [grivo.LANG, document.documentElement.lang]), [code, code]);
    }
  });

  await t.test('French → German → French restores every text and attribute exactly', async () => {
    await page.evaluate((html) => {
      document.body.insertAdjacentHTML('beforeend', html);
      // Would show if texts without a letter were looked up.
      GRIVO_TRADUCTIONS['123 + 45 %'] = ['x', 'x', 'x', 'x'];
    }, FIXTURE);
    const avant = await page.evaluate(() => document.body.innerHTML);

    await changer(page, 'de');
    const de = await page.evaluate(() => {
      const f = document.getElementById('essai-langue');
      const q = (s) => f.querySelector(s);
      return {
        lang: document.documentElement.lang,
        titre: f.title,
        p: q('p').textContent,
        bouton: [q('button').textContent, q('button').getAttribute('aria-label'), q('button').title],
        champ: q('input').placeholder,
        espaces: f.querySelectorAll('span')[0].textContent,
        chiffres: f.querySelectorAll('span')[1].textContent,
        inconnu: f.querySelectorAll('span')[2].textContent,
        libres: [q('[translate="no"]').textContent, q('textarea').value, q('#tabs span').textContent, q('#tabs span').title],
        melange: [q('b').textContent, q('i').textContent],
      };
    });
    assert.deepStrictEqual(de, {
      lang: 'de',
      titre: 'Alles auswählen',
      p: '  Aktualisieren  ',
      bouton: ['Herunterladen', 'Herunterladen', 'Mac-Version'],
      champ: 'Linux-Version',
      espaces: '\n\t Windows-Version\u00a0',
      chiffres: '123 + 45 %',
      inconnu: 'Phrase sans entrée',
      libres: ['Mise à jour', 'Mise à jour', 'Télécharger', 'Télécharger'],
      melange: ['Aktualisieren', 'Herunterladen'],
    });
    const manquantes = await page.evaluate(() => [...grivo.phrasesManquantes]);
    assert.ok(!manquantes.includes('Phrase sans entrée') && !manquantes.includes('et'), 'fixed markup never feeds the missing-phrase set');

    await changer(page, 'fr');
    assert.strictEqual(await page.evaluate(() => document.body.innerHTML), avant);
    assert.strictEqual(await page.evaluate(() => document.documentElement.lang), 'fr');
    // Only now: taking a screenshot leaves empty style attributes behind.
    await changer(page, 'de');
    await capture(page, 'langue-de');
  });

  assert.deepStrictEqual(erreurs.map(String), []);
});

// The texts shown that belong to another language than the current one: a
// form of some entry in another language that is no form of any entry in
// the current one.
function textesDUneAutreLangue(langue) {
  // Every text and translated attribute of the page outside the user's data,
  // as [where, text]: the sheet itself and its tabs hold the workbook, and the
  // language choosers show each language in its own name.
  const HORS = '#grid, #tabs, #lang-sel, #lang-dlg, script, style';
  const textes = [];
  const walk = (n) => {
    if (n.nodeType === Node.TEXT_NODE) {
      if (n.data.trim()) textes.push([n.parentElement.id || n.parentElement.className, n.data.trim()]);
    } else if (n.nodeType === Node.ELEMENT_NODE && !n.matches(HORS)) {
      for (const a of ['title', 'aria-label', 'placeholder']) if (n.hasAttribute(a)) textes.push([a, n.getAttribute(a)]);
      for (const c of n.childNodes) walk(c);
    }
  };
  walk(document.body);
  const IDX = { en: 0, es: 1, de: 2, pt: 3 };
  const forme = (cle, l) => (l === 'fr' ? cle.split('¦')[0] : GRIVO_TRADUCTIONS[cle][IDX[l]]);
  const courantes = new Set();
  const autres = new Set();
  for (const cle of Object.keys(GRIVO_TRADUCTIONS)) {
    for (const l of ['fr', 'en', 'es', 'de', 'pt']) (l === langue ? courantes : autres).add(forme(cle, l));
  }
  return textes.filter(([, texte]) => autres.has(texte) && !courantes.has(texte));
}

const LANGUES = { fr: 'Français', en: 'English', es: 'Español', de: 'Deutsch', pt: 'Português' };
const TOAST = { fr: 'Langue : Français.', en: 'Language: English.', es: 'Idioma: Español.', de: 'Sprache: Deutsch.', pt: 'Idioma: Português.' };

test('switching the interface language while the page runs', async (t) => {
  const { page, erreurs, fermer } = await ouvrirPage({ GRIVO_MAJ_URL: 'http://127.0.0.1:9/version.json' });
  t.after(fermer);
  const toastText = () => page.$eval('#toast', (el) => (el.hidden ? '' : el.firstChild.textContent));
  const etat = () => page.evaluate(() => ({
    lang: grivo.LANG, stored: localStorage.getItem('grivo-langue'), html: document.documentElement.lang,
    sel: document.getElementById('lang-sel').value,
  }));
  async function parLeRuban(code) {
    await page.click('.rtab[data-tab="view"]');
    await page.selectOption('#lang-sel', code);
  }
  async function parLeDialogue(code) {
    await page.click('[data-menu="m-file"]');
    await page.click('#m-file [data-act="langue"]');
    await page.selectOption('#lang-dlg', code);
  }
  async function nouveauDemo(langue = 'fr') {
    await page.evaluate((l) => { localStorage.clear(); localStorage.setItem('grivo-langue', l); }, langue);
    await page.reload();
    await page.waitForFunction(() => window.grivo && grivo.wb, null, { timeout: 5000 });
  }

  await t.test('from both places, in every language, nothing of the previous language stays', async () => {
    // Started in English: what the start-up wrote must follow too.
    await nouveauDemo('en');
    let cycle = 0;
    for (const [code, avant] of [['es', 'en'], ['de', 'es'], ['pt', 'de'], ['fr', 'pt'], ['de', 'fr'], ['en', 'de'], ['pt', 'en'], ['es', 'pt'], ['fr', 'es'], ['en', 'fr']]) {
      await (cycle++ % 2 ? parLeDialogue(code) : parLeRuban(code));
      assert.deepStrictEqual(await etat(), { lang: code, stored: code, html: code, sel: code }, `${avant} → ${code}`);
      assert.strictEqual(await toastText(), TOAST[code]);
      assert.strictEqual(await page.evaluate(() => grivo.modalOuvert()), false, 'the switch closed the dialog');
      // A dialog opened afterwards, a context menu and the statistics of a selection.
      await page.evaluate(() => { grivo.setSel(1, 2, 3, 3); grivo.onSelChange(); });
      await page.click('[data-menu="m-file"]');
      await page.click('#m-file [data-act="langue"]');
      assert.strictEqual(await page.$eval('#modal-title', (el) => el.textContent), code === 'fr' ? 'Langue' : await page.evaluate((c) => GRIVO_TRADUCTIONS.Langue[{ en: 0, es: 1, de: 2, pt: 3 }[c]], code));
      assert.deepStrictEqual(await page.$$eval('#lang-dlg option', (l) => l.map((o) => [o.value, o.textContent, o.selected])),
        Object.entries(LANGUES).map(([c, n]) => [c, n, c === code]));
      assert.deepStrictEqual(await page.evaluate(textesDUneAutreLangue, code), [], `texts of another language in ${code}`);
      await page.keyboard.press('Escape');
      const td = await page.evaluate(() => grivo.tds[5][1].getBoundingClientRect());
      await page.mouse.click(td.x + 5, td.y + 5, { button: 'right' });
      assert.deepStrictEqual(await page.evaluate(textesDUneAutreLangue, code), [], `context menu in ${code}`);
      await page.keyboard.press('Escape');
    }
    assert.deepStrictEqual(await page.evaluate(() => [...grivo.phrasesManquantes]), []);
  });

  await t.test('charts are rebuilt with labels and numbers of the new language', async () => {
    await nouveauDemo();
    const carte = () => page.evaluate(() => {
      const [ch] = grivo.cur().charts;
      const d = grivo.charts.get(ch.id);
      return {
        types: [...document.querySelectorAll('.chart-card .chart-type option')].map((o) => o.textContent),
        fermer: document.querySelector('.chart-card .chart-close').title,
        graduation: d.options.scales ? d.options.scales.y.ticks.callback(1234.5) : null,
        bulle: d.options.plugins.tooltip.callbacks.label({ raw: 1234.5, dataset: { label: 'S' } }),
      };
    });
    await page.click('#tabs .tab:nth-child(2)');
    assert.deepStrictEqual(await carte(), {
      types: ['Histogramme', 'Courbes', 'Aires', 'Secteurs', 'Anneau'], fermer: 'Supprimer le graphique',
      graduation: '1\u00a0234,5', bulle: 'S : 1\u00a0234,5',
    });
    await parLeRuban('de');
    await page.click('#tabs .tab:nth-child(2)');
    assert.deepStrictEqual(await carte(), {
      types: ['Säulen', 'Linien', 'Flächen', 'Kreis', 'Ring'], fermer: 'Diagramm löschen',
      graduation: '1.234,5', bulle: 'S: 1.234,5',
    });
  });

  await t.test('French → German → French restores every text of the page exactly', async () => {
    await nouveauDemo();
    // An edited workbook stays as it is, so only the interface changes.
    await page.evaluate(() => { grivo.pushUndo(); grivo.setRaw(0, 0, 'à moi'); grivo.changed(); });
    await page.click('.rtab[data-tab="view"]');
    // The menu that the switch opens has its marks already.
    await page.click('[data-menu="m-file"]');
    await page.keyboard.press('Escape');
    const page0 = () => page.evaluate(() => {
      const copie = document.body.cloneNode(true);
      copie.querySelector('#toast').remove();
      // Where a menu was last shown depends on the width of the texts then.
      for (const menu of copie.querySelectorAll('.menu')) menu.removeAttribute('style');
      return copie.innerHTML;
    });
    const avant = await page0();
    await parLeRuban('de');
    assert.notStrictEqual(await page0(), avant);
    await parLeDialogue('fr');
    assert.strictEqual(await page0(), avant);
  });

  await t.test('the untouched demonstration workbook is replaced; an edited one never changes', async () => {
    await nouveauDemo();
    await page.evaluate(() => { grivo.pushUndo(); grivo.setRaw(30, 0, 'x'); grivo.changed(); grivo.undo(); });
    assert.ok(await page.evaluate(() => grivo.redoStack.length === 1));
    await parLeRuban('de');
    const de = await page.evaluate(() => ({
      title: grivo.wb.title, field: document.getElementById('wb-title').value,
      sheets: grivo.wb.sheets.map((s) => s.name), names: Object.keys(grivo.wb.names),
      a1: grivo.wb.sheets[0].cells['0,0'].v, charts: grivo.wb.sheets.map((s) => s.charts.length),
      undo: grivo.undoStack.length, redo: grivo.redoStack.length, sel: { ...grivo.sel },
      stored: JSON.parse(localStorage.getItem('tableur-grivo-v1')).title,
    }));
    assert.deepStrictEqual(de, {
      title: 'Demo-Arbeitsmappe', field: 'Demo-Arbeitsmappe', sheets: ['Umsatz', 'Budget Q1', 'Autokredit'],
      names: ['UMSATZ_GESAMT', 'STEUERSATZ'], a1: 'Produkt', charts: [1, 1, 1],
      undo: 0, redo: 0, sel: { ar: 0, ac: 0, er: 0, ec: 0 }, stored: 'Demo-Arbeitsmappe',
    });
    await page.evaluate(() => { grivo.pushUndo(); grivo.setRaw(1, 0, 'Mein Laptop'); grivo.changed(); });
    const classeur = () => page.evaluate(() => JSON.stringify(grivo.wb));
    const edite = await classeur();
    await parLeDialogue('es');
    assert.strictEqual(await classeur(), edite);
    assert.strictEqual(await page.evaluate(() => grivo.undoStack.length), 1);
    assert.strictEqual(await page.evaluate(() => grivo.tds[1][0].textContent), 'Mein Laptop');
  });

  await t.test('choosing the current language in the dialog does nothing; the choice outlives a reload', async () => {
    await parLeRuban('pt');
    await page.evaluate(() => grivo.hideToast());
    await parLeDialogue('pt');
    assert.strictEqual(await toastText(), '');
    assert.strictEqual(await page.evaluate(() => grivo.modalOuvert()), true);
    await page.keyboard.press('Escape');
    await page.reload();
    await page.waitForFunction(() => window.grivo && grivo.wb, null, { timeout: 5000 });
    assert.deepStrictEqual(await etat(), { lang: 'pt', stored: 'pt', html: 'pt', sel: 'pt' });
  });

  assert.deepStrictEqual(erreurs.map(String), []);
});
