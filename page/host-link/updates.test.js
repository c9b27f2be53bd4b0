// Updates as the page sees them: version texts compared as the host does,
// the manifest read with its notes, the update button and its scheduled
// check (on a clock that runs only when the test says so), the offer's
// body, and what the installation dialog shows for each state of the host.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';
import { intervalleDe, ordinateurDeBureau } from './host-link.js';
import { corpsOffre } from './update-offer.js';
import { INTERROMPUE, issue, vueEtat } from './update-install.js';
import { newerThan, verNum } from './versions.js';

test('version texts: the first three runs of digits, compared in order', () => {
  const nombres = [
    ['1.7.0', [1, 7, 0]],
    ['v1.8', [1, 8]],
    ['1.7.0-beta2', [1, 7, 0]],
    ['2026.12.17.4', [2026, 12, 17]],
    ['', []],
    [undefined, []],
    [null, []],
    ['sans chiffre', []],
    [10, [10]],
  ];
  for (const [v, attendu] of nombres) assert.deepStrictEqual(verNum(v), attendu, String(v));
  const comparaisons = [
    ['1.10.0', '1.9.9', true],
    ['1.9.9', '1.10.0', false],
    ['2', '1.7.0', true],
    ['1.7', '1.7.0', false],
    ['1.7.0', '1.7', false],
    ['1.7.0-beta2', '1.7.0', false],
    ['v1.8', '1.7.0', true],
    ['', '0.0.0', false],
    ['0.0.1', '', true],
    ['1.7.1', '1.7.0', true],
    ['1.7.0.9', '1.7.0', false],
    [undefined, '1.7.0', false],
  ];
  for (const [a, b, attendu] of comparaisons) assert.strictEqual(newerThan(a, b), attendu, `${a} newer than ${b}`);
});

test('the check period: a positive number of milliseconds, five minutes otherwise', () => {
  const cas = [
    [{ intervalleMaj: '60000' }, 60000],
    [{}, 300000],
    [{ intervalleMaj: '0' }, 300000],
    [{ intervalleMaj: 'vite' }, 300000],
    [{ intervalleMaj: '' }, 300000],
    [{ intervalleMaj: '-5' }, 300000],
    [null, 300000],
  ];
  for (const [config, attendu] of cas) assert.strictEqual(intervalleDe(config), attendu, JSON.stringify(config));
});

test('the download link is for desktop computers only', () => {
  const cas = [
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 0, true],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 0, true],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7)', 5, false],
    ['Mozilla/5.0 (Linux; Android 14; Pixel 8)', 5, false],
    ['Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X)', 5, false],
    ['Mozilla/5.0 (X11; Linux x86_64)', 0, true],
    ['Mozilla/5.0 (X11; Linux x86_64)', 10, true],
  ];
  for (const [agent, points, attendu] of cas) assert.strictEqual(ordinateurDeBureau(agent, points), attendu, agent);
});

test('the installation dialog follows the host’s state', () => {
  const pendant = [
    [{ etape: 'telechargement', recu: 0, total: 0 }, {}],
    [{ etape: 'telechargement', recu: 500, total: -1 }, {}],
    [{ etape: 'telechargement', recu: 1, total: 3 }, { barre: 33 }],
    [{ etape: 'telechargement', recu: 2, total: 3 }, { barre: 67 }],
    [{ etape: 'telechargement', recu: 3, total: 3 }, { barre: 100 }],
    [{ etape: 'installation', recu: 3, total: 3 }, { message: 'Installation…', barre: null }],
  ];
  for (const [etat, vue] of pendant) assert.deepStrictEqual(vueEtat(etat), vue, JSON.stringify(etat));
  const fins = [
    [{ etape: 'erreur', erreur: 'paquet illisible : zip' }, { message: 'La mise à jour a échoué : paquet illisible : zip.', barre: 0 }],
    [{ etape: 'erreur', erreur: 'Tableur Grivo ne répond plus.' }, { message: 'La mise à jour a échoué : Tableur Grivo ne répond plus.', barre: 0 }],
    [{ etape: 'redemarrage' }, { message: 'Redémarrage dans la nouvelle version…', barre: null }],
    // Only the host's own restart stage means installed: vanishing before it does not.
    [{ etape: INTERROMPUE }, {
      message: 'La mise à jour n’a pas abouti : Tableur Grivo s’est arrêté avant de redémarrer. Cette fenêtre se rechargera dès qu’il répondra de nouveau.',
      barre: 0,
    }],
  ];
  for (const [etat, vue] of fins) assert.deepStrictEqual(issue(etat), vue, JSON.stringify(etat));
});

