#!/usr/bin/env node
// Time of render() after a one-cell change, in headless Chromium on the
// assembled page: (a) the demonstration workbook, (b) a sheet whose 6,000
// cells all hold formulas and formats, (c) a sheet of 6,000 formatted
// formulas that all read the changed cell A1. Prints the median and the 95th
// percentile over 50 renders, for render() alone and with the browser's
// style and layout pass that follows it, the drawing of the cells a render
// leaves for idle time, and the browser's layout of the table after a bare
// text change for comparison. A benchmark: it never fails.
//   node bench/render.js
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { CHROMIUM, ARGS_CHROMIUM } = require('../e2e/harness');

const RENDUS = 50;
const CHAUFFE = 5;

// Every cell is a formula; a row is a chain of references so the evaluator
// does real work, and the formats cycle through the number kinds.
function feuillePleine() {
  const formats = [{ fmt: 'number' }, { fmt: 'currency', b: true }, { fmt: 'percent', dec: 1 }, { fmt: 'date', bg: 'jaune' }, { fmt: 'sci' }, {}];
  const cells = {};
  for (let r = 0; r < 200; r++) {
    for (let c = 0; c < 30; c++) {
      const lettre = String.fromCharCode(64 + c);
      const v = c === 0 ? `=${r + 1}*3` : `=${lettre}${r + 1}+${c}`;
      cells[`${r},${c}`] = { v, s: { ...formats[(r + c) % formats.length] } };
    }
  }
  return { title: 'Banc', sheets: [{ name: 'Banc', cells }], active: 0, names: {} };
}

// Every cell but A1 holds a formatted formula that reads A1.
function feuilleDependante() {
  const formats = [{ fmt: 'number' }, { fmt: 'currency', b: true }, { fmt: 'percent', dec: 1 }, { fmt: 'date', bg: 'jaune' }, { fmt: 'sci' }, {}];
  const cells = { '0,0': { v: '1' } };
  for (let r = 0; r < 200; r++) {
    for (let c = 0; c < 30; c++) {
      if (r || c) cells[`${r},${c}`] = { v: `=$A$1*${r + 1}+${c}`, s: { ...formats[(r + c) % formats.length] } };
    }
  }
  return { title: 'Banc', sheets: [{ name: 'Banc', cells }], active: 0, names: {} };
}

// Runs in the page: alternates one cell between two values and times each render.
function mesurer([r, c, a, b, n, chauffe]) {
  const cle = r + ',' + c;
  const seul = [];
  const avecMiseEnPage = [];
  const reste = [];
  for (let i = 0; i < n + chauffe; i++) {
    const feuille = grivo.cur();
    const cell = feuille.cells[cle] || (feuille.cells[cle] = { v: '' });
    cell.v = i % 2 ? a : b;
    const t0 = performance.now();
    grivo.render();
    const t1 = performance.now();
    void document.body.offsetHeight;
    const t2 = performance.now();
    grivo.drawPendingCells();
    const t3 = performance.now();
    // The next render starts from a table laid out.
    void document.body.offsetHeight;
    if (i >= chauffe) {
      seul.push(t1 - t0);
      avecMiseEnPage.push(t2 - t0);
      reste.push(t3 - t2);
    }
  }
  // The browser's own layout of the table after one text change, without
  // render(): the floor that any redraw of this table pays.
  const plancher = [];
  const td = document.querySelector(`#grid td[data-r="${r}"][data-c="${c}"]`);
  for (let i = 0; i < n; i++) {
    td.textContent = String(i);
    const t0 = performance.now();
    void document.body.offsetHeight;
    plancher.push(performance.now() - t0);
  }
  return { seul, avecMiseEnPage, reste, plancher };
}

function quantile(liste, q) {
  const tri = [...liste].sort((x, y) => x - y);
  return tri[Math.min(tri.length - 1, Math.ceil(q * tri.length) - 1)];
}

const chiffres = (l) => `median ${quantile(l, 0.5).toFixed(2)} ms, p95 ${quantile(l, 0.95).toFixed(2)} ms`;

async function cas(navigateur, fichier, nom, stockage, cellule, but) {
  const page = await navigateur.newPage({ viewport: { width: 1400, height: 900 } });
  await page.addInitScript((s) => {
    if (sessionStorage.getItem('banc')) return;
    sessionStorage.setItem('banc', '1');
    localStorage.clear();
    for (const [k, v] of Object.entries(s)) localStorage.setItem(k, v);
  }, stockage);
  await page.goto('file://' + fichier);
  await page.waitForSelector('#grid td');
  // The first frames tell the page which cells are on screen.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const r = await page.evaluate(mesurer, [...cellule, RENDUS, CHAUFFE]);
  console.log(`${nom}\n  render():          ${chiffres(r.seul)}${but ? ` (aim: under ${but} ms)` : ''}` +
    `\n  render() + layout: ${chiffres(r.avecMiseEnPage)}` +
    `\n  cells left for idle time, drawn at once: ${chiffres(r.reste)}` +
    `\n  table layout alone after one text change: ${chiffres(r.plancher)}`);
  await page.close();
}

async function main() {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'grivo-banc-'));
  const fichier = path.join(dossier, 'index.html');
  const { assembler } = await import('../page/assemble.js');
  fs.writeFileSync(fichier, assembler());
  const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS_CHROMIUM });
  try {
    await cas(navigateur, fichier, '(a) demonstration workbook, one quantity changed', { 'grivo-langue': 'fr' }, [1, 3, '5', '6'], 4);
    await cas(navigateur, fichier, '(b) 6,000 formula cells with formats, one cell changed',
      { 'grivo-langue': 'fr', 'tableur-grivo-v1': JSON.stringify(feuillePleine()) }, [100, 0, '=7', '=8']);
    await cas(navigateur, fichier, '(c) 6,000 formatted formulas reading A1, A1 changed',
      { 'grivo-langue': 'fr', 'tableur-grivo-v1': JSON.stringify(feuilleDependante()) }, [0, 0, '5', '6']);
  } finally {
    await navigateur.close();
    fs.rmSync(dossier, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
