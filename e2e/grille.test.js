'use strict';
// The page shell and the grid in Chromium against the real host: the
// demonstration workbook in every language, drawing rules (render keys,
// merges, frozen panes, hidden rows and columns, wrapping, borders), themes,
// zoom, the shared controls, and hostile workbook contents shown as text.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage, capture } = require('./harness');

let s;
test.before(async () => { s = await ouvrirPage(); });
test.after(async () => { if (s) await s.fermer(); });

const origine = () => new URL(s.hote.url).origin;

// Local storage is written from another page of the same origin, so the grid
// page's own save on leaving cannot overwrite the prepared contents.
async function charger(stockage = {}) {
  await s.page.goto(origine() + '/icon.png');
  await s.page.evaluate((entrees) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(entrees)) localStorage.setItem(k, v);
  }, stockage);
  await s.page.goto(s.hote.url);
  await s.page.waitForSelector('#grid td');
}

function classeur(feuille, membres = {}) {
  return JSON.stringify({ title: 'Essai', sheets: [{ name: 'F', cells: {}, ...feuille }], active: 0, names: {}, ...membres });
}

const texte = (sel) => s.page.$eval(sel, (el) => el.textContent);
const cellule = (r, c) => `#grid td[data-r="${r}"][data-c="${c}"]`;
const espaces = (x) => x.replace(/\s/g, ' ');

test('the demonstration workbook is drawn in each interface language', async () => {
  const cas = [
    { langue: 'fr', prix: '1 299,99 $', vrai: 'VRAI', erreur: '#DIV/0!', pret: 'Prêt', fichier: 'Fichier', barre: 'Barre de formule' },
    { langue: 'en', prix: '$1,299.99', vrai: 'TRUE', erreur: '#DIV/0!', pret: 'Ready', fichier: 'File', barre: 'Formula bar' },
    { langue: 'es', prix: '1299,99 CAD', vrai: 'VERDADERO', erreur: '#¡DIV/0!', pret: 'Listo', fichier: 'Archivo', barre: 'Barra de fórmulas' },
    { langue: 'de', prix: '1.299,99 CA$', vrai: 'WAHR', erreur: '#DIV/0!', pret: 'Bereit', fichier: 'Datei', barre: 'Bearbeitungsleiste' },
    { langue: 'pt', prix: 'CA$ 1.299,99', vrai: 'VERDADEIRO', erreur: '#DIV/0!', pret: 'Pronto', fichier: 'Arquivo', barre: 'Barra de fórmulas' },
  ];
  for (const c of cas) {
    await charger({ 'grivo-langue': c.langue });
    const attendu = await s.page.evaluate(() => ({
      titre: grivo.tq('Classeur de démonstration'), produit: grivo.tq('Produit'), atteint: grivo.tq('Atteint'),
    }));
    assert.strictEqual(await s.page.$eval('#wb-title', (el) => el.value), attendu.titre, c.langue);
    assert.strictEqual(await texte(cellule(0, 0)), attendu.produit, c.langue);
    assert.strictEqual(espaces(await texte(cellule(1, 2))), c.prix, c.langue);
    assert.strictEqual(await texte(cellule(8, 8)), attendu.atteint, c.langue);
    assert.strictEqual(await texte('#mode'), c.pret, c.langue);
    assert.strictEqual(await texte('[data-menu="m-file"]'), c.fichier + ' ▼', c.langue);
    assert.strictEqual(await s.page.getByRole('textbox', { name: c.barre, exact: true }).count(), 1, c.langue);
    await s.page.evaluate(() => {
      grivo.cur().cells['20,0'] = { v: '=1/0' };
      grivo.cur().cells['20,1'] = { v: '=1=1' };
      grivo.render();
    });
    assert.strictEqual(await texte(cellule(20, 0)), c.erreur, c.langue);
    assert.strictEqual(await texte(cellule(20, 1)), c.vrai, c.langue);
    assert.deepStrictEqual(await s.page.$eval(cellule(20, 0), (el) => [...el.classList]), ['e']);
    assert.deepStrictEqual(await s.page.$eval(cellule(20, 1), (el) => [...el.classList]), ['bo']);
  }
  assert.deepStrictEqual(s.erreurs, []);
  await charger({ 'grivo-langue': 'fr' });
  await capture(s.page, 'classeur-demonstration');
});

