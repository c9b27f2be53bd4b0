'use strict';
// The update check of the real host against a local update site: the
// manifest's rules, the messages in the page's language, the two update
// routes behind the token, and nothing written by a failed check.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { sousVerrou, urlDans, demander, jetonDe, lireJournal, attendre } = require('./hote');
const { ouvrirSite, json, muet } = require('./site');
const { VERSION_SUIVANTE, copierBundle, installer, etat, suivreMaj, contenu, jsonDe } = require('./mise-a-jour');
const { version } = require('../../scripts/version');

const MIO = 1048576;

async function configuration(url) {
  const page = (await demander(url)).corps.toString();
  return JSON.parse(/const GRIVO_CONFIG = (\{.*?\});/.exec(page)[1]);
}

// A copy of the bundle in a throw-away Applications folder, started against `site`.
async function hoteCopie(maison, lancer, manifeste) {
  const applications = path.join(maison.racine, 'Applications');
  const tmp = path.join(maison.racine, 'tmp');
  fs.mkdirSync(applications);
  fs.mkdirSync(tmp);
  const programme = copierBundle(applications);
  const hote = lancer({ GRIVO_MAJ_URL: manifeste, TMPDIR: tmp }, [], programme);
  const url = await urlDans(maison, hote);
  return { hote, url, jeton: await jetonDe(url), applications, tmp };
}

