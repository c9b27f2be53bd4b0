// Support of the update tests: a copy of the built bundle to update (never
// the build itself), the next version's program, the two update routes, and
// the processes a restart leaves behind.
'use strict';
const fs = require('fs');
const path = require('path');
const { HOTE, demander, jusqua, attendre } = require('./hote');
const { archiveZip } = require('./zip');
const { version } = require('../../scripts/version');

const bundleDe = (programme) => path.dirname(path.dirname(path.dirname(programme)));

const HOTE_SUIVANT = process.env.GRIVO_HOTE_SUIVANT ||
  path.join(__dirname, '../../build/suivante/TableurGrivo.app/Contents/MacOS/TableurGrivo');
// The build makes it one patch version later.
const VERSION_SUIVANTE = process.env.GRIVO_VERSION_SUIVANTE ||
  version().replace(/\d+$/, (patch) => String(Number(patch) + 1));
const ETAPES_OCCUPEES = ['telechargement', 'installation', 'redemarrage'];

// Copies the built bundle into `dossier`; gives the copy's program.
function copierBundle(dossier) {
  const copie = path.join(dossier, 'TableurGrivo.app');
  fs.cpSync(bundleDe(HOTE), copie, { recursive: true });
  return path.join(copie, 'Contents', 'MacOS', 'TableurGrivo');
}

// A package holding the bundle of `programme` (bytes) under TableurGrivo.app.
function paquetAvec(programme, { mode = 0o100755, autres = [] } = {}) {
  return archiveZip([
    { nom: 'TableurGrivo.app/' },
    { nom: 'TableurGrivo.app/Contents/' },
    { nom: 'TableurGrivo.app/Contents/Info.plist', donnees: '<plist version="1.0"><dict/></plist>\n' },
    { nom: 'TableurGrivo.app/Contents/MacOS/' },
    ...(programme ? [{ nom: 'TableurGrivo.app/Contents/MacOS/TableurGrivo', donnees: programme, mode }] : []),
    ...autres,
  ]);
}

function jsonDe(reponse) {
  return JSON.parse(reponse.corps.toString());
}

async function installer(url, jeton, langue) {
  const chemin = '/grivo/maj/installer' + (langue === undefined ? '' : '?langue=' + langue);
  return demander(url, { methode: 'POST', chemin, entetes: { 'X-Grivo-Jeton': jeton } });
}

async function etat(url, jeton) {
  return jsonDe(await demander(url, { chemin: '/grivo/maj/etat', entetes: { 'X-Grivo-Jeton': jeton } }));
}

// Polls the state until the attempt ends; gives the last state and every
// distinct state seen on the way.
async function suivreMaj(url, jeton, limiteMs = 30000) {
  const vus = [];
  const fin = Date.now() + limiteMs;
  for (;;) {
    const e = await etat(url, jeton);
    const dernier = vus[vus.length - 1];
    if (!dernier || JSON.stringify(dernier) !== JSON.stringify(e)) vus.push(e);
    if (!ETAPES_OCCUPEES.includes(e.etape)) return { fin: e, vus };
    if (Date.now() > fin) throw new Error('update still under way: ' + JSON.stringify(e));
    await attendre(5);
  }
}

// The processes running `programme` (Linux: through /proc).
function processusDe(programme) {
  const pids = [];
  for (const nom of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(nom)) continue;
    try {
      if (fs.readlinkSync(`/proc/${nom}/exe`) === programme) pids.push(Number(nom));
    } catch { /* gone, or not ours */ }
  }
  return pids;
}

// Ends what a restart started from `programme`, by process id.
async function arreterProgramme(programme) {
  const pids = processusDe(programme);
  for (const pid of pids) {
    try { process.kill(pid, 'SIGTERM'); } catch { /* already gone */ }
  }
  await jusqua(() => processusDe(programme).length === 0, 10000, 'restarted host still running');
}

// Names in a folder, sorted: what an attempt may have left behind.
const contenu = (dossier) => fs.readdirSync(dossier).sort();

module.exports = {
  HOTE_SUIVANT, VERSION_SUIVANTE, bundleDe, copierBundle, paquetAvec, installer, etat, suivreMaj,
  processusDe, arreterProgramme, contenu, jsonDe,
};