test('the interface fonts come from the document itself', async () => {
  await charger({ 'grivo-langue': 'fr' });
  const r = await s.page.evaluate(async () => {
    await document.fonts.ready;
    const chargees = [...document.fonts].filter((f) => f.status === 'loaded').map((f) => `${f.family.replace(/"/g, '')} ${f.weight} ${f.style}`);
    return { chargees, cellule: getComputedStyle(document.querySelector('#grid td')).fontFamily.split(',')[0] };
  });
  for (const face of ['IBM Plex Sans 400 normal', 'IBM Plex Sans 600 normal', 'IBM Plex Mono 400 normal']) {
    assert.ok(r.chargees.includes(face), face);
  }
  assert.strictEqual(r.cellule, '"IBM Plex Sans"');
});

test('an unchanged sheet is not rewritten and a one-cell change touches that cell only', async () => {
  await charger({ 'grivo-langue': 'fr' });
  const r = await s.page.evaluate(() => {
    // A merge on the sheet: its spans must not be rewritten either.
    grivo.cur().merges.push('B15:D16');
    grivo.render();
    const obs = new MutationObserver(() => {});
    obs.observe(document.getElementById('grid'), { subtree: true, childList: true, characterData: true, attributes: true });
    grivo.render();
    const deuxieme = obs.takeRecords().length;
    grivo.cur().cells['19,10'] = { v: 'bonjour' };
    grivo.render();
    const cibles = obs.takeRecords().map((m) => (m.target.nodeType === 1 ? m.target : m.target.parentNode));
    obs.disconnect();
    return { deuxieme, cibles: [...new Set(cibles.map((el) => el.dataset.r + ',' + el.dataset.c))] };
  });
  assert.strictEqual(r.deuxieme, 0);
  assert.deepStrictEqual(r.cibles, ['19,10']);
});

test('moving the selection repaints without evaluating', async () => {
  await charger({ 'grivo-langue': 'fr' });
  const r = await s.page.evaluate(() => {
    // Every value computed stays in the per-sheet caches until the next
    // render clears them: an evaluation would replace or grow them.
    const valeurs = () => grivo.caches.map((m) => [...m]);
    const caches = grivo.caches;
    const avant = valeurs();
    grivo.setSel(1, 2, 9, 5);
    grivo.onSelChange();
    const memes = grivo.caches === caches && JSON.stringify(valeurs()) === JSON.stringify(avant);
    return { memes, stats: document.getElementById('stats').textContent, nom: document.getElementById('namebox').value };
  });
  assert.strictEqual(r.memes, true, 'nothing was evaluated');
  assert.strictEqual(r.nom, 'C2:F10');
  assert.match(r.stats, /^Somme .+ · Moyenne .+ · Min .+ · Max .+ · Nb 32$/);
});

test('status statistics, formula bar and mode indicator', async () => {
  await charger({ 'grivo-langue': 'fr', 'tableur-grivo-v1': classeur({ cells: { '1,0': { v: 'x' }, '0,1': { v: '4' }, '5,5': { v: '=2+3' } } }) });
  const cas = [
    { sel: [0, 0, 1, 1], stats: 'Somme 4 · Moyenne 4 · Min 4 · Max 4 · Nb 2', nom: 'A1:B2', fx: '' },
    { sel: [1, 0, 1, 0], stats: '', nom: 'A2', fx: 'x' },
    { sel: [5, 5, 5, 5], stats: '', nom: 'F6', fx: '=2+3' },
    { sel: [10, 10, 12, 12], stats: '', nom: 'K11:M13', fx: '' },
    { sel: [1, 0, 0, 0], stats: 'Nb 1', nom: 'A1:A2', fx: 'x' },
  ];
  for (const c of cas) {
    const r = await s.page.evaluate((g) => {
      grivo.setSel(...g);
      grivo.onSelChange();
      return { stats: document.getElementById('stats').textContent, nom: document.getElementById('namebox').value, fx: document.getElementById('fx').value };
    }, c.sel);
    assert.deepStrictEqual(r, { stats: c.stats, nom: c.nom, fx: c.fx }, JSON.stringify(c.sel));
  }
  const modes = await s.page.evaluate(() => ['Entrer', 'Pointer', 'Prêt'].map((k) => {
    grivo.setMode(k);
    const el = document.getElementById('mode');
    return [el.textContent, el.classList.contains('act'), getComputedStyle(el).textTransform];
  }));
  assert.deepStrictEqual(modes, [['Entrer', true, 'uppercase'], ['Pointer', true, 'uppercase'], ['Prêt', false, 'uppercase']]);
});