test('the offer: escaped version texts, notes trimmed and cut, what installing does', () => {
  const long = 'é'.repeat(1600);
  const cas = [
    ['with notes, this host', { tag: '1.8.0', notes: '  Nouveautés\n- graphiques  ' }, true,
      ['<b>1.8.0</b>', 'Tu as la version 1.7.0.', '<div class="notes" translate="no">Nouveautés\n- graphiques</div>',
        'Tableur Grivo redémarre tout seul dans sa nouvelle version.']],
    ['blank notes, the Windows host', { tag: '1.8.0', notes: '   ' }, false,
      ['Si Edge demande d’ouvrir Tableur Grivo, accepte.']],
    ['hostile texts', { tag: '<img src=x onerror=alert(1)>', notes: '<script>x</script>' }, true,
      ['<b>&lt;img src=x onerror=alert(1)&gt;</b>', '&lt;script&gt;x&lt;/script&gt;']],
    ['long notes', { tag: '2', notes: long }, true, ['>' + 'é'.repeat(1500) + '</div>']],
  ];
  for (const [nom, l, local, morceaux] of cas) {
    const corps = corpsOffre(l, '1.7.0', local);
    for (const m of morceaux) assert.ok(corps.includes(m), `${nom}: ${m}`);
    assert.ok(corps.includes('data-act="install-update">Installer maintenant<'), nom);
    assert.ok(corps.includes('data-act="modal-close">Plus tard<'), nom);
  }
  assert.ok(!corpsOffre({ tag: '1.8.0', notes: '   ' }, '1.7.0', true).includes('class="notes"'), 'no notes block');
  assert.ok(!corpsOffre({ tag: '<x>', notes: '' }, '1.7.0', true).includes('<x>'));
});

// A clock that runs only when the test says so, keeping each delay asked for.
function horloge() {
  let maintenant = 0;
  let suivant = 1;
  const attente = new Map();
  const delais = [];
  return {
    delais,
    setTimeout: (f, ms) => {
      delais.push(ms);
      attente.set(suivant, { f, quand: maintenant + ms });
      return suivant++;
    },
    clearTimeout: (id) => { attente.delete(id); },
    avancer(ms) {
      maintenant += ms;
      for (const [id, { f, quand }] of [...attente].sort((a, b) => a[1].quand - b[1].quand)) {
        if (quand <= maintenant && attente.delete(id)) f();
      }
    },
    get enAttente() { return attente.size; },
    get maintenant() { return maintenant; },
  };
}

const reponse = (corps, statut = 200) => ({
  ok: statut >= 200 && statut < 300,
  status: statut,
  json: async () => (typeof corps === 'string' ? JSON.parse(corps) : corps),
});

const CONFIG = { jeton: 'a'.repeat(32), local: true, updateUrl: 'https://maj.example/version.json', version: '1.7.0' };

// A page served by a host, with its own clock, document and update site.
function page({ config = CONFIG, langue = 'fr', site = () => reponse({ version: '1.7.0' }), globals = () => ({}) } = {}) {
  const h = horloge();
  const document = fakeDocument();
  const demandes = [];
  const fetch = (url, options = {}) => {
    demandes.push({ url, options });
    return new Promise((resolve, reject) => {
      options.signal?.addEventListener('abort', () => reject(new Error('aborted')));
      Promise.resolve(site(url)).then(resolve, reject);
    });
  };
  const p = loadPage({
    languages: [langue],
    config,
    globals: { document, fetch, AbortController, setTimeout: h.setTimeout, clearTimeout: h.clearTimeout, ...globals(h) },
  });
  document.getElementById('b-update').hidden = true;
  return { p, h, document, demandes, bouton: document.getElementById('b-update'), toasts: () => [...document.toasts] };
}

