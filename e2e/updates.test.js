'use strict';
// Updates from the page, against the real host running from a copy of the
// built bundle and an update site served here: the offer, the installation
// with its progress and the reload into the new version, a failure told in
// the page's language, and a host that vanishes before its restart.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { lancerNavigateur, jusqua, attendre } = require('./harness');
const { sousVerrou, urlDans, demander } = require('../host/tests/hote');
const { ouvrirSite, octets } = require('../host/tests/site');
const {
  HOTE_SUIVANT, VERSION_SUIVANTE, copierBundle, paquetAvec, arreterProgramme, jsonDe,
} = require('../host/tests/mise-a-jour');
const { version } = require('../scripts/version');

const PROGRAMME_SUIVANT = fs.readFileSync(HOTE_SUIVANT);

// The page reads the manifest itself, from another origin.
function manifeste(corps) {
  return (req, res) => {
    res.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
    res.end(JSON.stringify(corps));
  };
}

// A copy of the built bundle and the site offering the next version; the
// page checks for it at once.
async function preparer(maison, lancer) {
  const applications = path.join(maison.racine, 'Applications');
  const tmp = path.join(maison.racine, 'tmp');
  fs.mkdirSync(applications);
  fs.mkdirSync(tmp);
  const programme = copierBundle(applications);
  const site = await ouvrirSite();
  const env = { GRIVO_MAJ_URL: site.origine + '/version.json', TMPDIR: tmp, GRIVO_MAJ_INTERVALLE_MS: '2000' };
  const hote = lancer(env, [], programme);
  const url = await urlDans(maison, hote);
  const page = (await demander(url)).corps.toString();
  const cle = JSON.parse(/const GRIVO_CONFIG = (\{.*?\});/.exec(page)[1]).systeme;
  return { programme, site, env, hote, url, cle, original: fs.readFileSync(programme) };
}

function offrir(p, paquet, extra = {}) {
  p.site.routes.set('/version.json', manifeste({ version: VERSION_SUIVANTE, paquets: { [p.cle]: 'TableurGrivo.zip' }, ...extra }));
  p.site.routes.set('/TableurGrivo.zip', paquet);
}

async function ouvrirFenetre(navigateur, url, locale) {
  const contexte = await navigateur.newContext({ locale, viewport: { width: 1200, height: 800 } });
  const page = await contexte.newPage();
  const dialogues = [];
  page.on('dialog', (d) => { dialogues.push(d.type()); d.dismiss(); });
  await page.goto(url);
  return { page, dialogues };
}

const texte = (page, sel) => page.$eval(sel, (el) => el.textContent).catch(() => null);
const configVersion = (page) => page.evaluate(() => grivo.GRIVO_CONFIG && grivo.GRIVO_CONFIG.version).catch(() => null);

// The offer, opened from the button the scheduled check has marked.
async function accepterOffre(page, bouton) {
  await jusqua(async () => (await texte(page, '#b-update')) === bouton, 10000, 'the button was not marked');
  await page.click('#b-update');
  await page.waitForSelector('#modal:not([hidden]) [data-act="install-update"]', { timeout: 5000 });
}