test('merges draw the anchor across the area and hide the covered cells', async () => {
  await charger({ 'tableur-grivo-v1': classeur({
    cells: { '0,0': { v: 'ancre' }, '0,1': { v: 'cachée' }, '3,3': { v: 'bloc' } },
    merges: ['A1:C1', 'D4:E6', 'pas une plage', 'B1:B1'],
  }) });
  const r = await s.page.evaluate(() => {
    const td = (r, c) => document.querySelector(`#grid td[data-r="${r}"][data-c="${c}"]`);
    const b = (el) => el.getBoundingClientRect();
    grivo.setSel(0, 0, 0, 2);
    grivo.onSelChange();
    const nom = document.getElementById('namebox').value;
    const largeurs = [0, 1, 2].map((c) => b(document.querySelector(`#grid th[data-c="${c}"]`)).width).reduce((x, y) => x + y);
    return {
      span: [td(0, 0).colSpan, td(3, 3).colSpan, td(3, 3).rowSpan],
      couvertes: [td(0, 1), td(0, 2), td(3, 4), td(5, 4)].map((el) => [el.className, el.textContent, getComputedStyle(el).display]),
      largeur: Math.abs(b(td(0, 0)).width - largeurs) < 1,
      nom,
      fusion: grivo.selIsMerge({ r1: 0, c1: 0, r2: 0, c2: 2 }),
      insel: document.querySelectorAll('#grid td.in-sel').length,
    };
  });
  assert.deepStrictEqual(r.span, [3, 2, 3]);
  for (const c of r.couvertes) assert.deepStrictEqual(c, ['mcov', '', 'none']);
  assert.ok(r.largeur, 'the anchor spans the three columns');
  assert.strictEqual(r.nom, 'A1');
  assert.strictEqual(r.fusion, true);
  assert.strictEqual(r.insel, 0, 'a merged area selected alone is not tinted');
  const apres = await s.page.evaluate(() => {
    grivo.cur().merges = [];
    grivo.render();
    const td = (r, c) => document.querySelector(`#grid td[data-r="${r}"][data-c="${c}"]`);
    return [td(0, 0).colSpan, td(0, 1).textContent, td(3, 3).rowSpan];
  });
  assert.deepStrictEqual(apres, [1, 'cachée', 1], 'removing the merge restores the cells');
});

// The rows are laid out in blocks of tables; whatever the merges and frozen
// rows, a merged area keeps its rows in one table, the frozen rows stay in the
// grid's own table, and the rows follow each other without a gap.
test('row blocks never split a merged area and leave no gap between rows', async () => {
  await charger({ 'tableur-grivo-v1': classeur({ cells: { '0,0': { v: 'x' } } }) });
  const cases = [
    [{ r: 0, c: 0 }, []],
    [{ r: 3, c: 1 }, ['A3:A5', 'B9:C12', 'D20:D21', 'E40:F66']],
    [{ r: 0, c: 0 }, ['A10:A11', 'B11:B31', 'C195:D200']],
    [{ r: 12, c: 0 }, []],
  ];
  const found = await s.page.evaluate(async (cases) => {
    const out = [];
    for (const [freeze, merges] of cases) {
      grivo.cur().freeze = freeze;
      grivo.cur().merges = merges;
      grivo.render();
      await new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
      const rows = grivo.rowEls;
      const table = (r) => rows[r].closest('table');
      const faults = [];
      for (const text of merges) {
        const [a, b] = text.split(':').map(grivo.parseA1);
        if (table(a.r) !== table(Math.min(b.r, rows.length - 1))) faults.push(`${text} split`);
      }
      for (let r = 0; r < freeze.r; r++) if (table(r).id !== 'grid') faults.push(`row ${r + 1} not frozen`);
      for (let r = 1; r < rows.length; r++) {
        const gap = rows[r].getBoundingClientRect().top - rows[r - 1].getBoundingClientRect().bottom;
        if (Math.abs(gap) > 0.5) faults.push(`gap of ${gap} px above row ${r + 1}`);
      }
      out.push(faults.slice(0, 5));
    }
    return out;
  }, cases);
  assert.deepStrictEqual(found, cases.map(() => []));
});