const laisser = async () => {
  for (let i = 0; i < 10; i++) await new Promise(setImmediate);
};

test('the manifest: its version, the notes in the interface language, nothing when it cannot be read', async (t) => {
  const manifeste = { version: '1.8.0', notes: 'Notes générales', notes_de: 'Deutsche Hinweise', notes_en: '' };
  const cas = [
    ['German notes in German', 'de', () => reponse(manifeste), { tag: '1.8.0', notes: 'Deutsche Hinweise' }],
    ['empty English notes give the general ones', 'en', () => reponse(manifeste), { tag: '1.8.0', notes: 'Notes générales' }],
    ['no notes, a number for version', 'fr', () => reponse({ version: 2 }), { tag: '2', notes: '' }],
    ['no version', 'fr', () => reponse({}), { tag: '', notes: '' }],
    ['a refusal', 'fr', () => reponse('introuvable', 404), null],
    ['not JSON', 'fr', () => reponse('<html>'), null],
    ['not an object', 'fr', () => reponse('null'), null],
    ['no network', 'fr', () => Promise.reject(new TypeError('Failed to fetch')), null],
  ];
  for (const [nom, langue, site, attendu] of cas) {
    await t.test(nom, async () => {
      const { p, h, demandes } = page({ langue, site });
      const l = await p.checkLatest();
      assert.deepStrictEqual(l && { ...l }, attendu);
      assert.strictEqual(demandes[0].url, CONFIG.updateUrl);
      assert.strictEqual(demandes[0].options.cache, 'no-cache');
      assert.strictEqual(h.enAttente, 0, 'the time limit is cleared');
    });
  }
  await t.test('a site that does not answer is given up after 8 s', async () => {
    const { p, h } = page({ site: () => new Promise(() => {}) });
    let fin = 'pending';
    p.checkLatest().then((l) => { fin = l; });
    h.avancer(7999);
    await laisser();
    assert.strictEqual(fin, 'pending');
    h.avancer(1);
    await laisser();
    assert.strictEqual(fin, null);
  });
  await t.test('without an address or a configuration nothing is asked', async () => {
    for (const config of [null, { ...CONFIG, updateUrl: '' }]) {
      const { p, demandes } = page({ config });
      assert.strictEqual(await p.checkLatest(), null);
      assert.strictEqual(demandes.length, 0);
    }
  });
});

test('the scheduled check: first within min(3 s, period/10), then every period plus up to min(30 s, period/10)', async () => {
  let version = '1.7.0';
  const { p, h, bouton, toasts, demandes } = page({
    config: { ...CONFIG, intervalleMaj: '60000' },
    site: () => reponse({ version }),
  });
  p.demarrerRecherches();
  assert.strictEqual(bouton.hidden, false, 'the button is shown');
  assert.ok(h.delais[0] >= 0 && h.delais[0] <= 3000, `first check after ${h.delais[0]} ms`);
  const attendus = [['1.7.0', false, 'Mise à jour'], ['1.8.0', true, 'Mise à jour disponible (1.8.0)'], ['1.7.0', false, 'Mise à jour']];
  for (const [v, marque, texte] of attendus) {
    version = v;
    const n = demandes.length;
    h.avancer(66000);
    await laisser();
    assert.strictEqual(demandes.length, n + 1, 'one check per period');
    const delai = h.delais[h.delais.length - 1];
    assert.ok(delai >= 60000 && delai <= 66000, `next check after ${delai} ms`);
    assert.strictEqual(bouton.classList.contains('has-update'), marque, v);
    assert.strictEqual(bouton.textContent, texte);
  }
  assert.strictEqual(bouton.title, 'Rechercher une nouvelle version de Tableur Grivo');
  assert.deepStrictEqual(toasts(), [], 'the automatic check says nothing');
});

