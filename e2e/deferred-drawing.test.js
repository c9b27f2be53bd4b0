'use strict';
// A render draws the cells on screen first and leaves the others for later.
// On random workbooks (formulas, cycles, styles that change row heights,
// merges, frozen panes, hidden rows), after random edits with the grid
// scrolled here and there, every cell seen while scrolling everywhere must
// be drawn, and placed, exactly as a full drawing of a fresh table draws it.
// Idle drawing is held back so that only the scroll brings cells into view.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { ouvrirPage } = require('./harness');

let s;
test.before(async () => { s = await ouvrirPage(); await s.page.waitForSelector('#grid td'); });
test.after(async () => { if (s) await s.fermer(); });

// Runs in the page: returns the cells whose drawing differs from the full one.
async function compareWithFullDrawing(seed) {
  let x = seed >>> 0;
  const random = () => {
    x = (x + 0x6d2b79f5) >>> 0;
    let t = x;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const pick = (n) => Math.floor(random() * n);
  const addr = () => grivo.A1(pick(120), pick(24));
  // References point only to rows above, so that no cycle forms by chance.
  let row = 0;
  const above = () => grivo.A1(pick(row), pick(24));
  const frame = () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
  const contents = [
    () => String(pick(1000) - 300),
    () => 'texte ' + pick(50),
    () => 'un texte assez long pour passer à la ligne dans sa cellule ' + pick(9),
    () => `=${above()}+${pick(10)}`,
    () => `=${above()}*2-${above()}`,
    () => `=SOMME(${above()}:${above()})`,
    () => `=${above()}&"-"&${above()}`,
    () => `=${above()}>${pick(100)}`,
    () => '=1/0',
  ];
  const styles = [{}, { b: true }, { wrap: true }, { fs: 20 + pick(20) }, { bg: 'jaune', fmt: 'currency' }, { fmt: 'percent', dec: 1 }, { i: true, al: 'c' }];
  const setCell = (sheet, r, c) => {
    row = r;
    const v = contents[pick(r ? contents.length : 3)]();
    sheet.cells[grivo.K(r, c)] = { v, s: { ...styles[pick(styles.length)] } };
  };

  const sheet = grivo.newSheet('Hasard');
  for (let i = 0; i < 400; i++) setCell(sheet, pick(120), pick(24));
  // One workbook in four holds a cycle: its values depend on the order of computing.
  if (seed % 4 === 0) {
    const [a, b] = [addr(), addr()];
    sheet.cells[grivo.K(grivo.parseA1(a).r, grivo.parseA1(a).c)] = { v: `=${b}+1` };
    sheet.cells[grivo.K(grivo.parseA1(b).r, grivo.parseA1(b).c)] = { v: `=${a}*2` };
  }
  for (let i = 0; i < 3; i++) {
    const r = pick(110);
    const c = pick(20);
    sheet.merges.push(`${grivo.A1(r, c)}:${grivo.A1(r + 1 + pick(3), c + pick(3))}`);
  }
  sheet.freeze = { r: pick(4), c: pick(3) };
  for (let i = 0; i < 4; i++) sheet.hiddenRows[pick(120)] = true;
  for (let i = 0; i < 4; i++) sheet.rowH[pick(120)] = 30 + pick(40);
  for (let i = 0; i < 6; i++) sheet.colW[pick(24)] = 40 + pick(150);
  // The cells of the previous workbook stay where nothing draws them.
  const idle = window.requestIdleCallback;
  const heldBack = [];
  window.requestIdleCallback = (f) => heldBack.push(f);
  const release = () => {
    window.requestIdleCallback = idle;
    for (const f of heldBack.splice(0)) f({ timeRemaining: () => 50 });
  };
  const wrap = document.getElementById('grid-wrap');
  try {
    grivo.wb = { title: 'Hasard', sheets: [grivo.normalizeSheet(sheet)], active: 0, names: {} };
    grivo.setSel(pick(50), pick(20));
    grivo.applyColWidths();
    grivo.render();
    await frame();
    for (let i = 0; i < 12; i++) {
      if (random() < 0.4) {
        wrap.scrollTop = pick(wrap.scrollHeight);
        wrap.scrollLeft = pick(wrap.scrollWidth);
        await frame();
      }
      const r = pick(120);
      const c = pick(24);
      if (random() < 0.2) delete grivo.cur().cells[grivo.K(r, c)];
      else setCell(grivo.cur(), r, c);
      grivo.render();
      await frame();
    }
    const seen = new Map();
    const table = document.getElementById('grid');
    const f = grivo.cur().freeze;
    const look = (td) => {
      const t = table.getBoundingClientRect();
      const b = td.getBoundingClientRect();
      const r = +td.dataset.r;
      const c = +td.dataset.c;
      // Frozen cells are held in place while scrolling: only their drawing is compared.
      const place = r < f.r || c < f.c ? '' : [b.left - t.left, b.top - t.top, b.width, b.height].map(Math.round).join();
      return [td.textContent, td.className, td.style.cssText, td.title, td.colSpan, td.rowSpan, place].join('|');
    };
    for (let y = 0; y < wrap.scrollHeight; y += wrap.clientHeight * 0.8) {
      for (let xx = 0; xx < wrap.scrollWidth; xx += wrap.clientWidth * 0.8) {
        wrap.scrollTop = y;
        wrap.scrollLeft = xx;
        await frame();
        const area = wrap.getBoundingClientRect();
        const shown = (b) => b.width && b.height && b.bottom > area.top && b.top < area.bottom && b.right > area.left && b.left < area.right;
        const rows = grivo.rowEls.map((tr, r) => r).filter((r) => grivo.rowEls[r].getBoundingClientRect().height);
        for (const r of rows) {
          for (const td of grivo.tds[r]) if (shown(td.getBoundingClientRect())) seen.set(td.dataset.r + ',' + td.dataset.c, look(td));
        }
      }
    }
    release();
    wrap.scrollTop = 0;
    wrap.scrollLeft = 0;
    grivo.buildGrid();
    grivo.applyColWidths();
    grivo.render();
    await frame();
    const differences = [];
    for (const [k, drawn] of seen) {
      const [r, c] = k.split(',').map(Number);
      const full = look(grivo.tds[r][c]);
      if (full !== drawn) differences.push(`${grivo.A1(r, c)}: ${drawn} ≠ ${full}`);
    }
    return { seen: seen.size, differences };
  } finally {
    release();
  }
}

test('what scrolling shows after random edits equals a full drawing', async () => {
  for (let seed = 1; seed <= 4; seed++) {
    const { seen, differences } = await s.page.evaluate(compareWithFullDrawing, seed);
    assert.ok(seen > 1000, `seed ${seed}: only ${seen} cells seen`);
    assert.deepStrictEqual(differences.slice(0, 5), [], `seed ${seed}`);
  }
  assert.deepStrictEqual(s.erreurs, []);
});

test('cells left for idle time are drawn once the page is idle', async () => {
  const drawn = await s.page.evaluate(async () => {
    const sheet = grivo.newSheet('Loin');
    sheet.cells['0,0'] = { v: '2' };
    sheet.cells['190,28'] = { v: '=A1*21' };
    grivo.wb = { title: 'Loin', sheets: [grivo.normalizeSheet(sheet)], active: 0, names: {} };
    const wrap = document.getElementById('grid-wrap');
    wrap.scrollTop = 0;
    wrap.scrollLeft = 0;
    grivo.render();
    grivo.drawPendingCells();
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    grivo.cur().cells['0,0'].v = '3';
    grivo.render();
    const before = grivo.tds[190][28].textContent;
    for (let i = 0; i < 50 && grivo.tds[190][28].textContent === before; i++) await new Promise((r) => requestIdleCallback(r));
    return [before, grivo.tds[190][28].textContent];
  });
  assert.deepStrictEqual(drawn, ['42', '63']);
});

// Only a text that may not fit its cell clips; no text may show beyond its
// cell, whatever its font, indent, merge, glyphs or filter button.
test('a text wider than its cell is clipped, a text that fits is not', async () => {
  const found = await s.page.evaluate(async () => {
    const cases = [
      ['A1', '12', {}, 'fits'],
      ['B1', '1234,5', { fmt: 'currency' }, 'fits'],
      ['C1', 'un texte bien plus long que la colonne étroite', {}, 'overflows'],
      ['D1', '123456789012345678', {}, 'overflows'],
      ['E1', 'Titre en gras', { b: true, fs: 28 }, 'overflows'],
      ['F1', 'retrait', { ind: 6 }, 'overflows'],
      ['G1', '漢字漢字漢字漢字漢字', {}, 'overflows'],
      ['H1', 'WWWWWWWWWWWW', { i: true, ff: 'Georgia' }, 'overflows'],
      ['A2', '=1/0', {}, 'fits'],
      ['I1', '=1/0', {}, 'either'],
      ['J1', 'fusion sur deux colonnes étroites et plus', {}, 'overflows'],
      ['A3', 'Entête', {}, 'either'],
      // Well inside its cell: clipping it would only cost the frame a clip.
      ['M1', '=3', { fmt: 'date' }, 'fits'],
      ['N1', '=12345,67', { fmt: 'currency', b: true }, 'fits'],
    ];
    const sheet = grivo.newSheet('Bords');
    for (const [a, v, st] of cases) {
      const { r, c } = grivo.parseA1(a);
      sheet.cells[grivo.K(r, c)] = { v, s: st };
    }
    for (let c = 2; c < 12; c++) sheet.colW[c] = 50;
    sheet.colW[12] = 96;
    sheet.colW[13] = 96;
    sheet.merges.push('J1:K1');
    sheet.filter = { range: 'A3:B6', hide: {} };
    grivo.wb = { title: 'Bords', sheets: [grivo.normalizeSheet(sheet)], active: 0, names: {} };
    grivo.applyColWidths();
    grivo.render();
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    return cases.map(([a, , , kind]) => {
      const { r, c } = grivo.parseA1(a);
      const td = grivo.tds[r][c];
      const overflows = td.scrollWidth > td.clientWidth + 1;
      const clips = getComputedStyle(td).overflowX === 'hidden';
      return [a, kind === 'either' || (kind === 'overflows') === overflows, !overflows || clips, kind !== 'fits' || !clips];
    });
  });
  for (const [a, ...checks] of found) assert.deepStrictEqual(checks, [true, true, true], a);
});

// A font that arrives after the cells were fitted changes their widths: the
// cells are fitted again. Here a face standing for Calibri arrives, much
// wider than the font that stood in for it.
test('cells are fitted again once a font arrives', async () => {
  const police = path.join(__dirname, '../node_modules/@fontsource/ibm-plex-mono/files/ibm-plex-mono-latin-400-normal.woff2');
  const donnees = fs.readFileSync(police).toString('base64');
  const found = await s.page.evaluate(async (donnees) => {
    const sheet = grivo.newSheet('Police');
    sheet.cells['0,0'] = { v: 'iiiiiiiiii', s: { ff: 'Calibri' } };
    sheet.colW[0] = 60;
    grivo.wb = { title: 'Police', sheets: [grivo.normalizeSheet(sheet)], active: 0, names: {} };
    grivo.applyColWidths();
    grivo.render();
    const td = grivo.tds[0][0];
    const state = () => ({ overflows: td.scrollWidth > td.clientWidth + 1, clips: getComputedStyle(td).overflowX === 'hidden' });
    const before = state();
    const face = new FontFace('Calibri', `url(data:font/woff2;base64,${donnees})`);
    const arrived = new Promise((r) => document.fonts.addEventListener('loadingdone', r, { once: true }));
    document.fonts.add(face);
    await face.load();
    await arrived;
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    return { before, after: state() };
  }, donnees);
  assert.deepStrictEqual(found, {
    before: { overflows: false, clips: false },
    after: { overflows: true, clips: true },
  });
});
