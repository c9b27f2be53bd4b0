'use strict';
// The built page in the settings other than this host, served here: as the
// web site serves it (no configuration), as the Windows host serves it (a
// configuration without "local", installing through its address scheme),
// and framed by another page.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { lancerNavigateur, jusqua } = require('./harness');

const DOCUMENT = fs.readFileSync(path.join(__dirname, '..', 'build', 'page', 'index.html'), 'utf8');
const MARQUEUR = '/*GRIVO_CONFIG*/null';

const avecConfig = (config) => DOCUMENT.replace(MARQUEUR, () => JSON.stringify(config));

async function ouvrirServeur() {
  const routes = new Map();
  const serveur = http.createServer((req, res) => {
    const corps = routes.get(req.url.split('?')[0]);
    if (corps === undefined) return res.writeHead(404).end();
    const type = req.url.endsWith('.json') ? 'application/json' : 'text/html; charset=utf-8';
    res.writeHead(200, { 'Content-Type': type }).end(typeof corps === 'function' ? corps() : corps);
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  return { routes, origine: `http://127.0.0.1:${serveur.address().port}`, fermer: () => serveur.close() };
}

const visibles = (cible) => cible.$$eval('[data-standalone]', (els) => els.filter((el) => !el.hidden).length);

test('the page in site mode, under the Windows host, and in a frame', async (t) => {
  const serveur = await ouvrirServeur();
  const navigateur = await lancerNavigateur();
  t.after(async () => { await navigateur.close(); serveur.fermer(); });
  const config = { intervalleMaj: '2000', jeton: 'b'.repeat(32), updateUrl: serveur.origine + '/version.json', version: '1.7.0' };
  serveur.routes.set('/', DOCUMENT);
  serveur.routes.set('/windows', avecConfig(config));
  serveur.routes.set('/local', avecConfig({ ...config, local: true }));
  serveur.routes.set('/version.json', JSON.stringify({ version: '1.8.0', notes: 'Nouveautés' }));
  serveur.routes.set('/cadre', '<iframe id="app" src="/local" style="width:1200px;height:800px"></iframe>');

  async function ouvrir(chemin) {
    const page = await navigateur.newPage({ viewport: { width: 1300, height: 850 }, locale: 'fr-CA' });
    const vie = [];
    page.on('request', (r) => { if (r.url().includes('/grivo/vie')) vie.push(r.url()); });
    await page.goto(serveur.origine + chemin);
    return { page, vie };
  }

  await t.test('site mode: the download link for this system, no update button, no heartbeat', async () => {
    const { page, vie } = await ouvrir('/');
    await page.waitForSelector('#grid td');
    assert.strictEqual(await page.$eval('#dl-app', (a) => a.hidden), false);
    assert.strictEqual(await page.$eval('#dl-app', (a) => a.textContent), 'Version Linux');
    assert.strictEqual(await page.$eval('#b-update', (b) => b.hidden), true);
    assert.ok(await visibles(page) > 0, 'the top-level controls are revealed');
    assert.deepStrictEqual(vie, []);
    await page.evaluate(() => grivo.doAct('update'));
    assert.strictEqual(await page.$eval('#toast', (el) => el.textContent),
      'Les mises à jour se font dans l’application Tableur Grivo (Windows, Mac ou Linux).');
    await page.close();
  });

  await t.test('the Windows host: the offer, then installing hands over to its address scheme', async () => {
    const { page, vie } = await ouvrir('/windows');
    await jusqua(() => page.$eval('#b-update', (b) => b.textContent === 'Mise à jour disponible (1.8.0)'), 5000, 'not marked');
    assert.strictEqual(await page.$eval('#b-update', (b) => b.title), 'Nouvelle version disponible : 1.8.0');
    assert.strictEqual(await page.$eval('#dl-app', (a) => a.hidden), true);
    assert.deepStrictEqual(vie, [], 'no heartbeat without this host');
    await page.click('#b-update');
    await page.waitForSelector('#modal:not([hidden]) [data-act="install-update"]', { timeout: 3000 });
    assert.match(await page.$eval('#modal-body', (b) => b.textContent), /Si Edge demande d’ouvrir Tableur Grivo, accepte\./);
    await page.click('#modal-body [data-act="install-update"]');
    const cadre = await page.$eval('body > iframe', (f) => [f.getAttribute('src'), f.hidden]);
    assert.deepStrictEqual(cadre, ['tableurgrivo:update-install?langue=fr', true]);
    assert.strictEqual(await page.$eval('#modal-title', (h) => h.textContent), 'Installation de la mise à jour');
    assert.match(await page.$eval('#modal-body', (b) => b.textContent), /fenêtre « Mises à jour »/);
    assert.strictEqual(await page.evaluate(() => grivo.updating), true);
    await jusqua(async () => !(await page.$('body > iframe')), 7000, 'the frame stayed');
    await page.close();
  });

  await t.test('framed: no update button and no top-level control, even with a configuration', async () => {
    const { page } = await ouvrir('/cadre');
    const cadre = await (await page.waitForSelector('#app')).contentFrame();
    await cadre.waitForSelector('#grid td');
    assert.strictEqual(await cadre.evaluate(() => grivo.LOCAL), true);
    assert.strictEqual(await cadre.$eval('#b-update', (b) => b.hidden), true);
    assert.strictEqual(await cadre.$eval('#dl-app', (a) => a.hidden), true);
    assert.strictEqual(await visibles(cadre), 0);
    await page.close();
  });
});
