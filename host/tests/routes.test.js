'use strict';
// The guard, the route table and the page, asked of the real host over loopback.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { sousVerrou, urlDans, demander, brut, jetonDe } = require('./hote');
const { version } = require('../../scripts/version');

const ICONE = fs.readFileSync(path.join(__dirname, '../../page/icon.png'));
const JETON_ANCIEN = 'ffeeddccbbaa99887766554433221100';
const ENV = { GRIVO_MAJ_INTERVALLE_MS: '60000', GRIVO_MAJ_URL: 'https://exemple.test/v.json?a=1&b=2' };

const texte = (r) => r.corps.toString();

test('guard, routes and page of a running host', async (t) => {
  await sousVerrou(async ({ maison, lancer }) => {
    const hote = lancer(ENV);
    const url = await urlDans(maison, hote);
    assert.strictEqual(url, 'http://127.0.0.1:47815/');
    const jeton = await jetonDe(url);
    const ping = () => demander(url, { chemin: '/grivo/ping' });

    await t.test('page with its configuration object', async () => {
      const r = await demander(url);
      assert.strictEqual(r.statut, 200);
      assert.strictEqual(r.entetes['content-type'], 'text/html; charset=utf-8');
      assert.strictEqual(r.entetes['cache-control'], 'no-store');
      assert.strictEqual(r.entetes['x-frame-options'], 'DENY');
      const page = texte(r);
      assert.ok(page.includes('const GRIVO_CONFIG = {"intervalleMaj":"60000","jeton":"' + jeton +
        '","local":true,"systeme":"linux-x64","updateUrl":"https://exemple.test/v.json?a=1\\u0026b=2",' +
        '"version":"' + version() + '"};'), page.slice(0, 2000));
      assert.ok(!page.includes('/*GRIVO_CONFIG*/null'));
    });

    await t.test('status of each request', async () => {
      const cas = [
        ['localhost with the port', { chemin: '/grivo/ping', host: 'localhost:47815' }, 200],
        ['127.0.0.1 without a port', { host: '127.0.0.1' }, 403, 'adresse refusée\n'],
        ['IPv6 loopback', { host: '[::1]:47815' }, 403, 'adresse refusée\n'],
        ['localhost in capitals', { host: 'LOCALHOST:47815' }, 403, 'adresse refusée\n'],
        ['another name', { host: 'grivo.example:47815' }, 403, 'adresse refusée\n'],
        ['no Host at all', { host: null }, 403, 'adresse refusée\n'],
        ['window, no marker', { methode: 'POST', chemin: '/grivo/fenetre' }, 403, 'refusé\n'],
        ['window, other marker', { methode: 'POST', chemin: '/grivo/fenetre', entetes: { 'X-Grivo': '2' } }, 403],
        ['window by GET', { chemin: '/grivo/fenetre', entetes: { 'X-Grivo': '1' } }, 405, null, { allow: 'POST' }],
        ['heartbeat, earlier token', { chemin: '/grivo/vie?jeton=' + JETON_ANCIEN }, 403, 'refusé\n'],
        ['heartbeat, no token', { chemin: '/grivo/vie' }, 403, 'refusé\n'],
        ['update state, no token header', { chemin: '/grivo/maj/etat' }, 403, 'refusé\n'],
        ['update state, token in the query', { chemin: '/grivo/maj/etat?jeton=' + jeton }, 403],
        ['other update path with the token', { chemin: '/grivo/maj/autre', entetes: { 'X-Grivo-Jeton': jeton } }, 404],
        ['POST /', { methode: 'POST' }, 200],
        ['/index.html', { chemin: '/index.html' }, 200],
        ['other document', { chemin: '/autre.html' }, 404],
        ['dotted path', { chemin: '/grivo/../index.html' }, 404],
        ['encoded path', { chemin: '/grivo/%70ing' }, 404],
        ['malformed escape', { chemin: '/a%zz' }, 400],
        ['ping by POST', { methode: 'POST', chemin: '/grivo/ping' }, 405, null, { allow: 'GET, HEAD' }],
        ['favicon', { chemin: '/favicon.ico' }, 301, null, { location: '/icon.png' }],
      ];
      for (const [nom, options, statut, corps, entetes] of cas) {
        const r = await demander(url, options);
        assert.strictEqual(r.statut, statut, nom);
        if (corps) assert.strictEqual(texte(r), corps, nom);
        for (const [n, v] of Object.entries(entetes || {})) assert.strictEqual(r.entetes[n], v, nom);
        if (statut >= 400) {
          assert.strictEqual(r.entetes['content-type'], 'text/plain; charset=utf-8', nom);
          assert.strictEqual(r.entetes['x-content-type-options'], 'nosniff', nom);
        }
      }
    });

    await t.test('ping, icon, and HEAD on GET routes', async () => {
      const p = await ping();
      assert.strictEqual(texte(p), '{"app":"TableurGrivo","version":"' + version() + '"}\n');
      assert.strictEqual(p.entetes['content-type'], 'application/json');
      const icone = await demander(url, { chemin: '/icon.png' });
      assert.strictEqual(icone.entetes['content-type'], 'image/png');
      assert.deepStrictEqual(icone.corps, ICONE);
      for (const chemin of ['/grivo/ping', '/']) {
        const tete = await demander(url, { methode: 'HEAD', chemin });
        const get = await demander(url, { chemin });
        assert.strictEqual(tete.statut, 200, chemin);
        assert.strictEqual(tete.corps.length, 0, chemin);
        assert.strictEqual(Number(tete.entetes['content-length']), get.corps.length, chemin);
      }
    });

    await t.test('a window request opens a window and answers 204', async () => {
      const r = await demander(url, { methode: 'POST', chemin: '/grivo/fenetre', entetes: { 'X-Grivo': '1' } });
      assert.strictEqual(r.statut, 204);
      assert.strictEqual(r.corps.length, 0);
      await urlDans(maison, hote, 2);
    });

    await t.test('unreadable requests get 400 and the host keeps serving', async () => {
      const hote127 = 'Host: 127.0.0.1:47815\r\n';
      const cas = [
        ['not HTTP', 'BONJOUR\r\n\r\n'],
        ['header without colon', 'GET / HTTP/1.1\r\n' + hote127 + 'Sans deux-points\r\n\r\n'],
        ['two Host headers', 'GET / HTTP/1.1\r\n' + hote127 + hote127 + '\r\n'],
        ['absolute target', 'GET http://127.0.0.1:47815/ HTTP/1.1\r\n' + hote127 + '\r\n'],
        ['oversized request line', 'GET /' + 'a'.repeat(1100000) + ' HTTP/1.1\r\n' + hote127 + '\r\n'],
        ['oversized header', 'GET / HTTP/1.1\r\n' + hote127 + 'X-Gros: ' + 'b'.repeat(1100000) + '\r\n\r\n'],
        ['oversized body', 'POST / HTTP/1.1\r\n' + hote127 + 'Content-Length: 2000000\r\n\r\n' + 'c'.repeat(2000000)],
      ];
      for (const [nom, requete] of cas) {
        const reponse = await brut(url, requete);
        assert.match(reponse, /^HTTP\/1\.1 400 /, nom);
        assert.strictEqual((await ping()).statut, 200, nom);
      }
    });

    await t.test('a heartbeat that cannot be streamed piecewise gets 500', async () => {
      const reponse = await brut(url, `GET /grivo/vie?jeton=${jeton} HTTP/1.0\r\nHost: 127.0.0.1:47815\r\n\r\n`);
      assert.match(reponse, /^HTTP\/1\.0 500 [^]*\r\n\r\nflux impossible\n$/);
    });

    await t.test('keep-alive: several requests on one connection', async () => {
      const un = 'GET /grivo/ping HTTP/1.1\r\nHost: 127.0.0.1:47815\r\n\r\n';
      const reponse = await brut(url, un + un + un.replace('\r\n\r\n', '\r\nConnection: close\r\n\r\n'));
      assert.strictEqual(reponse.match(/HTTP\/1\.1 200 OK/g).length, 3);
    });
  });
});