test('frozen rows and columns stay in place, skipping hidden rows', async () => {
  const cells = {};
  for (let r = 0; r < 60; r++) for (let c = 0; c < 3; c++) cells[`${r},${c}`] = { v: `${r}-${c}` };
  await charger({ 'tableur-grivo-v1': classeur({ cells, freeze: { r: 3, c: 1 }, hiddenRows: { 1: true } }) });
  const r = await s.page.evaluate(async () => {
    const wrap = document.getElementById('grid-wrap');
    const td = (r, c) => document.querySelector(`#grid td[data-r="${r}"][data-c="${c}"]`);
    const tete = document.querySelector('#grid thead tr').getBoundingClientRect().bottom;
    const gauche = document.querySelector('#grid th.rh').getBoundingClientRect().right;
    grivo.setSel(0, 0);
    grivo.onSelChange();
    wrap.scrollTop = 600;
    wrap.scrollLeft = 400;
    await new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
    const b = (el) => el.getBoundingClientRect();
    const boite = document.getElementById('sel-box');
    const ecart = (td) => [Math.round(b(boite).left - b(td).left), Math.round(b(boite).top - b(td).top)];
    const coin = ecart(td(0, 0));
    grivo.setSel(2, 2);
    grivo.onSelChange();
    return {
      coin, ligneFigee: ecart(td(2, 2)),
      haut1: Math.round(b(td(0, 2)).top - tete),
      row3SousRow1: Math.round(b(td(2, 2)).top - b(td(0, 2)).bottom),
      bordure: getComputedStyle(td(2, 2)).borderBottomWidth,
      colA: Math.round(b(td(30, 0)).left - gauche),
      enteteA: Math.round(b(document.querySelector('#grid th.ch[data-c="0"]')).left - b(td(30, 0)).left),
      bordureA: getComputedStyle(td(30, 0)).borderRightWidth,
      defile: Math.round(b(td(30, 1)).left - gauche) < 0,
    };
  });
  assert.deepStrictEqual(r, {
    coin: [-1, -1], ligneFigee: [-1, -1], haut1: 0, row3SousRow1: 0, bordure: '2px', colA: 0, enteteA: 0, bordureA: '2px', defile: true,
  }, 'the selection box stays on frozen cells while the grid scrolls');
});

test('hidden rows and columns take no room; row heights apply', async () => {
  await charger({ 'tableur-grivo-v1': classeur({
    cells: { '4,2': { v: 'cachée' } }, hiddenRows: { 4: true }, hiddenCols: { 2: true }, rowH: { 7: 40 },
  }) });
  const r = await s.page.evaluate(() => {
    const td = (r, c) => document.querySelector(`#grid td[data-r="${r}"][data-c="${c}"]`);
    const b = (el) => el.getBoundingClientRect();
    return {
      ligne: Math.round(b(td(5, 0)).top - b(td(3, 0)).bottom),
      colonne: Math.round(b(td(0, 3)).left - b(td(0, 1)).right),
      entete: getComputedStyle(document.querySelector('#grid th[data-c="2"]')).visibility,
      hauteur: Math.round(b(td(7, 0)).height),
      rowH: [grivo.rowH(7), grivo.rowH(4)],
    };
  });
  assert.deepStrictEqual(r, { ligne: 0, colonne: 0, entete: 'hidden', hauteur: 40, rowH: [40, 25] });
  const montre = await s.page.evaluate(() => {
    grivo.cur().hiddenCols = {};
    grivo.cur().hiddenRows = {};
    grivo.applyColWidths();
    grivo.render();
    const td = document.querySelector('#grid td[data-r="4"][data-c="2"]');
    return [td.textContent, Math.round(td.getBoundingClientRect().width)];
  });
  assert.deepStrictEqual(montre, ['cachée', 96]);
});

