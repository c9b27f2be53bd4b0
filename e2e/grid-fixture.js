// Helpers of the grid's browser tests: put a small sheet in place of the
// workbook, read the selection back as A1 text, and find cells on screen.
'use strict';

// fixture: { values: { A5: 'x', … }, styles: { A5: { b: true }, … }, extra: sheet
// members (hiddenRows, merges, freeze, colW, …), from: the starting selection
// as "B2" or "B2:D4" }.
async function chargerFeuille(page, fixture = {}) {
  await page.evaluate((fixture) => {
    grivo.closeMenus();
    const s = grivo.newSheet('Essai');
    for (const [a, v] of Object.entries(fixture.values || {})) {
      const p = grivo.parseA1(a);
      s.cells[grivo.K(p.r, p.c)] = { v };
    }
    for (const [a, st] of Object.entries(fixture.styles || {})) {
      const p = grivo.parseA1(a);
      s.cells[grivo.K(p.r, p.c)] = { v: '', ...s.cells[grivo.K(p.r, p.c)], s: st };
    }
    Object.assign(s, fixture.extra || {});
    grivo.wb = { title: 'Essai', sheets: [grivo.normalizeSheet(s)], active: 0, names: {} };
    // No step of an earlier sheet is left to undo or redo.
    grivo.undoStack.length = 0;
    grivo.redoStack.length = 0;
    const [a, e = a] = (fixture.from || 'A1').split(':').map(grivo.parseA1);
    grivo.setSel(a.r, a.c, e.r, e.c);
    grivo.applyColWidths();
    grivo.render();
    const wrap = document.getElementById('grid-wrap');
    wrap.scrollTop = 0;
    wrap.scrollLeft = 0;
    grivo.ensureVisible(grivo.sel.er, grivo.sel.ec);
    grivo.ensureVisible(grivo.sel.ar, grivo.sel.ac);
    wrap.focus({ preventScroll: true });
  }, fixture);
}

async function selection(page) {
  return page.evaluate(() => {
    const { A1, sel } = grivo;
    const a = A1(sel.ar, sel.ac);
    const e = A1(sel.er, sel.ec);
    return a === e ? a : a + ':' + e;
  });
}

// The cell's box in window pixels.
async function boiteCellule(page, adresse) {
  return page.evaluate((adresse) => {
    const p = grivo.parseA1(adresse);
    const b = grivo.tds[p.r][p.c].getBoundingClientRect();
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
