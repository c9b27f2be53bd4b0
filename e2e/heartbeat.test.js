'use strict';
// The page served by the real host keeps it alive through its heartbeat, and
// the host ends by itself once the page is closed.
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
