'use strict';
// Installing an update with the real host, on a copy of the built bundle in
// a throw-away folder: a good package restarts into the new program; every
// bad one leaves the old bundle in place and working, says why in the page's
// language, and leaves no temporary file behind.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { sousVerrou, urlDans, demander, jetonDe, lireJournal, attendre, jusqua } = require('./hote');
const { ouvrirSite, json, octets } = require('./site');
const {
  HOTE_SUIVANT, VERSION_SUIVANTE, bundleDe, copierBundle, paquetAvec, installer, suivreMaj, processusDe,
  arreterProgramme, contenu, jsonDe,
} = require('./mise-a-jour');
const { version } = require('../../scripts/version');

const PROGRAMME_SUIVANT = fs.readFileSync(HOTE_SUIVANT);

// A copy of the built bundle in its own Applications folder, and the update
// site that offers the next version.
async function preparer(maison) {
  const applications = path.join(maison.racine, 'Applications');
  const tmp = path.join(maison.racine, 'tmp');
  fs.mkdirSync(applications);
  fs.mkdirSync(tmp);
  const programme = copierBundle(applications);
  const site = await ouvrirSite();
  const env = { GRIVO_MAJ_URL: site.origine + '/version.json', TMPDIR: tmp };
  return { applications, tmp, programme, site, env, original: fs.readFileSync(programme) };
}

// `commande` starts the program some other way; `numero` counts the hosts started in this home.
async function demarrer(maison, lancer, { env, programme }, { commande, numero = 1 } = {}) {
  const hote = commande ? lancer(env, commande.args, commande.programme) : lancer(env, [], programme);
  const url = await urlDans(maison, hote, numero);
  const page = (await demander(url)).corps.toString();
  const cle = JSON.parse(/const GRIVO_CONFIG = (\{.*?\});/.exec(page)[1]).systeme;
  return { hote, url, jeton: await jetonDe(url), cle };
}

function offrir(site, cle, paquet) {
  site.routes.set('/version.json', json({ version: VERSION_SUIVANTE, paquets: { [cle]: 'TableurGrivo.zip' } }));
  site.routes.set('/TableurGrivo.zip', paquet);
}

// The old bundle is in place, unchanged, alone in its folder, and nothing
// is left in the temporary folder.
function ancienEnPlace(p, nom) {
  assert.ok(fs.readFileSync(p.programme).equals(p.original), nom + ': the old program is unchanged');
  assert.strictEqual(fs.statSync(p.programme).mode & 0o777, 0o755, nom);
  assert.deepStrictEqual(contenu(p.applications), ['TableurGrivo.app'], nom + ': nothing left beside the bundle');
  assert.deepStrictEqual(contenu(p.tmp), [], nom + ': no temporary file left');
}