test('cell styles: wrapping, borders, indents, alignment, tooltips', async () => {
  const long = 'un texte assez long pour passer sur plusieurs lignes dans sa colonne';
  await charger({ 'grivo-langue': 'fr', 'tableur-grivo-v1': classeur({ cells: {
    '0,0': { v: long, s: { wrap: true } },
    '0,1': { v: long },
    '2,0': { v: 'b', s: { bd: 1, bb: 2 } },
    '2,1': { v: '5', s: { al: 'r', ind: 2 } },
    '2,2': { v: 'n', s: { b: true, i: true, u: true, st: true, al: 'c', bg: 'jaune', col: 'rouge', fs: 18, ff: 'Georgia', va: 't' } },
    '3,0': { v: 'lien', s: { link: 'https://exemple.org' } },
    '3,1': { v: 'les deux', s: { link: 'https://exemple.org' }, note: 'une note' },
  } }) });
  const r = await s.page.evaluate(() => {
    const td = (r, c) => document.querySelector(`#grid td[data-r="${r}"][data-c="${c}"]`);
    const cs = (el) => getComputedStyle(el);
    const e = td(2, 2);
    return {
      hautW: td(0, 0).offsetHeight > 40, ligneW: td(0, 0).scrollWidth <= td(0, 0).clientWidth,
      bordures: [...cs(td(2, 0)).boxShadow.matchAll(/(-?\d+)px (-?\d+)px 0px 0px inset/g)].map((m) => m[1] + ' ' + m[2]),
      retrait: [cs(td(2, 1)).paddingLeft, cs(td(2, 1)).paddingRight],
      classes: e.className,
      look: [cs(e).fontWeight, cs(e).fontStyle, cs(e).textDecorationLine, cs(e).textAlign, cs(e).fontSize, cs(e).verticalAlign, cs(e).fontFamily.split(',')[0]],
      fond: cs(e).backgroundColor, encre: cs(e).color,
      bulles: [td(3, 0).title, td(3, 1).title],
    };
  });
  assert.strictEqual(r.hautW, true, 'a wrapped cell grows its row');
  assert.strictEqual(r.ligneW, true, 'a wrapped cell keeps its text inside the column');
  assert.deepStrictEqual(r.bordures, ['0 1', '0 -2', '1 0', '-1 0'], 'top, bottom, left, right');
  assert.deepStrictEqual(r.retrait, ['6px', '34px']);
  assert.strictEqual(r.classes, 'ac B I U S');
  assert.deepStrictEqual(r.look, ['600', 'italic', 'underline line-through', 'center', '18px', 'top', 'Georgia']);
  assert.strictEqual(r.fond, 'rgb(255, 242, 184)');
  assert.strictEqual(r.encre, 'rgb(192, 38, 26)');
  assert.deepStrictEqual(r.bulles, ['https://exemple.org\nCtrl+clic pour ouvrir le lien', 'une note']);
  const formules = await s.page.evaluate(() => {
    grivo.cur().cells['5,0'] = { v: '=2+3' };
    grivo.showFormulas = true;
    grivo.render();
    const a = document.querySelector('#grid td[data-r="5"][data-c="0"]').textContent;
    grivo.showFormulas = false;
    grivo.render();
    return [a, document.querySelector('#grid td[data-r="5"][data-c="0"]').textContent];
  });
  assert.deepStrictEqual(formules, ['=2+3', '5']);
});