test('the scheduled check gives way to an installation and to a manual check', async () => {
  const { p, h, bouton, demandes } = page({ site: () => reponse({ version: '1.8.0' }) });
  p.demarrerRecherches();
  p.setUpdating(true);
  h.avancer(3000);
  await laisser();
  assert.strictEqual(demandes.length, 0, 'nothing asked while installing');
  p.setUpdating(false);
  bouton.disabled = true;
  h.avancer(330000);
  await laisser();
  assert.strictEqual(demandes.length, 0, 'nothing asked during a manual check');
  bouton.disabled = false;
  // An installation that starts while the manifest is read: the result is dropped.
  let repondre;
  const { p: p2, h: h2, bouton: b2 } = page({ site: () => new Promise((r) => { repondre = r; }) });
  p2.demarrerRecherches();
  h2.avancer(3000);
  await laisser();
  p2.setUpdating(true);
  repondre(reponse({ version: '1.8.0' }));
  await laisser();
  assert.strictEqual(p2.latest, null);
  assert.ok(!b2.classList.contains('has-update'));
});

test('the manual check: searching, then the latest version said, or the site unreachable, or no update in site mode', async (t) => {
  const cas = [
    ['up to date', 'fr', CONFIG, () => reponse({ version: '1.7.0' }), 'Tu as la dernière version (1.7.0).'],
    ['an older version offered', 'en', CONFIG, () => reponse({ version: '1.6.9' }), 'You have the latest version (1.7.0).'],
    ['unreachable, even with another address', 'de', { ...CONFIG, updateUrl: 'http://127.0.0.1:9/version.json' },
      () => Promise.reject(new TypeError('Failed to fetch')), 'maj.tableur-grivo.ca ist nicht erreichbar. Prüfe deine Internetverbindung.'],
    ['site mode', 'pt', null, () => reponse({ version: '9' }),
      'As atualizações são feitas no aplicativo Tableur Grivo (Windows, Mac ou Linux).'],
  ];
  for (const [nom, langue, config, site, message] of cas) {
    await t.test(nom, async () => {
      let repondre;
      const { p, bouton, toasts } = page({ langue, config, site: (u) => new Promise((r) => { repondre = () => r(site(u)); }) });
      bouton.hidden = false;
      const fin = p.updateClick();
      if (config) {
        assert.strictEqual(bouton.disabled, true);
        assert.strictEqual(bouton.textContent, p.t('Recherche…'));
        repondre();
      }
      await fin;
      assert.ok(!bouton.disabled);
      assert.deepStrictEqual(toasts(), [message]);
      assert.ok(!bouton.classList.contains('has-update'));
    });
  }
});

// A host scripted by the test: the install route's reply, then the state
// route's replies in turn (a function stands for a failed call), and the
// versions the ping gives in turn (the last one repeats).
function hoteScripte({ installer, etats, pings }) {
  const suite = [...etats];
  const versions = [...pings];
  return (url) => {
    if (url.startsWith('/grivo/maj/installer')) return installer;
    if (url === '/grivo/maj/etat') {
      const e = suite.length > 1 ? suite.shift() : suite[0];
      return typeof e === 'function' ? e() : reponse(e);
    }
    if (url === '/grivo/ping') {
      const v = versions.length > 1 ? versions.shift() : versions[0];
      return v === null ? Promise.reject(new TypeError('Failed to fetch')) : reponse({ app: 'x', version: v });
    }
    throw new Error('unexpected ' + url);
  };
}

const disparu = () => Promise.reject(new TypeError('Failed to fetch'));
const refus = reponse('refusé', 403);

// Lets the installation run for `ms` of the test clock, noting each new
// message and bar value of its dialog.
async function derouler(d, ms, vus) {
  const msg = d.document.getElementById('maj-msg');
  const bar = d.document.getElementById('maj-bar');
  for (let fait = 0; fait <= ms; fait += 100) {
    await laisser();
    const vu = msg.textContent + ' | ' + (bar.getAttribute('value') ?? bar.value);
    if (vus[vus.length - 1] !== vu) vus.push(vu);
    d.h.avancer(100);
  }
}