test('a good package: the host restarts into the new program', async (t) => {
  await sousVerrou(async ({ maison, lancer }) => {
    const p = await preparer(maison);
    try {
      const { hote, url, jeton, cle } = await demarrer(maison, lancer, p);
      const paquet = paquetAvec(PROGRAMME_SUIVANT);
      offrir(p.site, cle, octets(paquet));

      const debut = process.hrtime.bigint();
      const reponse = jsonDe(await installer(url, jeton, 'de'));
      assert.deepStrictEqual(reponse, { etape: 'telechargement', recu: 0, total: 0 });
      // Every state the page could see, until the server goes away for the restart.
      const vus = [reponse];
      let installe = null;
      for (;;) {
        let e;
        try {
          e = jsonDe(await demander(url, { chemin: '/grivo/maj/etat', entetes: { 'X-Grivo-Jeton': jeton } }));
        } catch {
          break;
        }
        if (JSON.stringify(e) !== JSON.stringify(vus[vus.length - 1])) vus.push(e);
        if (e.etape === 'redemarrage' && !installe) installe = process.hrtime.bigint();
      }
      // The new host serves the page of the new version at the same address.
      const nouvellePage = await jusqua(async () => {
        try {
          const r = await demander(url);
          return r.statut === 200 && r.corps.toString().includes(`"version":"${VERSION_SUIVANTE}"`) && r;
        } catch {
          return false;
        }
      }, 20000, 'the new version never served its page');
      const ms = (fin) => (Number(fin - debut) / 1e6).toFixed(0);
      t.diagnostic(`install request to the new version's page: ${ms(process.hrtime.bigint())} ms ` +
        `(installed, restart announced: ${ms(installe)} ms), for a package of ${paquet.length} bytes ` +
        `holding a program of ${PROGRAMME_SUIVANT.length} bytes`);

      const etapes = vus.map((e) => e.etape).filter((e, i, tous) => e !== tous[i - 1]);
      const ordre = ['telechargement', 'installation', 'redemarrage'];
      assert.deepStrictEqual(etapes, ordre.filter((e) => etapes.includes(e)), 'stages in order: ' + etapes);
      assert.ok(etapes.includes('redemarrage'), 'the restart stage was shown');
      assert.deepStrictEqual(vus[vus.length - 1],
        { etape: 'redemarrage', version: VERSION_SUIVANTE, recu: paquet.length, total: paquet.length });
      for (const e of vus.filter((x) => x.etape === 'telechargement' && x.total !== 0)) {
        assert.strictEqual(e.total, paquet.length);
        assert.ok(e.recu <= e.total);
      }

      assert.strictEqual((await hote.sortie).code, 0, 'the old host ended with status 0');
      assert.ok(fs.readFileSync(p.programme).equals(PROGRAMME_SUIVANT), 'the bundle holds the new program');
      assert.strictEqual(fs.statSync(p.programme).mode & 0o777, 0o755);
      assert.ok(fs.existsSync(path.join(bundleDe(p.programme), 'Contents', 'Info.plist')));
      assert.strictEqual(processusDe(p.programme).length, 1, 'the new program runs from the bundle');
      const ping = jsonDe(await demander(url, { chemin: '/grivo/ping' }));
      assert.strictEqual(ping.version, VERSION_SUIVANTE);
      assert.notStrictEqual(/"jeton":"([0-9a-f]{32})"/.exec(nouvellePage.corps.toString())[1], jeton);
      assert.match(lireJournal(maison), new RegExp(`Tableur Grivo ${VERSION_SUIVANTE.replace(/\./g, '\\.')} \\(${cle}\\) démarre`));
      assert.deepStrictEqual(contenu(p.applications), ['TableurGrivo.app'], 'no staging folder left');
      assert.deepStrictEqual(contenu(p.tmp), [], 'no downloaded package left');
      const agent = p.site.requetes.find((r) => r.chemin === '/TableurGrivo.zip').entetes['user-agent'];
      assert.strictEqual(agent, 'TableurGrivo/' + version());
    } finally {
      await arreterProgramme(p.programme);
      await p.site.fermer();
    }
  });
});

test('a bad package or download leaves the old bundle working, with the reason in the page language', async () => {
  await sousVerrou(async ({ maison, lancer }) => {
    const p = await preparer(maison);
    try {
      const { hote, url, jeton, cle } = await demarrer(maison, lancer, p);
      const bon = paquetAvec(PROGRAMME_SUIVANT);
      // A 64-bit ELF for arm64 or a Mach-O for x86-64: a program, but for another computer.
      const etranger = Buffer.alloc(PROGRAMME_SUIVANT.length);
      if (cle === 'linux-x64') Buffer.from([0x7f, 0x45, 0x4c, 0x46, 2, 1, 1]).copy(etranger);
      else Buffer.from([0xcf, 0xfa, 0xed, 0xfe, 0x07, 0, 0, 0x01]).copy(etranger);
      if (cle === 'linux-x64') etranger.writeUInt16LE(3, 16), etranger.writeUInt16LE(183, 18);
      else etranger.writeUInt32LE(2, 12);

      const cas = [
        ['an entry that leaves the folder', 'pt',
          octets(paquetAvec(PROGRAMME_SUIVANT, { autres: [{ nom: '../../evade', donnees: 'x' }] })),
          'nome de arquivo recusado no pacote: ../../evade'],
        ['a program for another computer', 'de', octets(paquetAvec(etranger)),
          `das heruntergeladene Programm ist nicht für diesen Computer (${cle})`],
        ['no program, size not announced', 'es', octets(paquetAvec(null), { annonce: false }),
          'el paquete descargado no contiene el programa', (e) => assert.strictEqual(e.total, -1)],
        ['a program without its execute permission', 'en', octets(paquetAvec(PROGRAMME_SUIVANT, { mode: 0o100644 })),
          'the downloaded file is not a valid program'],
        ['a download cut in the middle', 'fr',
          octets(bon, { morceau: 32768, pauseMs: 40, coupe: Math.floor(bon.length / 2) }),
          /^le téléchargement a été interrompu : .+/,
          (e, vus) => {
            assert.strictEqual(e.total, bon.length);
            assert.ok(vus.some((v) => v.recu > 0 && v.recu < v.total), 'progress was shown');
          }],
        ['not an archive', 'en', octets(Buffer.from('<html>erreur</html>')), /^package cannot be read: .+/],
      ];
      for (const [nom, langue, paquet, attendu, verifier] of cas) {
        offrir(p.site, cle, paquet);
        await installer(url, jeton, langue);
        const { fin, vus } = await suivreMaj(url, jeton);
        assert.strictEqual(fin.etape, 'erreur', nom + ': ' + JSON.stringify(fin));
        if (attendu instanceof RegExp) assert.match(fin.erreur, attendu, nom);
        else assert.strictEqual(fin.erreur, attendu, nom);
        assert.strictEqual(fin.version, VERSION_SUIVANTE, nom);
        if (verifier) verifier(fin, vus);
        ancienEnPlace(p, nom);
        assert.ok(!fs.existsSync(path.join(maison.racine, 'evade')), nom);
        assert.strictEqual((await demander(url, { chemin: '/grivo/ping' })).statut, 200, nom + ': the host serves on');
      }

      // The bundle left in place still starts and serves.
      await arreterProgramme(p.programme);
      await hote.sortie;
      const relance = await demarrer(maison, lancer, p, { numero: 2 });
      assert.strictEqual(jsonDe(await demander(relance.url, { chemin: '/grivo/ping' })).version, version());
    } finally {
      await arreterProgramme(p.programme);
      await p.site.fermer();
    }
  });
});

