#!/usr/bin/env node
// Time from the key press that commits a one-cell edit to the first frame
// presented after its work, over real key presses in headless Chromium on the
// page the real host serves. Each sample types a value into a cell, presses
// Enter (the measured press) and goes back up with an arrow key. The figure
// is the browser's Event Timing duration of that keydown when it reports one
// (it reports from 16 ms on, rounded to 8 ms, as INP takes it); for shorter
// presses, the time from the event's time stamp to a message posted from the
// next animation frame, which arrives once that frame is painted.
// A benchmark: it never fails. Uses the fixed loopback port, like the browser
// tests, so run it in its own network namespace when others test:
//   unshare -n bash -c 'ip link set lo up && node bench/edit-to-paint.js'
'use strict';
const { demarrerHote, lancerNavigateur, attendre } = require('../e2e/harness');

const SAMPLES = 60;
const WARM_UP = 5;
// Between two samples, as a quick typist leaves between two entries.
const PAUSE_MS = 150;

// Every cell but A1 holds a formatted formula that reads A1.
function dependentSheet() {
  const formats = [{ fmt: 'number' }, { fmt: 'currency', b: true }, { fmt: 'percent', dec: 1 }, { fmt: 'date', bg: 'jaune' }, { fmt: 'sci' }, {}];
  const cells = { '0,0': { v: '1' } };
  for (let r = 0; r < 200; r++) {
    for (let c = 0; c < 30; c++) {
      if (r || c) cells[`${r},${c}`] = { v: `=$A$1*${r + 1}+${c}`, s: { ...formats[(r + c) % formats.length] } };
    }
  }
  return { title: 'Banc', sheets: [{ name: 'Banc', cells }], active: 0, names: {} };
}

// Runs in the page before its own scripts: records every keydown's time
// stamp, the frame-and-message figure, and the Event Timing entries.
function listen() {
  window.benchPresses = [];
  window.benchEntries = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) if (e.name === 'keydown') window.benchEntries.push({ start: e.startTime, duration: e.duration, handlers: e.processingEnd - e.processingStart });
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
  addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    const press = { stamp: e.timeStamp, frame: null };
    window.benchPresses.push(press);
    requestAnimationFrame(() => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => { press.frame = performance.now() - press.stamp; };
      channel.port2.postMessage(null);
    });
  }, true);
}

function quantile(list, q) {
  const sorted = [...list].sort((x, y) => x - y);
  return sorted[Math.min(sorted.length - 1, Math.ceil(q * sorted.length) - 1)];
}

async function measure(browser, url, label, storage, cell, aims) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  await page.addInitScript((s) => {
    if (!sessionStorage.getItem('bench')) {
      sessionStorage.setItem('bench', '1');
      localStorage.clear();
      for (const [k, v] of Object.entries(s)) localStorage.setItem(k, v);
    }
  }, storage);
  await page.addInitScript(listen);
  await page.goto(url);
  await page.waitForSelector('#grid td');
  await page.evaluate(([r, c]) => { grivo.setSel(r, c); grivo.onSelChange(); }, cell);
  await attendre(500);
  for (let i = 0; i < SAMPLES + WARM_UP; i++) {
    await page.keyboard.type(String(5 + (i % 2)));
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowUp');
    await attendre(PAUSE_MS);
  }
  const { presses, entries } = await page.evaluate(() => ({ presses: window.benchPresses, entries: window.benchEntries }));
  const figures = presses.slice(WARM_UP).map((p) => {
    const entry = entries.find((e) => Math.abs(e.start - p.stamp) < 1);
    return entry ? entry.duration : p.frame;
  }).filter((x) => x !== null);
  const reported = presses.slice(WARM_UP).filter((p) => entries.some((e) => Math.abs(e.start - p.stamp) < 1)).length;
  const timed = presses.slice(WARM_UP).map((p) => entries.find((e) => Math.abs(e.start - p.stamp) < 1)).filter(Boolean);
  // The other presses (typing a digit, an arrow key) show what a frame costs
  // when the page itself has almost nothing to do.
  const others = entries.filter((e) => !presses.some((p) => Math.abs(e.start - p.stamp) < 1));
  console.log(`${label} (${figures.length} presses, ${reported} reported by Event Timing)`);
  console.log(`  median ${quantile(figures, 0.5).toFixed(1)} ms (aim ${aims.median ? 'under ' + aims.median + ' ms' : 'none'}),` +
    ` p95 ${quantile(figures, 0.95).toFixed(1)} ms (aim under ${aims.p95} ms)`);
  if (timed.length) {
    console.log(`  of which the page's own handlers: median ${quantile(timed.map((e) => e.handlers), 0.5).toFixed(1)} ms;` +
      ` other key presses reported: ${others.length}, median ${others.length ? quantile(others.map((e) => e.duration), 0.5) : '-'} ms`);
  }
  await page.close();
}

async function main() {
  const host = await demarrerHote();
  const browser = await lancerNavigateur();
  try {
    await measure(browser, host.url, 'demonstration workbook, a quantity changed', { 'grivo-langue': 'fr' }, [2, 3], { median: 20, p95: 33 });
    await measure(browser, host.url, '6,000 formulas reading the edited cell A1',
      { 'grivo-langue': 'fr', 'tableur-grivo-v1': JSON.stringify(dependentSheet()) }, [0, 0], { p95: 50 });
  } finally {
    await browser.close();
    await host.arreter();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
