#!/usr/bin/env node
// Cost of conditional formats at render, in headless Chromium on the
// assembled page: a sheet whose 6,000 cells all hold numbers (many of them
// repeated) under a data bar, a colour scale and a duplicates rule that each
// cover the whole sheet. Prints, over 50 renders after a one-cell change, the
// median and 95th percentile of computeCF on the values already computed and
// of render() with and without the three rules. A benchmark: it never fails.
//   node bench/condfmt.js
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');
const { CHROMIUM, ARGS_CHROMIUM } = require('../e2e/harness');

const RENDERS = 50;
const WARM_UP = 5;
// Aims: the three rules fit in a small part of the 16 ms frame, and a render
// with them stays within the render aims of the grid.
const AIM_COMPUTE_MS = 4;
const RULES = [
  { range: 'A1:AD200', type: 'bars' },
  { range: 'A1:AD200', type: 'scale' },
  { range: 'A1:AD200', type: 'dup', v: '', color: 'jaune' },
];

function fullSheet() {
  const cells = {};
  for (let r = 0; r < 200; r++) {
    for (let c = 0; c < 30; c++) cells[`${r},${c}`] = { v: String(((r * 30 + c) * 7) % 1500 - 300) };
  }
  return { title: 'Banc', sheets: [{ name: 'Banc', cells, cf: RULES }], active: 0, names: {} };
}

// Runs in the page: alternates one cell between two values and times each
// step. computeCF is timed on the values the render before it computed, so
// its figure is the rules' own cost; the renders include reading the values.
function measure([n, warmUp]) {
  const sheet = grivo.cur();
  const rules = sheet.cf;
  const out = { compute: [], withRules: [], without: [], painted: 0 };
  const change = (i) => { sheet.cells['100,15'].v = i % 2 ? '12' : '13'; };
  const time = (i, list, run) => {
    const t0 = performance.now();
    run();
    if (i >= warmUp) list.push(performance.now() - t0);
  };
  for (let i = 0; i < n + warmUp; i++) {
    change(i);
    grivo.render();
    time(i, out.compute, () => { out.painted = grivo.computeCF(sheet, grivo.wb.active).size; });
  }
  for (let i = 0; i < n + warmUp; i++) {
    change(i);
    time(i, out.withRules, grivo.render);
  }
  sheet.cf = [];
  for (let i = 0; i < n + warmUp; i++) {
    change(i);
    time(i, out.without, grivo.render);
  }
  sheet.cf = rules;
  return out;
}

function quantile(list, q) {
  const sorted = [...list].sort((x, y) => x - y);
  return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
}

// The best run as well: on a shared machine it is the figure least disturbed by others.
const figures = (l) => `best ${Math.min(...l).toFixed(2)} ms, median ${quantile(l, 0.5).toFixed(2)} ms, p95 ${quantile(l, 0.95).toFixed(2)} ms`;

async function main() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'grivo-banc-'));
  const file = path.join(dir, 'index.html');
  const { assembler } = await import('../page/assemble.js');
  fs.writeFileSync(file, assembler());
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS_CHROMIUM });
  try {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.addInitScript((stored) => {
      localStorage.clear();
      for (const [k, v] of Object.entries(stored)) localStorage.setItem(k, v);
    }, { 'grivo-langue': 'fr', 'tableur-grivo-v1': JSON.stringify(fullSheet()) });
    await page.goto('file://' + file);
    await page.waitForSelector('#grid td');
    const r = await page.evaluate(measure, [RENDERS, WARM_UP]);
    console.log(`6,000 numbers under a data bar, a colour scale and a duplicates rule (${r.painted} cells painted)` +
      `\n  computeCF on computed values: ${figures(r.compute)}   (aim: under ${AIM_COMPUTE_MS} ms)` +
      `\n  render() with the rules:      ${figures(r.withRules)}` +
      `\n  render() without rules:       ${figures(r.without)}`);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
