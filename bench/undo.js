#!/usr/bin/env node
// Cost of the undo history on a full workbook: 5 sheets of 200 × 30 cells
// (30,000 cells). Prints the time of pushUndo (median and 95th percentile) and
// the memory the history retains per step, for one-cell edits and for a
// change of every cell of a sheet, each made through the cell mutators; then
// the time of a step back or forward over a one-cell edit (the screen refresh
// left out, the sheets' normalisation in).
//   node --expose-gc bench/undo.js
'use strict';

if (typeof global.gc !== 'function') {
  console.error('run with node --expose-gc bench/undo.js');
  process.exit(2);
}

const SHEETS = 5;
const ROWS = 200;
const COLS = 30;
const STEPS = 120;
// Aims for the one-cell edit.
const AIM_MEDIAN_MS = 2;
const AIM_KB_PER_STEP = 10;

function fullWorkbook() {
  const sheets = [];
  for (let i = 0; i < SHEETS; i++) {
    const cells = {};
    for (let r = 0; r < ROWS; r++) {
      for (let c = 0; c < COLS; c++) {
        cells[r + ',' + c] = c % 4 === 0 ? { v: 'Libellé ' + r, s: { b: true } } : { v: String(r * 30 + c + 0.25) };
      }
    }
    sheets.push({
      name: 'Feuille ' + (i + 1), cells, colW: {}, rowH: {}, cf: [], charts: [], merges: [], valid: [],
      hiddenRows: {}, hiddenCols: {}, filter: null, freeze: { r: 0, c: 0 },
    });
  }
  return { title: 'Banc', sheets, active: 0, names: {} };
}

function heap() {
  global.gc();
  global.gc();
  return process.memoryUsage().heapUsed;
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];

function pageWithFullWorkbook(loadPage, document) {
  const p = loadPage({ globals: { document } });
  p.setSheetChangeRefresh(() => p.wb.sheets.forEach(p.normalizeSheet));
  p.wb = fullWorkbook();
  return p;
}

// Each measure starts from a page of its own, with an empty history.
function measure(p, edit) {
  p.pushUndo(); // the first snapshot stores every chunk once
  const base = heap();
  const times = [];
  for (let i = 0; i < STEPS; i++) {
    edit(p, p.wb.sheets[i % SHEETS], i);
    const t0 = process.hrtime.bigint();
    p.pushUndo();
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  const held = heap() - base;
  times.sort((a, b) => a - b);
  return { median: times[times.length >> 1], p95: percentile(times, 0.95), kbPerStep: held / STEPS / 1024 };
}

function oneCell(p, sheet, i) {
  p.setRaw((i * 7) % ROWS, i % COLS, 'pas ' + i, sheet);
}

function wholeSheet(p, sheet, i) {
  for (let r = 0; r < ROWS; r++) for (let c = 0; c < COLS; c++) p.setRaw(r, c, 'x' + i, sheet);
}

// Undo then redo of each one-cell edit, each timed.
function measureSteps(p) {
  const times = [];
  for (let i = 0; i < STEPS / 4; i++) {
    p.pushUndo();
    oneCell(p, p.wb.sheets[i % SHEETS], i);
    for (const step of [p.stepBack, p.stepForward]) {
      const t0 = process.hrtime.bigint();
      step();
      times.push(Number(process.hrtime.bigint() - t0) / 1e6);
    }
  }
  times.sort((a, b) => a - b);
  return { median: times[times.length >> 1], p95: percentile(times, 0.95) };
}

const ms = (x) => x.toFixed(2) + ' ms';

async function main() {
  const { loadPage } = await import('../page/test-support/load-page.js');
  const { fakeDocument } = await import('../page/test-support/fake-document.js');
  const fresh = () => pageWithFullWorkbook(loadPage, fakeDocument());
  const one = measure(fresh(), oneCell);
  console.log(`one-cell edit on ${SHEETS * ROWS * COLS} cells, ${STEPS} steps:`);
  console.log(`  pushUndo median ${ms(one.median)} (aim under ${AIM_MEDIAN_MS} ms)`);
  console.log(`  pushUndo 95th percentile ${ms(one.p95)}`);
  console.log(`  retained per step ${one.kbPerStep.toFixed(1)} KB (aim under ${AIM_KB_PER_STEP} KB)`);
  const all = measure(fresh(), wholeSheet);
  console.log(`whole-sheet change (${ROWS * COLS} cells), no aim:`);
  console.log(`  pushUndo median ${ms(all.median)}, 95th percentile ${ms(all.p95)}, retained per step ${all.kbPerStep.toFixed(1)} KB`);
  const steps = measureSteps(fresh());
  console.log('step back or forward over a one-cell edit, no aim:');
  console.log(`  median ${ms(steps.median)}, 95th percentile ${ms(steps.p95)}`);
}

main();
