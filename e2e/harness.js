// Shared harness of the browser tests: starts the real host binary in a
// throw-away home folder, and headless Chromium to load its page.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { chromium } = require('playwright-core');

const RACINE = path.join(__dirname, '..');
const HOTE = path.join(RACINE, 'build/TableurGrivo.app/Contents/MacOS/TableurGrivo');
const CHROMIUM = process.env.GRIVO_CHROMIUM || '/usr/bin/chromium';
const ARGS_CHROMIUM = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const ARTEFACTS = path.join(__dirname, 'artefacts');

const attendre = (ms) => new Promise((r) => setTimeout(r, ms));

// Every wait has a limit, so a condition that never comes true fails its
// test instead of stalling the whole run.
async function jusqua(condition, limiteMs = 15000, message) {
  const fin = Date.now() + limiteMs;
  for (;;) {
    const v = await condition();
    if (v) return v;
    if (Date.now() > fin) throw new Error(message || 'condition not met in time');
    await attendre(50);
  }
}

// Every host takes the fixed loopback port, and a second host would only ask
// the first for a window: one test host at a time on this machine. The lock is
// a folder holding the owner's pid, so a crashed owner's lock is taken over.
const VERROU = path.join(os.tmpdir(), 'grivo-port.lock');

function vivant(pid) {
  try { process.kill(pid, 0); return true; } catch (e) { return e.code === 'EPERM'; }
}

async function prendreVerrou() {
  await jusqua(() => {
    try {
      fs.mkdirSync(VERROU);
      fs.writeFileSync(path.join(VERROU, 'pid'), String(process.pid));
      return true;
    } catch {
      let pid = 0;
      try { pid = Number(fs.readFileSync(path.join(VERROU, 'pid'), 'utf8')); } catch { /* being written */ }
      if (pid && !vivant(pid)) fs.rmSync(VERROU, { recursive: true, force: true });
      return false;
    }
  }, 600000, 'the test host lock stayed taken');
}

function rendreVerrou() {
  fs.rmSync(VERROU, { recursive: true, force: true });
}

// Starts the host without a window; the page address is read back from the
// log line that says no window was opened.
async function demarrerHote(env = {}) {
  await prendreVerrou();
  try {
    return await lancerHote(env);
  } catch (e) {
    rendreVerrou();
    throw e;
  }
}

async function lancerHote(env) {
  const maison = fs.mkdtempSync(path.join(os.tmpdir(), 'grivo-e2e-'));
  const config = path.join(maison, 'config');
  const journalF = path.join(config, 'TableurGrivo', 'journal.txt');
  const proc = spawn(HOTE, [], {
    env: { ...process.env, HOME: maison, XDG_CONFIG_HOME: config, GRIVO_SANS_FENETRE: '1', ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let fini = null;
  const sortie = new Promise((r) => proc.on('exit', (code) => { fini = code; r(code); }));
  const journal = () => (fs.existsSync(journalF) ? fs.readFileSync(journalF, 'utf8') : '');
  const url = await jusqua(() => {
    if (fini !== null) throw new Error('host exited with ' + fini + '\n' + journal());
    const m = /fenêtre non ouverte : (\S+)/.exec(journal());
    return m && m[1];
  }, 10000, 'host did not start');
  return {
    url, proc, maison, journal, sortie,
    estFini: () => fini !== null,
    async arreter() {
      if (fini === null) proc.kill('SIGTERM');
      await sortie;
      fs.rmSync(maison, { recursive: true, force: true });
      rendreVerrou();
    },
  };
}

async function lancerNavigateur() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS_CHROMIUM });
}

// One host and one browser page on it; `fermer` ends both.
async function ouvrirPage(env = {}) {
  const hote = await demarrerHote(env);
  const navigateur = await lancerNavigateur();
  const page = await navigateur.newPage({ viewport: { width: 1400, height: 900 } });
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(e));
  // File choosers are caught from the start: turning the catching on only when
  // a test awaits a chooser races with the key or click that opens it.
  page.on('filechooser', () => {});
  await page.goto(hote.url);
  return {
    hote, navigateur, page, erreurs,
    async fermer() {
      await navigateur.close();
      await hote.arreter();
    },
  };
}

async function capture(page, nom) {
  fs.mkdirSync(ARTEFACTS, { recursive: true });
  await page.screenshot({ path: path.join(ARTEFACTS, nom + '.png') });
}

module.exports = { demarrerHote, prendreVerrou, rendreVerrou, VERROU, lancerNavigateur, ouvrirPage, capture, jusqua, attendre, HOTE, ARGS_CHROMIUM, CHROMIUM };