// Root writes anywhere: it gets a read-only view of the folder instead.
function dansDossierProtege(p) {
  if (process.getuid() !== 0) {
    fs.chmodSync(p.applications, 0o555);
    return null;
  }
  return {
    programme: 'unshare',
    args: ['-m', 'sh', '-c', 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$1"',
      p.applications, p.programme],
  };
}

// Moves the copy's program (and what holds it) to where the case runs it from.
function deplacer(p, versBundle, versProgramme) {
  const bundle = path.join(p.applications, versBundle);
  fs.mkdirSync(path.dirname(bundle), { recursive: true });
  fs.renameSync(bundleDe(p.programme), bundle);
  p.programme = path.join(bundle, versProgramme);
  if (versProgramme !== 'Contents/MacOS/TableurGrivo') {
    fs.mkdirSync(path.dirname(p.programme), { recursive: true });
    fs.renameSync(path.join(bundle, 'Contents/MacOS/TableurGrivo'), p.programme);
  }
  p.original = fs.readFileSync(p.programme);
}

test('where the program runs from: nothing is downloaded and the page is told why', async (t) => {
  const cas = [
    ['a write-protected folder', 'es', (p) => dansDossierProtege(p),
      (p) => `la carpeta «${p.applications}» está protegida contra escritura: mueve Tableur ` +
        'Grivo a una carpeta tuya, ábrelo desde allí y vuelve a intentarlo'],
    ['a translocated bundle', 'en', (p) => deplacer(p, 'AppTranslocation/9F3C/d/TableurGrivo.app',
      'Contents/MacOS/TableurGrivo'),
    () => 'macOS is starting Tableur Grivo from a protected location. Drag TableurGrivo.app to the Applications ' +
      'folder, open it from there, then try again'],
    // Three levels up is a folder named .app, but not a bundle: it must not be replaced.
    ['a program outside any bundle', 'fr', (p) => deplacer(p, 'outils.app', 'bin/lib/TableurGrivo'),
      () => 'Tableur Grivo doit être lancé depuis TableurGrivo.app'],
  ];
  for (const [nom, langue, placer, attendu] of cas) {
    await t.test(nom, () => sousVerrou(async ({ maison, lancer }) => {
      const p = await preparer(maison);
      try {
        const commande = placer(p) || undefined;
        const { url, jeton, cle } = await demarrer(maison, lancer, p, { commande });
        offrir(p.site, cle, octets(paquetAvec(PROGRAMME_SUIVANT)));
        await installer(url, jeton, langue);
        const { fin } = await suivreMaj(url, jeton);
        assert.strictEqual(fin.erreur, attendu(p));
        assert.strictEqual(fin.version, VERSION_SUIVANTE);
        assert.strictEqual(p.site.demandes('/TableurGrivo.zip'), 0);
        assert.ok(fs.readFileSync(p.programme).equals(p.original));
        assert.deepStrictEqual(contenu(p.tmp), []);
      } finally {
        fs.chmodSync(p.applications, 0o755);
        await arreterProgramme(p.programme);
        await p.site.fermer();
      }
    }));
  }
});
