'use strict';
// Start-up of the real host: one per user, the fixed port, the log file.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { sousVerrou, urlDans, lireJournal, demander, ouvrirVie, jetonDe, attendre, PORT } = require('./hote');
const { version } = require('../../scripts/version');

const compter = (texte, motif) => texte.split('\n').filter((l) => l.includes(motif)).length;

test('a second start makes the running host open a window, then exits 0', async () => {
  await sousVerrou(async ({ maison, lancer }) => {
    const premier = lancer();
    const url = await urlDans(maison, premier);
    const second = lancer();
    const { code } = await second.sortie;
    assert.strictEqual(code, 0);
    const journal = lireJournal(maison);
    assert.strictEqual(compter(journal, `Tableur Grivo ${version()} (linux-x64) démarre`), 2);
    assert.strictEqual(compter(journal, 'fenêtre non ouverte : ' + url), 2);
    assert.strictEqual(compter(journal, 'occupé'), 0, 'the second start never tried to listen');
    assert.strictEqual((await demander(url, { chemin: '/grivo/ping' })).statut, 200);
  });
});

test('another program on the fixed port: a temporary port and its log line', async () => {
  await sousVerrou(async ({ maison, lancer }) => {
    const autre = http.createServer((req, res) => res.end('{"app":"AutreProgram"}'));
    await new Promise((r) => autre.listen(PORT, '127.0.0.1', r));
    try {
      const hote = lancer();
      const url = await urlDans(maison, hote);
      assert.match(url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
      assert.notStrictEqual(new URL(url).port, String(PORT));
      assert.match(lireJournal(maison), /\d\d:\d\d:\d\d le port 47815 est occupé : adresse temporaire\n/);
      const ping = await demander(url, { chemin: '/grivo/ping', host: new URL(url).host });
      assert.strictEqual(JSON.parse(ping.corps).app, 'TableurGrivo');
    } finally {
      await new Promise((r) => autre.close(r));
    }
  });
});

test('a log above 262,144 bytes is started afresh, one of that size is appended to', async () => {
  for (const [taille, garde] of [[262144, true], [262145, false]]) {
    await sousVerrou(async ({ maison, lancer }) => {
      fs.mkdirSync(path.dirname(maison.journal), { recursive: true });
      fs.writeFileSync(maison.journal, 'x'.repeat(taille));
      await urlDans(maison, lancer());
      const journal = lireJournal(maison);
      assert.strictEqual(journal.startsWith('x'.repeat(taille)), garde, String(taille));
      assert.match(journal, garde ? /^x+\d{4}\/\d\d\/\d\d / : /^\d{4}\/\d\d\/\d\d \d\d:\d\d:\d\d Tableur Grivo/);
    });
  }
});

test('after an update: waits for the port, and opens no window when a page comes back', async () => {
  await sousVerrou(async ({ maison, lancer }) => {
    const ancien = http.createServer();
    await new Promise((r) => ancien.listen(PORT, '127.0.0.1', r));
    const hote = lancer({}, ['--apres-maj']);
    await attendre(1000);
    await new Promise((r) => ancien.close(r));
    const url = `http://127.0.0.1:${PORT}/`;
    let jeton;
    for (let i = 0; i < 50 && !jeton; i++) {
      jeton = await jetonDe(url).catch(() => attendre(100));
    }
    const vie = ouvrirVie(url, jeton);
    assert.strictEqual((await vie.premier).statut, 200);
    await attendre(10500);
    const journal = lireJournal(maison);
    assert.strictEqual(compter(journal, 'fenêtre non ouverte'), 0);
    assert.strictEqual(compter(journal, 'occupé'), 0);
    assert.ok(!hote.fini());
    vie.fermer();
  });
});