test('the colour tokens follow the theme', async () => {
  await charger({ 'tableur-grivo-v1': classeur({ cells: { '0,0': { v: 'x', s: { bg: 'jaune' } } } }) });
  const cas = [
    { schema: 'light', attribut: null, bg: '#edf0f4', jaune: 'rgb(255, 242, 184)' },
    { schema: 'dark', attribut: null, bg: '#0f1319', jaune: 'rgb(74, 62, 16)' },
    { schema: 'dark', attribut: 'light', bg: '#edf0f4', jaune: 'rgb(255, 242, 184)' },
    { schema: 'light', attribut: 'dark', bg: '#0f1319', jaune: 'rgb(74, 62, 16)' },
  ];
  for (const c of cas) {
    await s.page.emulateMedia({ colorScheme: c.schema });
    const r = await s.page.evaluate((attribut) => {
      if (attribut) document.documentElement.dataset.theme = attribut;
      else delete document.documentElement.dataset.theme;
      const racine = getComputedStyle(document.documentElement);
      return { bg: racine.getPropertyValue('--bg').trim(), jaune: getComputedStyle(document.querySelector('#grid td')).backgroundColor };
    }, c.attribut);
    assert.deepStrictEqual(r, { bg: c.bg, jaune: c.jaune }, JSON.stringify(c));
  }
  await s.page.emulateMedia({ colorScheme: 'light' });
});

test('the zoom scales the grid layer only, and a stored zoom is checked', async () => {
  const cas = [['100', 1], ['40', 1], ['300', 1], ['abc', 1], ['150', 1.5], ['75', 0.75]];
  for (const [stocke, facteur] of cas) {
    await charger({ 'grivo-zoom': stocke });
    assert.strictEqual(await s.page.evaluate(() => grivo.zoomF()), facteur, stocke);
  }
  await charger({});
  const r = await s.page.evaluate(() => {
    grivo.setSel(3, 2);
    grivo.setZoom(200);
    const td = document.querySelector('#grid td[data-r="3"][data-c="2"]').getBoundingClientRect();
    const boite = document.getElementById('sel-box').getBoundingClientRect();
    return {
      zoom: document.getElementById('grid-inner').style.zoom, stocke: localStorage.getItem('grivo-zoom'),
      boite: Math.abs(boite.left - (td.left - 2)) <= 1 && Math.abs(boite.width - (td.width + 2)) <= 2,
      barre: getComputedStyle(document.querySelector('.fxbar')).zoom,
    };
  });
  assert.deepStrictEqual(r, { zoom: '2', stocke: '200', boite: true, barre: '1' });
  // At every zoom of the list the selection box frames its cells, merged and frozen ones included.
  await charger({ 'tableur-grivo-v1': classeur({ cells: { '0,0': { v: 'a' } }, merges: ['B2:C3'], freeze: { r: 1, c: 1 } }) });
  for (const z of [50, 75, 90, 100, 110, 125, 150, 200]) {
    const ecarts = await s.page.evaluate((z) => {
      grivo.setZoom(z);
      return [[0, 0, 0, 0], [1, 1, 1, 1], [4, 3, 6, 5]].map(([r1, c1, r2, c2]) => {
        grivo.setSel(r1, c1, r2, c2);
        grivo.onSelChange();
        const a = document.querySelector(`#grid td[data-r="${r1}"][data-c="${c1}"]`).getBoundingClientRect();
        const b = document.querySelector(`#grid td[data-r="${r2}"][data-c="${c2}"]`).getBoundingClientRect();
        const boite = document.getElementById('sel-box').getBoundingClientRect();
        const f = z / 100;
        return Math.max(Math.abs(boite.left - (a.left - f)), Math.abs(boite.top - (a.top - f)),
          Math.abs(boite.right - b.right), Math.abs(boite.bottom - b.bottom));
      });
    }, z);
    for (const e of ecarts) assert.ok(e <= 1.5, `zoom ${z}: the box is ${e}px off`);
  }
  await s.page.evaluate(() => grivo.setZoom(100));
  assert.strictEqual(await s.page.$eval('#grid-inner', (el) => el.style.zoom), '');
});

