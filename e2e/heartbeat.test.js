'use strict';
// The page served by the real host keeps it alive through its heartbeat, and
// the host ends by itself once the page is closed. The windows share one
// stream, which a window of an earlier host process gives up.
const test = require('node:test');
const assert = require('node:assert');
const { demarrerHote, lancerNavigateur, jusqua } = require('./harness');

test('the page heartbeat is counted and the host ends 20 to 21 s after the page closes', async () => {
  const hote = await demarrerHote();
  const navigateur = await lancerNavigateur();
  try {
    const page = await navigateur.newPage();
    let vie = null;
    page.on('response', (r) => { if (r.url().includes('/grivo/vie?jeton=')) vie = r; });
    await page.goto(hote.url);
    await jusqua(() => vie, 10000, 'the page opened no heartbeat');
    assert.strictEqual(vie.status(), 200);
    assert.strictEqual(vie.headers()['content-type'], 'text/event-stream');

    await page.close();
    const fermeture = Date.now();
    const code = await hote.sortie;
    const apres = (Date.now() - fermeture) / 1000;
    assert.strictEqual(code, 0);
    // Without the heartbeat counted, the host would live until 80 s after its start.
    assert.ok(apres >= 20 && apres <= 21.5, `the host ended ${apres} s after the page closed`);
    assert.match(hote.journal(), /plus aucune fenêtre ouverte : arrêt\n$/);
  } finally {
    await navigateur.close();
    await hote.arreter();
  }
});

test('a window left from an earlier host lets the shared heartbeat go to a window of the new one', async () => {
  const navigateur = await lancerNavigateur();
  let hote = await demarrerHote();
  try {
    const contexte = await navigateur.newContext();
    const ancienne = await contexte.newPage();
    const refus = [];
    ancienne.on('response', (r) => { if (r.url().includes('/grivo/vie') && r.status() === 403) refus.push(r.url()); });
    await ancienne.goto(hote.url);
    await hote.arreter();
    hote = await demarrerHote();
    // The old window's stream comes back on the new host with a token it refuses.
    await jusqua(() => refus.length > 0, 10000, 'the old window never tried the new host');
    const nouvelle = await contexte.newPage();
    const vie = [];
    nouvelle.on('response', (r) => { if (r.url().includes('/grivo/vie')) vie.push(r.status()); });
    await nouvelle.goto(hote.url);
    await jusqua(() => vie.includes(200), 5000, 'the new window never got the heartbeat');
  } finally {
    await navigateur.close();
    await hote.arreter();
  }
});
