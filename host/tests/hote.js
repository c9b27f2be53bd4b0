// Support of the black-box tests: the real host binary in a throw-away home
// folder, and plain HTTP on loopback to talk to it.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const net = require('net');
const { spawn } = require('child_process');
const { prendreVerrou, rendreVerrou, jusqua, attendre } = require('../../e2e/harness.js');

const HOTE = process.env.GRIVO_HOTE ||
  path.join(__dirname, '../../build/TableurGrivo.app/Contents/MacOS/TableurGrivo');
const PORT = 47815;
const LIGNE_URL = /fenêtre non ouverte : (\S+)/;

function nouvelleMaison() {
  const racine = fs.mkdtempSync(path.join(os.tmpdir(), 'grivo-hote-'));
  const config = path.join(racine, 'config');
  return { racine, config, journal: path.join(config, 'TableurGrivo', 'journal.txt') };
}

function lireJournal(maison) {
  return fs.existsSync(maison.journal) ? fs.readFileSync(maison.journal, 'utf8') : '';
}

// Starts one host process (by default the build's program); `sortie` resolves
// with its exit code and the moment.
function lancer(maison, env = {}, args = [], programme = HOTE) {
  const proc = spawn(programme, args, {
    env: { ...process.env, HOME: maison.racine, XDG_CONFIG_HOME: maison.config, GRIVO_SANS_FENETRE: '1', ...env },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const sortie = new Promise((r) => proc.on('exit', (code) => r({ code, quand: Date.now() })));
  return { proc, sortie, fini: () => proc.exitCode !== null || proc.signalCode !== null };
}

async function arreter(hote) {
  if (!hote.fini()) hote.proc.kill('SIGTERM');
  await hote.sortie;
}

// The page address of a host without a window, read back from its log.
function urlDans(maison, hote, numero = 1) {
  return jusqua(() => {
    if (hote && hote.fini()) throw new Error('host exited\n' + lireJournal(maison));
    const lignes = lireJournal(maison).split('\n').map((l) => LIGNE_URL.exec(l)).filter(Boolean);
    return lignes.length >= numero && lignes[numero - 1][1];
  }, 10000, 'no window line in the log');
}

// Runs `corps` with the machine-wide lock held: hosts share the fixed port.
async function sousVerrou(corps) {
  await prendreVerrou();
  const maison = nouvelleMaison();
  const lances = [];
  try {
    const lancerIci = (env, args, programme) => {
      const h = lancer(maison, env, args, programme);
      lances.push(h);
      return h;
    };
    await corps({ maison, lancer: lancerIci });
  } finally {
    for (const h of lances) await arreter(h);
    fs.rmSync(maison.racine, { recursive: true, force: true });
    rendreVerrou();
  }
}

// One request; `host` null sends no Host header at all.
function demander(url, { methode = 'GET', chemin = '/', entetes = {}, host } = {}) {
  const u = new URL(url);
  const options = { host: u.hostname, port: u.port, path: chemin, method: methode, agent: false, headers: { ...entetes } };
  if (host === null) options.setHost = false;
  else if (host !== undefined) options.headers.Host = host;
  return new Promise((resolve, reject) => {
    const req = http.request(options, (res) => {
      const morceaux = [];
      res.on('data', (m) => morceaux.push(m));
      res.on('end', () => resolve({ statut: res.statusCode, entetes: res.headers, corps: Buffer.concat(morceaux) }));
    });
    req.on('error', reject);
    req.end();
  });
}

// Sends raw bytes and gives back everything received until the server closes.
function brut(url, octets, limiteMs = 5000) {
  const u = new URL(url);
  return new Promise((resolve, reject) => {
    const recu = [];
    const s = net.connect(Number(u.port), u.hostname, () => s.write(octets));
    const minuterie = setTimeout(() => { s.destroy(); reject(new Error('connection stayed open')); }, limiteMs);
    s.on('data', (m) => recu.push(m));
    s.on('error', () => {});
    s.on('close', () => { clearTimeout(minuterie); resolve(Buffer.concat(recu).toString('latin1')); });
  });
}

// A heartbeat stream held open until `fermer`; `premier` resolves with the first bytes.
function ouvrirVie(url, jeton) {
  const u = new URL(url);
  let req;
  const premier = new Promise((resolve, reject) => {
    req = http.get({ host: u.hostname, port: u.port, path: '/grivo/vie?jeton=' + jeton, agent: false }, (res) => {
      res.once('data', (m) => resolve({ statut: res.statusCode, entetes: res.headers, debut: m.toString() }));
    });
    req.on('error', reject);
  });
  return { premier, fermer: () => req.destroy() };
}

async function jetonDe(url) {
  const page = (await demander(url)).corps.toString();
  return /"jeton":"([0-9a-f]{32})"/.exec(page)[1];
}

module.exports = {
  HOTE, PORT, sousVerrou, lancer, arreter, urlDans, lireJournal, demander, brut, ouvrirVie, jetonDe, jusqua, attendre,
};