test('a toast shows one message at a time and runs its action', async () => {
  await charger({ 'grivo-langue': 'en' });
  await s.page.clock.install();
  await s.page.evaluate(() => grivo.toast('Fermer'));
  assert.strictEqual(await texte('#toast'), 'Close', 'looked up in the table');
  await s.page.clock.runFor(2900);
  assert.strictEqual(await s.page.$eval('#toast', (el) => el.hidden), true, 'gone after 2.8 s');
  await s.page.evaluate(() => { window.__action = 0; grivo.toast('un', { label: 'Fermer', fn: () => { window.__action++; } }); });
  await s.page.clock.runFor(5000);
  await s.page.evaluate(() => grivo.toast('deux', { label: 'Encore', fn: () => { window.__action += 10; } }));
  assert.strictEqual(await texte('#toast'), 'deuxEncore', 'the second replaces the first and its action');
  await s.page.clock.runFor(5000);
  assert.strictEqual(await s.page.$eval('#toast', (el) => el.hidden), false, 'an action keeps it 6 s');
  await s.page.click('#toast button');
  assert.deepStrictEqual(await s.page.evaluate(() => [window.__action, document.getElementById('toast').hidden]), [10, true]);
});

test('the dialog: translated title and body, Escape, × and backdrop close it, focus returns to the grid', async () => {
  await charger({ 'grivo-langue': 'en' });
  const ouvrir = () => s.page.evaluate(() => grivo.openModal('Fermer', '<p>Feuilles</p><input id="champ-essai" type="text">'));
  await ouvrir();
  assert.deepStrictEqual(await s.page.evaluate(() => [
    document.getElementById('modal-title').textContent, document.querySelector('#modal-body p').textContent, document.activeElement.id,
  ]), ['Close', 'Sheets', 'champ-essai']);
  await s.page.keyboard.press('Escape');
  assert.deepStrictEqual(await s.page.evaluate(() => [document.getElementById('modal').hidden, document.getElementById('modal-body').childElementCount, document.activeElement.id]), [true, 0, 'grid-wrap']);
  await ouvrir();
  await s.page.click('.modal-x');
  assert.strictEqual(await s.page.$eval('#modal', (el) => el.hidden), true, '× closes');
  await ouvrir();
  await s.page.mouse.click(700, 450);
  assert.strictEqual(await s.page.$eval('#modal', (el) => el.hidden), false, 'a press on the panel keeps it');
  await s.page.mouse.click(5, 5);
  assert.strictEqual(await s.page.$eval('#modal', (el) => el.hidden), true, 'a press on the backdrop closes');
});

test('menus are kept inside the window and close on an outside press', async () => {
  await charger({ 'grivo-langue': 'en' });
  const items = [{ label: 'Fermer', act: 'x', k: 'Ctrl+W' }, '-', { label: 'Feuilles', act: 'y', i: 2, v: '"><img src=x>', danger: true }];
  const cas = [
    { vue: [1400, 900], point: [100, 120], attendu: 'exact' },
    { vue: [1400, 900], point: [1395, 895], attendu: 'bord' },
    { vue: [150, 60], point: [100, 40], attendu: 'coin' },
  ];
  for (const c of cas) {
    await s.page.setViewportSize({ width: c.vue[0], height: c.vue[1] });
    const r = await s.page.evaluate(([x, y, items]) => {
      grivo.showCtx(x, y, items);
      const b = document.getElementById('ctx').getBoundingClientRect();
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, w: innerWidth, h: innerHeight };
    }, [...c.point, items]);
    if (c.attendu === 'exact') assert.deepStrictEqual([r.left, r.top], c.point);
    if (c.attendu === 'bord') assert.deepStrictEqual([r.w - r.right, r.h - r.bottom], [8, 8]);
    if (c.attendu === 'coin') assert.deepStrictEqual([r.left, r.top], [8, 8]);
  }
  await s.page.setViewportSize({ width: 1400, height: 900 });
  const entrees = await s.page.evaluate((items) => {
    grivo.showCtx(50, 50, items);
    return [...document.getElementById('ctx').children].map((el) => [el.className, el.textContent, el.dataset.act, el.dataset.i, el.dataset.v]);
  }, items);
  assert.deepStrictEqual(entrees, [
    ['mi', 'CloseCtrl+W', 'x', undefined, undefined],
    ['msep', '', undefined, undefined, undefined],
    ['mi danger', 'Sheets', 'y', '2', '"><img src=x>'],
  ]);
  assert.strictEqual(await s.page.$$eval('#ctx img', (l) => l.length), 0);
  await s.page.mouse.click(900, 600);
  assert.strictEqual(await s.page.$eval('#ctx', (el) => el.hidden), true, 'an outside press closes the menu');
  await s.page.evaluate((items) => grivo.showCtx(50, 50, items), items);
  await s.page.setViewportSize({ width: 1300, height: 900 });
  // The resize event reaches the page after the viewport change returns.
  await s.page.waitForFunction(() => document.getElementById('ctx').hidden, null, { timeout: 3000 });
  await s.page.setViewportSize({ width: 1400, height: 900 });
});

