'use strict';
// The heartbeat streams of the real host and the end of its life.
const test = require('node:test');
const assert = require('node:assert');
const net = require('net');
const { sousVerrou, urlDans, lireJournal, ouvrirVie, jetonDe, attendre } = require('./hote');

// A client that sends its request line and then one byte a second, forever.
function goutteAGoutte(url) {
  const u = new URL(url);
  return new Promise((resolve) => {
    const debut = Date.now();
    const s = net.connect(Number(u.port), u.hostname, () => s.write('GET / HTTP/1.1\r\n'));
    const goutte = setInterval(() => s.write('X'), 1000);
    s.on('error', () => {});
    s.on('close', () => { clearInterval(goutte); resolve((Date.now() - debut) / 1000); });
  });
}

test('two streams are counted; the host ends 20 to 21 s after the last one closes', async () => {
  await sousVerrou(async ({ maison, lancer }) => {
    const hote = lancer();
    const url = await urlDans(maison, hote);
    const jeton = await jetonDe(url);

    const a = ouvrirVie(url, jeton);
    const b = ouvrirVie(url, jeton);
    for (const flux of [a, b]) {
      const { statut, entetes, debut } = await flux.premier;
      assert.strictEqual(statut, 200);
      assert.strictEqual(entetes['content-type'], 'text/event-stream');
      assert.strictEqual(entetes['cache-control'], 'no-store');
      assert.strictEqual(debut, 'retry: 1000\n\n');
    }
    const lent = goutteAGoutte(url);

    a.fermer();
    await attendre(5000);
    b.fermer();
    const fermeture = Date.now();

    const dureeLent = await lent;
    assert.ok(dureeLent >= 9.5 && dureeLent < 12, `a trickled header held the connection ${dureeLent} s`);

    const { code, quand } = await hote.sortie;
    const apres = (quand - fermeture) / 1000;
    assert.strictEqual(code, 0);
    // Counting a single stream would have ended the host 20 s after the first close.
    assert.ok(apres >= 20 && apres <= 21.5, `ended ${apres} s after the last close`);
    assert.match(lireJournal(maison), /plus aucune fenêtre ouverte : arrêt\n$/);
  });
});
