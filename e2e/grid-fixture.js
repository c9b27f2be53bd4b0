// Helpers of the grid's browser tests: put a small sheet in place of the
// workbook, read the selection back as A1 text, and find cells on screen.
'use strict';

// fixture: { values: { A5: 'x', … }, styles: { A5: { b: true }, … }, extra: sheet
// members (hiddenRows, merges, freeze, colW, …), from: the starting selection
// as "B2" or "B2:D4" }.
async function chargerFeuille(page, fixture = {}) {
  await page.evaluate((fixture) => {
    closeMenus();
    const s = newSheet('Essai');
    for (const [a, v] of Object.entries(fixture.values || {})) {
      const p = parseA1(a);
      s.cells[K(p.r, p.c)] = { v };
    }
    for (const [a, st] of Object.entries(fixture.styles || {})) {
      const p = parseA1(a);
      s.cells[K(p.r, p.c)] = { v: '', ...s.cells[K(p.r, p.c)], s: st };
    }
    Object.assign(s, fixture.extra || {});
    wb = { title: 'Essai', sheets: [normalizeSheet(s)], active: 0, names: {} };
    undoStack = [];
    redoStack = [];
    lastSnap = null;
    const [a, e = a] = (fixture.from || 'A1').split(':').map(parseA1);
    setSel(a.r, a.c, e.r, e.c);
    applyColWidths();
    render();
    const wrap = document.getElementById('grid-wrap');
    wrap.scrollTop = 0;
    wrap.scrollLeft = 0;
    ensureVisible(sel.er, sel.ec);
    ensureVisible(sel.ar, sel.ac);
    wrap.focus({ preventScroll: true });
  }, fixture);
}

async function selection(page) {
  return page.evaluate(() => {
    const a = A1(sel.ar, sel.ac);
    const e = A1(sel.er, sel.ec);
    return a === e ? a : a + ':' + e;
  });
}

// The cell's box in window pixels.
async function boiteCellule(page, adresse) {
  return page.evaluate((adresse) => {
    const p = parseA1(adresse);
    const b = tds[p.r][p.c].getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height, cx: b.x + b.width / 2, cy: b.y + b.height / 2 };
  }, adresse);
}

// The visible part of the grid's scrolling area, in window pixels.
async function boiteGrille(page) {
  return page.evaluate(() => {
    const w = document.getElementById('grid-wrap');
    const b = w.getBoundingClientRect();
    return { x: b.x, y: b.y, right: b.x + w.clientWidth, bottom: b.y + w.clientHeight, top: w.scrollTop, left: w.scrollLeft };
  });
}

module.exports = { chargerFeuille, selection, boiteCellule, boiteGrille };