test('offered, installed with its progress, the page reloads into the new version with its unsaved state', async (t) => {
  await sousVerrou(async ({ maison, lancer }) => {
    const p = await preparer(maison, lancer);
    const navigateur = await lancerNavigateur();
    try {
      const paquet = paquetAvec(PROGRAMME_SUIVANT);
      offrir(p, octets(paquet, { morceau: 32 * 1024, pauseMs: 60 }),
        { notes: 'Notes générales', notes_de: 'Neu: Diagramme' });
      const { page, dialogues } = await ouvrirFenetre(navigateur, p.url, 'de-DE');
      // An unsaved change: installing must neither lose it nor call it saved.
      await page.keyboard.type('4242');
      await page.keyboard.press('Enter');
      assert.strictEqual(await page.evaluate(() => grivo.dirty), true);

      await accepterOffre(page, `Update verfügbar (${VERSION_SUIVANTE})`);
      assert.strictEqual(await texte(page, '#modal-title'), 'Neue Version verfügbar');
      assert.strictEqual(await texte(page, '#modal-body .notes'), 'Neu: Diagramme');
      assert.match(await texte(page, '#modal-body p'), new RegExp(`^Version ${VERSION_SUIVANTE.replace(/\./g, '\\.')} ist verfügbar\\. Du hast Version ${version().replace(/\./g, '\\.')}\\.$`));

      let demande = null;
      let nouvellePage = null;
      page.on('request', (r) => { if (r.url().includes('/grivo/maj/installer')) demande = { url: r.url(), quand: Date.now() }; });
      page.on('response', (r) => { if (demande && !nouvellePage && r.url() === p.url && r.status() === 200) nouvellePage = Date.now(); });
      await page.click('#modal-body [data-act="install-update"]');

      // What the dialog shows until the page goes away.
      const messages = [];
      const barres = [];
      await jusqua(async () => {
        const vu = await page.evaluate(() => {
          const msg = document.getElementById('maj-msg');
          const bar = document.getElementById('maj-bar');
          return { version: grivo.GRIVO_CONFIG.version, msg: msg && msg.textContent, bar: bar && bar.getAttribute('value') };
        }).catch(() => null);
        if (!vu || vu.version === VERSION_SUIVANTE) return true;
        if (vu.msg && messages[messages.length - 1] !== vu.msg) messages.push(vu.msg);
        if (barres[barres.length - 1] !== vu.bar) barres.push(vu.bar);
        return false;
      }, 30000, 'the page never left');
      await jusqua(async () => (await configVersion(page)) === VERSION_SUIVANTE, 30000, 'the new version’s page never came');
      t.diagnostic(`install request to the new version's page: ${nouvellePage - demande.quand} ms, package of ${paquet.length} bytes`);

      assert.match(demande.url, /\/grivo\/maj\/installer\?langue=de$/);
      assert.strictEqual(messages[0], `Version ${VERSION_SUIVANTE} wird heruntergeladen…`);
      assert.ok(messages.includes('Neustart in der neuen Version…'), 'the restart was told: ' + messages);
      assert.ok(!messages.some((m) => /installiert\./.test(m)), 'nothing said installed before the new page');
      const pourcents = barres.filter((b) => b !== null).map(Number);
      assert.ok(pourcents.some((b) => b > 0 && b < 100), 'progress between 0 and 100: ' + barres);
      assert.deepStrictEqual(pourcents, [...pourcents].sort((a, b) => a - b), 'progress only grows');

      // The new page: same workbook, still unsaved, and no leave question on the way.
      await page.waitForFunction(() => window.grivo && grivo.wb, null, { timeout: 10000 });
      assert.strictEqual(await page.evaluate(() => grivo.wb.sheets[grivo.wb.active].cells['0,0'].v), '4242');
      assert.strictEqual(await page.evaluate(() => grivo.dirty), true);
      assert.deepStrictEqual(dialogues, []);
      assert.strictEqual(jsonDe(await demander(p.url, { chemin: '/grivo/ping' })).version, VERSION_SUIVANTE);
    } finally {
      await navigateur.close();
      await arreterProgramme(p.programme);
      await p.site.fermer();
    }
  });
});

test('a failure is told in the page’s language; a host vanishing before its restart is no installation', async () => {
  await sousVerrou(async ({ maison, lancer }) => {
    const p = await preparer(maison, lancer);
    const navigateur = await lancerNavigateur();
    try {
      offrir(p, octets(Buffer.from('<html>pas un zip</html>')));
      const { page, dialogues } = await ouvrirFenetre(navigateur, p.url, 'es-ES');
      await accepterOffre(page, `Actualización disponible (${VERSION_SUIVANTE})`);
      await page.click('#modal-body [data-act="install-update"]');
      await jusqua(async () => /fallado/.test(await texte(page, '#maj-msg')), 15000, 'no failure shown');
      assert.match(await texte(page, '#maj-msg'), /^La actualización ha fallado: no se puede leer el paquete: .+\.$/);
      assert.strictEqual(await page.$eval('#maj-bar', (b) => b.getAttribute('value')), '0');
      assert.strictEqual(await page.evaluate(() => grivo.updating), false);
      await page.click('#modal-body .btn-row [data-act="modal-close"]');
      assert.strictEqual(await page.$eval('#modal', (m) => m.hidden), true);

      // A slow download, and the host killed in the middle of it.
      const paquet = paquetAvec(PROGRAMME_SUIVANT);
      offrir(p, octets(paquet, { morceau: 65536, pauseMs: 200 }));
      await page.click('#b-update');
      await page.click('#modal-body [data-act="install-update"]');
      await jusqua(async () => Number(await page.$eval('#maj-bar', (b) => b.getAttribute('value') || 0)) > 0, 15000, 'no progress');
      p.hote.proc.kill('SIGKILL');
      await p.hote.sortie;
      await jusqua(async () => /pas abouti|no se completó/.test(await texte(page, '#maj-msg')), 10000, 'the vanishing was not told');
      assert.strictEqual(await texte(page, '#maj-msg'),
        'La actualización no se completó: Tableur Grivo se detuvo antes de reiniciarse. Esta ventana se recargará en cuanto vuelva a responder.');
      assert.ok(await page.$('#modal-body .btn-row [data-act="modal-close"]'), 'a close button');
      assert.ok(fs.readFileSync(p.programme).equals(p.original), 'the old program is still in place');

      // The window keeps asking for the host; when one answers again it reloads onto it.
      await attendre(2500);
      const jetonAvant = await page.evaluate(() => grivo.GRIVO_CONFIG.jeton);
      const relance = lancer(p.env, [], p.programme);
      await urlDans(maison, relance, 2);
      await jusqua(async () => {
        const j = await page.evaluate(() => window.grivo && grivo.GRIVO_CONFIG.jeton).catch(() => null);
        return j && j !== jetonAvant;
      }, 15000, 'the window did not come back to the host');
      assert.strictEqual(await configVersion(page), version());
      assert.deepStrictEqual(dialogues, []);
    } finally {
      await navigateur.close();
      await arreterProgramme(p.programme);
      await p.site.fermer();
    }
  });
});
