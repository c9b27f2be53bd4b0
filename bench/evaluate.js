#!/usr/bin/env node
// Time of one full evaluation of a workbook of 5 sheets whose 6,000 cells all
// hold formulas (relative references, sums over whole 200-row columns,
// lookups, references to the previous sheet, and one chain of 1,000 links
// through column A of every sheet), after the value caches are cleared, as a
// render does. Prints the first evaluation (trees parsed too), then the best,
// median and 95th percentile of later ones, for the five sheets and for one
// sheet, in Node and in headless Chromium. On a busy machine the best run is
// the figure closest to the evaluator's own cost. A benchmark: it never fails.
//   node bench/evaluate.js            Node and Chromium
//   node bench/evaluate.js node       Node only
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const TOURS = 30;
const FEUILLES = 5;

const lettre = (c) => String.fromCharCode(65 + c);

// The formula of a cell by its column: each block of columns exercises one kind of work.
function formule(k, r, c) {
  const n = r + 1;
  const prec = 'F' + (k === 0 ? FEUILLES : k);
  if (c === 0) {
    if (r > 0) return `=A${n - 1}+1`;
    return k === 0 ? '=1' : `=F${k}!A200+1`;
  }
  if (c < 10) return `=${lettre(c - 1)}${n}+${c}`;
  if (c < 14) {
    const x = lettre(c - 9);
    return `=SOMME(${x}$1:${x}$200)-${x}${n}`;
  }
  const autres = [
    `=RECHERCHEV(A${n};$A$1:$C$200;3;FAUX)`,
    `=INDEX($B$1:$B$200;EQUIV(A${n};$A$1:$A$200;0))`,
    `=RECHERCHEV(B${n};$B$1:$D$200;2;VRAI)`,
    `=NB.SI($C$1:$C$200;">"&C${n})`,
    `=${prec}!B${n}*2`,
    `=${prec}!C${n}-C${n}`,
    `=SOMME(${prec}!B${n}:E${n})`,
    `=MAX(${prec}!K${n};K${n})`,
    `=SI(B${n}>100;C${n};D${n})`,
    `=MOYENNE(B${n}:J${n})`,
    `=ARRONDI(K${n}/7;2)`,
    `=B${n}&" u"`,
    `=SIERREUR(1/(A${n}-${n});0)`,
    `=MAX(B${n}:F${n})-MIN(B${n}:F${n})`,
    `=ET(B${n}>0;C${n}>0)`,
    `=ANNEE(DATE(2024;1;${n}))`,
  ];
  return autres[c - 14];
}

function classeurDeBanc() {
  const sheets = [];
  for (let k = 0; k < FEUILLES; k++) {
    const cells = {};
    for (let r = 0; r < 200; r++) for (let c = 0; c < 30; c++) cells[r + ',' + c] = { v: formule(k, r, c) };
    sheets.push({ name: 'F' + (k + 1), cells });
  }
  return { title: 'Banc', sheets, active: 0, names: {} };
}

// Runs where the page's modules run, in Node or in the page, on their
// diagnostic surface `g`.
function mesurer(g, [texte, tours, feuilles]) {
  const { COLS, K, ROWS, XErr, astCache, cellValue, clearCaches } = g;
  g.wb = JSON.parse(texte);
  const wb = g.wb;
  const evaluerFeuille = (si) => {
    const sh = wb.sheets[si];
    for (let r = 0; r < ROWS; r++) for (let c = 0; c < COLS; c++) if (sh.cells[K(r, c)]) cellValue(si, r, c);
  };
  const toutes = () => { for (let si = 0; si < wb.sheets.length; si++) evaluerFeuille(si); };
  const chrono = (f) => { clearCaches(); const t0 = performance.now(); f(); return performance.now() - t0; };
  astCache.clear();
  const premiere = chrono(toutes);
  let erreurs = 0;
  for (let si = 0; si < wb.sheets.length; si++) for (const v of g.caches[si].values()) if (v instanceof XErr) erreurs++;
  const cinq = [];
  const une = [];
  for (let i = 0; i < tours; i++) {
    cinq.push(chrono(toutes));
    une.push(chrono(() => evaluerFeuille(1)));
  }
  const chaine = (clearCaches(), cellValue(feuilles - 1, ROWS - 1, 0));
  return { premiere, cinq, une, erreurs, chaine };
}

function quantile(liste, q) {
  const tri = [...liste].sort((x, y) => x - y);
  return tri[Math.min(tri.length - 1, Math.ceil(q * tri.length) - 1)];
}

function rapport(ou, r) {
  const chiffres = (l) => `best ${Math.min(...l).toFixed(1)} ms, median ${quantile(l, 0.5).toFixed(1)} ms, p95 ${quantile(l, 0.95).toFixed(1)} ms`;
  console.log(`${ou}
  first evaluation (parsing included): ${r.premiere.toFixed(1)} ms
  five sheets, 30,000 formulas:        ${chiffres(r.cinq)}
  one sheet (and what it pulls):       ${chiffres(r.une)}
  error cells: ${r.erreurs}; end of the 1,000-link chain: ${r.chaine}`);
}

// The engine's modules imported into Node itself: a vm context would measure the sandbox.
async function dansNode(texte) {
  await import('../page/test-support/globals.js');
  await import('../page/engine/functions/index.js');
  const { surface } = await import('../page/surface.js');
  const g = surface({
    values: await import('../page/engine/values.js'),
    openWorkbook: await import('../page/engine/open-workbook.js'),
    evaluator: await import('../page/engine/evaluator.js'),
  });
  return mesurer(g, [texte, TOURS, FEUILLES]);
}

async function dansChromium(texte) {
  const { chromium } = require('playwright-core');
  const { assembler } = await import('../page/assemble.js');
  const { CHROMIUM, ARGS_CHROMIUM } = require('../e2e/harness');
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'grivo-banc-'));
  const fichier = path.join(dossier, 'index.html');
  fs.writeFileSync(fichier, assembler());
  const navigateur = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS_CHROMIUM });
  try {
    const page = await navigateur.newPage();
    await page.goto('file://' + fichier);
    await page.waitForFunction(() => typeof grivo !== 'undefined' && grivo.wb !== null);
    return await page.evaluate(`(${mesurer})(grivo, ${JSON.stringify([texte, TOURS, FEUILLES])})`);
  } finally {
    await navigateur.close();
    fs.rmSync(dossier, { recursive: true, force: true });
  }
}

async function main() {
  const texte = JSON.stringify(classeurDeBanc());
  rapport(`Node ${process.version}`, await dansNode(texte));
  if (process.argv[2] !== 'node') rapport('Chromium (headless)', await dansChromium(texte));
}

main().catch((e) => { console.error(e); process.exit(1); });
