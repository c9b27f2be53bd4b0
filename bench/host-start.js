#!/usr/bin/env node
// Reports, for the built host: time from process start to the first byte of
// the page, idle resident memory with one heartbeat open, and binary size.
//   node bench/host-start.js [runs]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const net = require('net');
const { spawn, spawnSync, execFileSync } = require('child_process');
const { prendreVerrou, rendreVerrou, attendre } = require('../e2e/harness');

const HOTE = path.join(__dirname, '../build/TableurGrivo.app/Contents/MacOS/TableurGrivo');
const PORT = 47815;
const EXECUTIONS = Number(process.argv[2] || 15);

function lancer(maison) {
  const proc = spawn(HOTE, [], {
    env: { ...process.env, HOME: maison, XDG_CONFIG_HOME: maison, GRIVO_SANS_FENETRE: '1' },
    stdio: 'ignore',
  });
  const fin = new Promise((r) => proc.on('exit', r));
  return { proc, fin };
}

// Asks for the page until the host answers; resolves at its first byte. The
// pause between attempts leaves the host the processor on a small machine.
function premierOctet(requete) {
  return new Promise((resolve) => {
    const essayer = () => {
      const s = net.connect(PORT, '127.0.0.1', () => s.write(requete));
      s.once('data', () => { resolve(process.hrtime.bigint()); s.destroy(); });
      s.once('error', () => setTimeout(essayer, 1));
    };
    essayer();
  });
}

async function tempsDePremierOctet(maison) {
  const debut = process.hrtime.bigint();
  const hote = lancer(maison);
  const fin = await premierOctet('GET / HTTP/1.1\r\nHost: 127.0.0.1:47815\r\n\r\n');
  hote.proc.kill('SIGTERM');
  await hote.fin;
  return Number(fin - debut) / 1e6;
}

// Resident memory in KiB, and on Linux the part that is the process's own
// (the rest is shared library pages).
function rssKo(pid) {
  if (fs.existsSync(`/proc/${pid}/status`)) {
    const etat = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
    return { total: Number(/VmRSS:\s+(\d+)/.exec(etat)[1]), anonyme: Number(/RssAnon:\s+(\d+)/.exec(etat)[1]) };
  }
  return { total: Number(execFileSync('ps', ['-o', 'rss=', '-p', String(pid)]).toString().trim()) };
}

// What starting any process costs here, to read the host's figure against.
function tempsDeBase() {
  const t = [];
  for (let i = 0; i < 10; i++) {
    const debut = process.hrtime.bigint();
    spawnSync('/bin/true');
    t.push(Number(process.hrtime.bigint() - debut) / 1e6);
  }
  return mediane(t);
}

async function memoireAvecUnFlux(maison) {
  const hote = lancer(maison);
  const page = await new Promise((resolve) => {
    const essayer = () => {
      const s = net.connect(PORT, '127.0.0.1', () => s.write('GET / HTTP/1.1\r\nHost: 127.0.0.1:47815\r\nConnection: close\r\n\r\n'));
      const morceaux = [];
      s.on('data', (m) => morceaux.push(m));
      s.on('end', () => resolve(Buffer.concat(morceaux).toString()));
      s.once('error', () => setTimeout(essayer, 5));
    };
    essayer();
  });
  const jeton = /"jeton":"([0-9a-f]{32})"/.exec(page)[1];
  const flux = net.connect(PORT, '127.0.0.1', () =>
    flux.write(`GET /grivo/vie?jeton=${jeton} HTTP/1.1\r\nHost: 127.0.0.1:47815\r\n\r\n`));
  await attendre(2000);
  const ko = rssKo(hote.proc.pid);
  flux.destroy();
  hote.proc.kill('SIGTERM');
  await hote.fin;
  return ko;
}

function tailles() {
  const copie = path.join(os.tmpdir(), `grivo-strip-${process.pid}`);
  fs.copyFileSync(HOTE, copie);
  execFileSync('strip', [copie]);
  const t = { binaire: fs.statSync(HOTE).size, depouille: fs.statSync(copie).size };
  fs.rmSync(copie);
  return t;
}

const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function main() {
  await prendreVerrou();
  const maison = fs.mkdtempSync(path.join(os.tmpdir(), 'grivo-bench-'));
  try {
    const temps = [];
    for (let i = 0; i < EXECUTIONS; i++) temps.push(await tempsDePremierOctet(maison));
    const ko = await memoireAvecUnFlux(maison);
    const t = tailles();
    console.log(`start to first page byte: median ${mediane(temps).toFixed(1)} ms, ` +
      `min ${Math.min(...temps).toFixed(1)} ms, max ${Math.max(...temps).toFixed(1)} ms (${EXECUTIONS} runs)`);
    console.log(`(starting /bin/true to its end: median ${tempsDeBase().toFixed(1)} ms)`);
    const propre = ko.anonyme === undefined ? '' : `, of which ${(ko.anonyme / 1024).toFixed(1)} MiB its own`;
    console.log(`idle RSS with one heartbeat: ${(ko.total / 1024).toFixed(1)} MiB${propre}`);
    console.log(`binary: ${(t.binaire / 1048576).toFixed(2)} MiB, stripped ${(t.depouille / 1048576).toFixed(2)} MiB`);
  } finally {
    fs.rmSync(maison, { recursive: true, force: true });
    rendreVerrou();
  }
}

main();
