'use strict';
// A browser keeps at most six connections to one host: the windows of the
// page share one heartbeat stream, so any number of them load and stay live,
// and the host still ends 20 s after the last one closes.
const test = require('node:test');
const assert = require('node:assert');
const { demarrerHote, lancerNavigateur, jusqua, attendre } = require('./harness');
const { version } = require('../scripts/version');

test('seven windows at once all load and stay live on one heartbeat; the host ends 20 s after the last closes', async () => {
  const hote = await demarrerHote();
  const navigateur = await lancerNavigateur();
  try {
    const contexte = await navigateur.newContext();
    // The window of each heartbeat stream the host accepted, in order.
    const flux = [];
    const fenetres = [];
    for (let i = 0; i < 7; i++) {
      const page = await contexte.newPage();
      page.on('response', (r) => { if (r.url().includes('/grivo/vie?jeton=') && r.status() === 200) flux.push(i); });
      await page.goto(hote.url, { timeout: 15000 });
      fenetres.push(page);
    }
    await Promise.all(fenetres.map(async (page, i) => {
      const vu = await Promise.race([
        page.evaluate(async () => [
          (await (await fetch('/grivo/ping', { cache: 'no-store' })).json()).version,
          grivo.wb.sheets.length > 0,
        ]),
        attendre(10000).then(() => 'no answer in 10 s'),
      ]);
      assert.deepStrictEqual(vu, [version(), true], `window ${i + 1} shows its workbook and reaches the host`);
    }));
    await jusqua(() => flux.length > 0, 5000, 'no heartbeat');
    assert.strictEqual(flux.length, 1, 'one stream for all windows');

    // The window holding the stream closes: another takes it over.
    await fenetres[flux[0]].close();
    await jusqua(() => flux.length === 2, 5000, 'no window took the stream over');
    const dernier = fenetres[flux[1]];
    await Promise.all(fenetres.filter((p, i) => i !== flux[0] && p !== dernier).map((p) => p.close()));
    await attendre(1000);
    assert.strictEqual(flux.length, 2, 'the stream stays with its window');
    assert.ok(!hote.estFini());

    const fermeture = Date.now();
    await dernier.close();
    const code = await Promise.race([hote.sortie, attendre(40000).then(() => 'still running')]);
    const apres = (Date.now() - fermeture) / 1000;
    assert.strictEqual(code, 0);
    assert.ok(apres >= 20 && apres <= 21.5, `the host ended ${apres} s after the last window closed`);
  } finally {
    await navigateur.close();
    await hote.arreter();
  }
});