test('installing through this host: progress, and the reload only after the host said it restarts', async (t) => {
  const telechargement = (recu, total) => ({ etape: 'telechargement', version: '1.8.0', recu, total });
  // The first message is in the dialog's markup, which the stand-in document does not parse.
  const MSG_DL = '';
  const MSG_PAS_ABOUTI = 'La mise à jour n’a pas abouti : Tableur Grivo s’est arrêté avant de redémarrer. Cette fenêtre se rechargera dès qu’il répondra de nouveau.';
  const cas = [
    ['downloaded, installed, restarted: reload on the new version',
      { installer: reponse(telechargement(0, 0)), etats: [telechargement(50, 100), { etape: 'installation' }, { etape: 'redemarrage' }, disparu], pings: [null, '1.7.0', '1.8.0'] },
      5000, 1, true,
      [MSG_DL + ' | ', MSG_DL + ' | 50', 'Installation… | 50', 'Redémarrage dans la nouvelle version… | 50']],
    ['the host vanishes during the download: not installed, reload when a host answers again',
      { installer: reponse(telechargement(0, -1)), etats: [telechargement(10, -1), disparu], pings: [null, null, '1.7.0'] },
      10000, 1, false,
      [MSG_DL + ' | ', MSG_PAS_ABOUTI + ' | 0']],
    ['a host that answers with another token is no restart either',
      { installer: reponse(telechargement(0, 0)), etats: [{ etape: 'installation' }, () => refus], pings: [null] },
      5000, 0, false,
      [MSG_DL + ' | ', 'Installation… | ', MSG_PAS_ABOUTI + ' | 0']],
    ['the host refuses the install request',
      { installer: refus, etats: [], pings: ['1.8.0'] },
      3000, 0, false,
      ['La mise à jour a échoué : Tableur Grivo ne répond plus. Ferme cette fenêtre et relance Tableur Grivo. | 0']],
    ['the host fails the attempt',
      { installer: reponse(telechargement(0, 0)), etats: [{ etape: 'erreur', version: '1.8.0', erreur: 'paquet illisible : zip' }], pings: ['1.8.0'] },
      3000, 0, false,
      [MSG_DL + ' | ', 'La mise à jour a échoué : paquet illisible : zip. | 0']],
    ['restarting, but the new version never answers: the closing advice after 60 s',
      { installer: reponse({ etape: 'redemarrage' }), etats: [], pings: ['1.7.0'] },
      61000, 0, true,
      ['Redémarrage dans la nouvelle version… | ', 'La nouvelle version est installée. Ferme cette fenêtre et relance Tableur Grivo. | 100']],
  ];
  for (const [nom, script, duree, rechargements, enCours, attendus] of cas) {
    await t.test(nom, async () => {
      let recharges = 0;
      const d = page({
        site: hoteScripte(script),
        globals: (h) => ({
          location: { reload: () => { recharges++; } },
          Date: class extends Date { static now() { return 1e12 + h.maintenant; } },
        }),
      });
      d.document.getElementById('modal').querySelector = () => ({ focus() {} });
      d.document.getElementById('modal-body').querySelector = () => null;
      d.p.setLatest({ tag: '1.8.0', notes: '' });
      d.p.setUpdating(true);
      d.p.installLocal();
      const vus = [];
      await derouler(d, duree, vus);
      assert.deepStrictEqual(vus, attendus);
      assert.strictEqual(recharges, rechargements, 'reloads');
      assert.strictEqual(d.p.updating, enCours, 'installation still under way for the page');
      assert.match(d.document.getElementById('modal-body').innerHTML, /^<p id="maj-msg">Téléchargement de la version 1\.8\.0…<\/p><progress id="maj-bar" max="100"/);
      const installer = d.demandes.find((r) => r.url.startsWith('/grivo/maj/installer'));
      assert.strictEqual(installer.url, '/grivo/maj/installer?langue=fr');
      assert.strictEqual(installer.options.method, 'POST');
      assert.strictEqual(installer.options.headers['X-Grivo-Jeton'], CONFIG.jeton);
      const fermer = d.document.getElementById('modal-body').children.length > 0;
      assert.strictEqual(fermer, !enCours, 'a close button once nothing runs');
    });
  }
});
