#!/usr/bin/env node
// Cost of the undo history on a full workbook: 5 sheets of 200 × 30 cells.
// Prints the time of pushUndo and the memory the history retains, for one-cell
// edits and for a change of every cell of a sheet.
//   node --expose-gc bench/undo.js
'use strict';

if (typeof global.gc !== 'function') {
  console.error('run with node --expose-gc bench/undo.js');
  process.exit(2);
}

const SHEETS = 5;
const STEPS = 120;

function fullWorkbook() {
  const sheets = [];
  for (let i = 0; i < SHEETS; i++) {
    const cells = {};
    for (let r = 0; r < 200; r++) {
      for (let c = 0; c < 30; c++) {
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

// Each measure starts from a page of its own, with an empty history.
function measure(loadPage, label, edit) {
  const p = loadPage();
  p.wb = fullWorkbook();
  p.pushUndo(); // the first snapshot stores every chunk once
  const base = heap();
  const times = [];
  for (let i = 0; i < STEPS; i++) {
    edit(p.wb, i);
    const t0 = process.hrtime.bigint();
    p.pushUndo();
    times.push(Number(process.hrtime.bigint() - t0) / 1e6);
  }
  const held = heap() - base;
  times.sort((a, b) => a - b);
  const median = times[times.length >> 1];
  const mean = times.reduce((a, b) => a + b, 0) / times.length;
  console.log(`${label}: pushUndo median ${median.toFixed(2)} ms, mean ${mean.toFixed(2)} ms, max ${times.at(-1).toFixed(2)} ms;`
    + ` ${STEPS} steps retain ${(held / 1024).toFixed(0)} KB (${(held / STEPS / 1024).toFixed(1)} KB per step)`);
}

async function main() {
  const { loadPage } = await import('../page/test-support/load-page.js');
  measure(loadPage, 'one-cell edit', (wb, i) => { wb.sheets[i % SHEETS].cells[`${(i * 7) % 200},${i % 30}`].v = 'pas ' + i; });
  measure(loadPage, 'whole-sheet change', (wb, i) => { for (const c of Object.values(wb.sheets[i % SHEETS].cells)) c.v = 'x' + i; });
}

main();
