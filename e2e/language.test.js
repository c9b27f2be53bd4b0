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