test('hostile workbook texts are shown as text and run nothing', async () => {
  const piege = '<img src=x onerror="window.__pirate=1">';
  const fin = '</script><script>window.__pirate=2</script>';
  const js = 'javascript:window.__pirate=3';
  await charger({ 'tableur-grivo-v1': JSON.stringify({
    title: piege,
    sheets: [{
      name: '<b onmouseover="window.__pirate=4">F</b>',
      cells: {
        '0,0': { v: piege, note: fin },
        '1,0': { v: fin },
        '2,0': { v: js, s: { link: js } },
        '3,0': { v: 'x', s: { bg: 'jaune;background-image:url(javascript:alert(1))', ff: 'x";color:red', col: 'red' } },
      },
      merges: ['<img src=x onerror="window.__pirate=5">'],
    }],
    active: 0, names: {},
  }) });
  await s.page.evaluate(([piege]) => { grivo.setSel(0, 0); grivo.onSelChange(); grivo.toast(piege); grivo.openModal(piege, '<p>' + grivo.esc(piege) + '</p>'); }, [piege]);
  const r = await s.page.evaluate(() => {
    const td = (r, c) => document.querySelector(`#grid td[data-r="${r}"][data-c="${c}"]`);
    return {
      pirate: window.__pirate,
      images: document.querySelectorAll('img').length,
      textes: [td(0, 0).textContent, td(1, 0).textContent, td(2, 0).textContent],
      bulles: [td(0, 0).title, td(2, 0).title.split('\n')[0]],
      style: td(3, 0).getAttribute('style'),
      titre: document.getElementById('wb-title').value,
      barres: [document.getElementById('fx').value, document.getElementById('toast').textContent, document.getElementById('modal-title').textContent, document.querySelector('#modal-body p').textContent],
    };
  });
  assert.strictEqual(r.pirate, undefined);
  assert.strictEqual(r.images, 0);
  assert.deepStrictEqual(r.textes, [piege, fin, js]);
  assert.deepStrictEqual(r.bulles, [fin, js]);
  assert.strictEqual(r.style, null, 'no stored text reaches the style sheet');
  assert.strictEqual(r.titre, piege);
  assert.deepStrictEqual(r.barres, [piege, piege, piege, piege]);
  await s.page.evaluate(() => grivo.closeModal());
  // Even a style set in memory past the workbook's own checks draws nothing of its text.
  const enMemoire = await s.page.evaluate(() => {
    grivo.cur().cells['5,0'] = { v: 'y', s: { bt: '1px red;x', bg: 'x;y', al: 'x y', va: 'constructor', fs: '12px;color:red', ind: Infinity, ff: 'x"' } };
    grivo.render();
    const td = document.querySelector('#grid td[data-r="5"][data-c="0"]');
    return [td.getAttribute('style'), td.className];
  });
  assert.deepStrictEqual(enMemoire, [null, '']);
  assert.deepStrictEqual(s.erreurs, []);
});