test('update check against a local update site', async (t) => {
  await sousVerrou(async ({ maison, lancer }) => {
    const site = await ouvrirSite();
    const autre = await ouvrirSite();
    try {
      const { url, jeton, applications, tmp } = await hoteCopie(maison, lancer, site.origine + '/version.json');
      const cle = (await configuration(url)).systeme;
      const hote = new URL(site.origine).host;
      const V = version();

      await t.test('the state before any request, and the token on both routes', async () => {
        const cas = [
          ['state without the token', { chemin: '/grivo/maj/etat' }, 403],
          ['install without the token', { methode: 'POST', chemin: '/grivo/maj/installer?langue=de' }, 403],
          ['install with an earlier token',
            { methode: 'POST', chemin: '/grivo/maj/installer', entetes: { 'X-Grivo-Jeton': 'f'.repeat(32) } }, 403],
          ['state by HEAD', { methode: 'HEAD', chemin: '/grivo/maj/etat', entetes: { 'X-Grivo-Jeton': jeton } }, 200],
          ['state by POST', { methode: 'POST', chemin: '/grivo/maj/etat', entetes: { 'X-Grivo-Jeton': jeton } }, 405,
            'GET, HEAD'],
          ['install by GET', { chemin: '/grivo/maj/installer', entetes: { 'X-Grivo-Jeton': jeton } }, 405, 'POST'],
        ];
        for (const [nom, options, statut, allow] of cas) {
          const r = await demander(url, options);
          assert.strictEqual(r.statut, statut, nom);
          if (allow) assert.strictEqual(r.entetes.allow, allow, nom);
        }
        const r = await demander(url, { chemin: '/grivo/maj/etat', entetes: { 'X-Grivo-Jeton': jeton } });
        assert.strictEqual(r.corps.toString(), '{"etape":"","recu":0,"total":0}\n');
        assert.strictEqual(r.entetes['content-type'], 'application/json');
        assert.strictEqual(r.entetes['cache-control'], 'no-store');
        assert.strictEqual(site.requetes.length, 0, 'a refused request started nothing');
      });

      await t.test('each manifest gives its result in the language of the request', async () => {
        const profond = '{"version":"9","paquets":' + '['.repeat(300000) + ']'.repeat(300000) + '}';
        const enorme = '1.' + '9'.repeat(900000);
        const cas = [
          ['not newer', 'en', json({ version: V, paquets: { [cle]: 'p.zip' } }),
            `you already have the latest version (${V})`],
          ['newer, package missing', 'de', json({ version: VERSION_SUIVANTE, paquets: { [cle]: 'p.zip' } }),
            'der Download ist fehlgeschlagen (404 Not Found)', VERSION_SUIVANTE],
          ['member names in capitals, unknown members', 'fr',
            json({ VERSION: V, Paquets: { [cle]: 'p.zip' }, notes: 'x', notes_de: 'y' }),
            `tu as déjà la dernière version (${V})`],
          ['no package for this platform', 'es', json({ version: VERSION_SUIVANTE, paquets: { 'autre-x': 'p.zip' } }),
            `la versión ${VERSION_SUIVANTE} todavía no existe para este ordenador (${cle})`],
          ['an empty package address', 'it', json({ version: VERSION_SUIVANTE, paquets: { [cle]: '' } }),
            `la version ${VERSION_SUIVANTE} n'existe pas encore pour cet ordinateur (${cle})`],
          ['not JSON', 'pt', json('<html>maintenance</html>'), /^não foi possível ler version\.json: .+/],
          ['version not a string', 'en', json({ version: 1.8, paquets: { [cle]: 'p.zip' } }),
            'version.json cannot be read: "version" is not a string'],
          ['package map not an object', 'fr', json({ version: VERSION_SUIVANTE, paquets: ['p.zip'] }),
            'version.json illisible : "paquets" is not an object'],
          ['package address not a string', 'fr', json({ version: VERSION_SUIVANTE, paquets: { [cle]: { url: 'p' } } }),
            'version.json illisible : a package address is not a string'],
          ['deep nesting', 'fr', json(profond), 'version.json illisible : "paquets" is not an object'],
          ['unclosed nesting', 'fr', json('['.repeat(2 * MIO)),
            'version.json illisible : the document is not a JSON object'],
          ['a huge version text', 'fr', json({ version: enorme }),
            new RegExp(`^la version 1\\.9{298}… n'existe pas encore pour cet ordinateur \\(${cle}\\)$`)],
          ['a value that ends before the size limit', 'de',
            json(JSON.stringify({ version: V, paquets: { [cle]: 'p.zip' } }) + ' '.repeat(2 * MIO)),
            `du hast bereits die neueste Version (${V})`],
          ['a value that runs past the size limit', 'fr',
            json(JSON.stringify({ version: V, notes: 'n'.repeat(2 * MIO), paquets: { [cle]: 'p.zip' } })),
            /^version\.json illisible : .+/],
          ['status 204', 'es', json('', 204), `${hote} responde «204 No Content»`],
          ['status 304', 'fr', json('', 304), `${hote} répond « 304 Not Modified »`],
          ['status 500', 'pt', json('{}', 500), `${hote} responde “500 Internal Server Error”`],
          ['a redirect to another port', 'de',
            (req, res) => { res.writeHead(302, { Location: autre.origine + '/version.json' }); res.end(); },
            `${hote} antwortet „302 Found“`],
          ['a package on another port', 'en', json({ version: VERSION_SUIVANTE, paquets: { [cle]: autre.origine + '/p.zip' } }),
            `download address refused: ${autre.origine}/p.zip`],
        ];
        for (const [nom, langue, manifeste, attendu, versionEtat] of cas) {
          site.routes.set('/version.json', manifeste);
          const demandes = site.demandes('/version.json');
          const reponse = jsonDe(await installer(url, jeton, langue));
          assert.strictEqual(reponse.etape, 'telechargement', nom);
          assert.ok(!('erreur' in reponse), nom + ': a fresh attempt clears the error');
          const { fin } = await suivreMaj(url, jeton);
          assert.strictEqual(fin.etape, 'erreur', nom);
          if (attendu instanceof RegExp) assert.match(fin.erreur, attendu, nom);
          else assert.strictEqual(fin.erreur, attendu, nom);
          assert.strictEqual(fin.version, versionEtat, nom);
          assert.strictEqual(fin.recu, 0, nom);
          assert.strictEqual(fin.total, 0, nom);
          assert.strictEqual(site.demandes('/version.json'), demandes + 1, nom);
          assert.deepStrictEqual(contenu(tmp), [], nom + ': nothing downloaded');
          assert.deepStrictEqual(contenu(applications), ['TableurGrivo.app'], nom + ': nothing left by the bundle');
        }
        assert.strictEqual(autre.requetes.length, 0, 'neither the redirect nor the refused address was followed');
        for (const r of site.requetes.filter((q) => q.chemin === '/version.json')) {
          assert.match(r.url, /^\/version\.json\?t=\d{19}$/);
          assert.strictEqual(r.entetes['user-agent'], 'TableurGrivo/' + V);
          assert.strictEqual(r.entetes['cache-control'], 'no-cache');
        }
        assert.match(lireJournal(maison), /\d\d:\d\d:\d\d mise à jour : der Download ist fehlgeschlagen \(404 Not Found\)\n/);
        assert.strictEqual((await demander(url, { chemin: '/grivo/ping' })).statut, 200, 'the host keeps serving');
      });

      await t.test('a site that never answers is given up after 20 s, in the latest language', async () => {
        site.routes.set('/version.json', muet());
        const demandes = site.demandes('/version.json');
        const debut = Date.now();
        assert.strictEqual(jsonDe(await installer(url, jeton, 'en')).etape, 'telechargement');
        // While the check waits: a second request changes nothing but the language.
        await attendre(1000);
        const pendant = jsonDe(await installer(url, jeton, 'pt'));
        assert.deepStrictEqual(pendant, { etape: 'telechargement', recu: 0, total: 0 });
        assert.deepStrictEqual(await etat(url, jeton), pendant);
        assert.strictEqual(site.demandes('/version.json'), demandes + 1, 'one worker only');
        const { fin } = await suivreMaj(url, jeton, 30000);
        const secondes = (Date.now() - debut) / 1000;
        assert.ok(secondes >= 19.5 && secondes < 23, `gave up after ${secondes} s`);
        assert.strictEqual(fin.erreur, `não foi possível acessar ${hote}. Verifique sua conexão com a Internet`);
      });
    } finally {
      await site.fermer();
      await autre.fermer();
    }
  });
});

test('nothing listens at the manifest address', async () => {
  await sousVerrou(async ({ maison, lancer }) => {
    const ferme = await ouvrirSite();
    await ferme.fermer();
    const { url, jeton } = await hoteCopie(maison, lancer, ferme.origine + '/version.json');
    await installer(url, jeton, 'de');
    const { fin } = await suivreMaj(url, jeton, 5000);
    assert.strictEqual(fin.erreur, `${new URL(ferme.origine).host} ist nicht erreichbar. Prüfe deine Internetverbindung`);
  });
});
