// Reading the workbook at start-up, the debounced saving, failed saves, and
// saves made by another window of the page sharing the same local storage.
import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { memoireLocale } from '../test-support/globals.js';
import { loadPage, pageGlobal } from '../test-support/load-page.js';

const LS = 'tableur-grivo-v1';

// A clock that runs only when the test says so.
function horloge() {
  let maintenant = 0;
  let suivant = 1;
  const attente = new Map();
  return {
    setTimeout: (f, ms) => { attente.set(suivant, { f, quand: maintenant + ms }); return suivant++; },
    clearTimeout: (id) => { attente.delete(id); },
    avancer(ms) {
      maintenant += ms;
      for (const [id, { f, quand }] of [...attente].sort((a, b) => a[1].quand - b[1].quand)) {
        if (quand <= maintenant && attente.delete(id)) f();
      }
    },
    get enAttente() { return attente.size; },
  };
}

// A page with its own storage, clock, toasts and window listeners, its
// storage watch installed as at start-up.
function page({ stocke = {}, stockage, langue = 'fr' } = {}) {
  const h = horloge();
  const ecouteurs = {};
  const memoire = stockage || memoireLocale(stocke);
  const document = fakeDocument();
  const p = loadPage({
    languages: [langue],
    globals: {
      document,
      localStorage: memoire,
      setTimeout: h.setTimeout,
      clearTimeout: h.clearTimeout,
      addEventListener: (type, f) => { ecouteurs[type] = f; },
    },
  });
  p.installerStockage();
  return { p, h, ecouteurs, memoire, toasts: () => [...document.toasts] };
}

function ouvrir(p) {
  p.wb = p.loadWorkbook();
  return p.wb.title;
}

const texteDuClasseur = (w) => JSON.stringify({ title: w.title, sheets: w.sheets, active: w.active, names: w.names });

const classeur = (membres) => JSON.stringify({ title: 'Mon classeur', sheets: [{ name: 'A', cells: { '0,0': { v: '1' } } }], active: 0, names: {}, ...membres });

test('what is stored decides the workbook opened at start-up', async (t) => {
  const cas = [
    ['nothing stored', undefined, 'Classeur de démonstration', false],
    ['not JSON', 'pas du json {', 'Classeur de démonstration', true],
    ['no sheet', '{"sheets": []}', 'Classeur de démonstration', true],
    ['sheets that are no sheets', '{"sheets": [1, "a"]}', 'Classeur de démonstration', true],
    ['a blank text', '  ', 'Classeur de démonstration', false],
    ['a workbook', classeur(), 'Mon classeur', false],
  ];
  for (const [nom, texte, titre, garde] of cas) {
    await t.test(nom, () => {
      const { p, memoire } = page({ stocke: texte === undefined ? {} : { [LS]: texte } });
      assert.strictEqual(ouvrir(p), titre);
      assert.strictEqual(memoire.getItem(LS + '-illisible'), garde ? texte : null);
      assert.strictEqual(memoire.getItem(LS), texte === undefined ? null : texte, 'nothing is written on reading');
    });
  }
});

test('the active sheet is clamped and every sheet normalised on loading', () => {
  const cas = [[7, 2], [-3, 0], ['x', 0], [1.8, 1], [null, 0]];
  for (const [actif, attendu] of cas) {
    const texte = JSON.stringify({ title: 'T', sheets: [{ name: 'A', cells: {}, freezeRow: true }, { name: 'B' }, { name: 'C' }], active: actif });
    const { p } = page({ stocke: { [LS]: texte } });
    ouvrir(p);
    assert.strictEqual(p.wb.active, attendu, String(actif));
    assert.deepStrictEqual(JSON.parse(JSON.stringify([p.wb.names, p.wb.sheets[0].freeze, 'freezeRow' in p.wb.sheets[0], p.wb.sheets[1].cells])), [{}, { r: 1, c: 0 }, false, {}]);
  }
});

test('storage that cannot be read opens the demonstration workbook', () => {
  const refuse = { getItem() { throw new Error('refusé'); }, setItem() { throw new Error('refusé'); }, removeItem() {} };
  const { p } = page({ stockage: refuse });
  assert.strictEqual(ouvrir(p), 'Classeur de démonstration');
});

test('an untouched demonstration workbook follows the interface language; a changed one stays', () => {
  const anglais = JSON.stringify(page({ langue: 'en' }).p.sampleWorkbook());
  const { p } = page({ stocke: { [LS]: anglais } });
  assert.strictEqual(ouvrir(p), 'Classeur de démonstration');
  assert.strictEqual(p.wb.sheets[0].name, 'Ventes');
  assert.strictEqual(p.wb.sheets[1].cells['10,1'].v, '=SIERREUR(B10/SOMME(B2:B3);0)');

  const change = JSON.parse(anglais);
  change.sheets[1].colW[0] = 250;
  const autre = page({ stocke: { [LS]: JSON.stringify(change) } }).p;
  assert.strictEqual(ouvrir(autre), 'Demo workbook');
  assert.strictEqual(autre.wb.sheets[1].cells['10,1'].v, '=IFERROR(B10/SUM(B2:B3),0)');
});

test('a hostile record loads as data, and nothing of it is run', () => {
  const enorme = 'x'.repeat(1_000_000);
  const texte = JSON.stringify({
    title: '<img src=x onerror="globalThis.__pirate = 1">',
    sheets: [{ name: '<script>globalThis.__pirate = 2</script>', cells: { '0,0': { v: enorme }, '0,1': { v: '=INDIRECT("A1")' } } }],
    names: { PIEGE: '__proto__' },
  }).replace('"names":{', '"names":{"__proto__":{"polluted":true},');
  const { p } = page({ stocke: { [LS]: texte } });
  ouvrir(p);
  assert.strictEqual(p.wb.title, '<img src=x onerror="globalThis.__pirate = 1">');
  assert.strictEqual(p.wb.sheets[0].name, '<script>globalThis.__pirate = 2', 'forbidden characters leave the name, cut to 31 characters');
  assert.strictEqual(p.wb.sheets[0].cells['0,0'].v.length, 1_000_000);
  // Objects made by the page have the page's own Object.prototype.
  assert.strictEqual(Object.getPrototypeOf(p.wb).polluted, undefined);
  assert.strictEqual(typeof pageGlobal(p).__pirate, 'undefined');
  p.clearCaches();
  assert.strictEqual(p.cellValue(0, 0, 1).length, 1_000_000);
});

test('saving waits for 350 ms of quiet and writes compact JSON with the file state', () => {
  const { p, h, memoire } = page();
  ouvrir(p);
  p.scheduleSave();
  h.avancer(200);
  p.wb.title = 'Changé';
  p.scheduleSave();
  h.avancer(349);
  assert.strictEqual(memoire.getItem(LS), null);
  h.avancer(1);
  const texte = memoire.getItem(LS);
  assert.strictEqual(texte, texteDuClasseur(p.wb));
  assert.strictEqual(JSON.parse(texte).title, 'Changé');
  assert.deepStrictEqual(JSON.parse(memoire.getItem(LS + '-meta')), { fileName: null, dirty: false });
  assert.strictEqual(h.enAttente, 0);
});

test('the file state of the file code is saved with the workbook', () => {
  const { p, memoire } = page();
  ouvrir(p);
  p.setFileStateSource(() => ({ fileName: 'Budget.grivo', dirty: true }));
  p.saveNow();
  assert.deepStrictEqual(JSON.parse(memoire.getItem(LS + '-meta')), { fileName: 'Budget.grivo', dirty: true });
});

test('nothing is written while an update installs', () => {
  const { p, memoire } = page();
  ouvrir(p);
  let installation = true;
  p.setInstallingCheck(() => installation);
  p.saveNow();
  assert.strictEqual(memoire.getItem(LS), null);
  installation = false;
  p.saveNow();
  assert.notStrictEqual(memoire.getItem(LS), null);
});

test('a failed save is told once, and again only after a save succeeded', () => {
  let plein = true;
  const memoire = memoireLocale();
  const stockage = { ...memoire, getItem: memoire.getItem, setItem: (k, v) => { if (plein) throw new Error('QuotaExceededError'); memoire.setItem(k, v); } };
  const { p, h, toasts } = page({ stockage });
  ouvrir(p);
  const etapes = [[true, 1], [true, 1], [false, 1], [true, 2], [true, 2]];
  etapes.forEach(([echec, attendu], i) => {
    plein = echec;
    p.wb.title = `T${i}`;
    p.scheduleSave();
    h.avancer(350);
    assert.strictEqual(toasts().length, attendu, `step ${i}`);
  });
  assert.match(toasts()[0], /enregistrement automatique a échoué/);
  assert.strictEqual(p.wb.title, 'T4', 'the workbook on screen is kept');
  plein = false;
  p.saveNow();
  plein = true;
  assert.doesNotThrow(() => p.saveNow());
  assert.strictEqual(toasts().length, 3);
});

test('leaving the page saves at once', () => {
  const { p, ecouteurs, memoire } = page();
  ouvrir(p);
  p.scheduleSave();
  ecouteurs.pagehide();
  assert.notStrictEqual(memoire.getItem(LS), null);
});

// Another window's save arrives as a storage event.
function autreFenetre(ecouteurs, membres, cle = LS) {
  const texte = membres === null ? null : classeur(membres);
  ecouteurs.storage({ key: cle, newValue: texte });
  return texte;
}

test('a window without unsaved changes follows another window\'s save', () => {
  const { p, h, ecouteurs, memoire, toasts } = page();
  ouvrir(p);
  // The refresh after a sheet change saves, as the real one does.
  let rafraichi = 0;
  p.setSheetChangeRefresh(() => { rafraichi++; p.scheduleSave(); });
  const texte = autreFenetre(ecouteurs, { title: 'Fait ailleurs' });
  memoire.setItem(LS, texte);
  assert.strictEqual(p.wb.title, 'Fait ailleurs');
  assert.strictEqual(rafraichi, 1);
  assert.match(toasts().at(-1), /autre fenêtre/);
  // The toast's own timer is pending: no save may run when the delay passes.
  h.avancer(350);
  assert.strictEqual(memoire.getItem(LS + '-meta'), null, 'what was just read is not written back');
  p.saveNow();
  assert.strictEqual(JSON.parse(memoire.getItem(LS)).title, 'Fait ailleurs');
  autreFenetre(ecouteurs, { title: 'Fait ailleurs' });
  assert.strictEqual(rafraichi, 1, 'the same workbook saved again changes nothing here');
  assert.strictEqual(toasts().length, 1);
});

test('a window with an unsaved change keeps it, says so, and saves it', () => {
  const { p, h, ecouteurs, memoire, toasts } = page();
  ouvrir(p);
  p.wb.title = 'Mon travail';
  p.scheduleSave();
  memoire.setItem(LS, autreFenetre(ecouteurs, { title: 'Fait ailleurs' }));
  assert.strictEqual(p.wb.title, 'Mon travail');
  assert.strictEqual(toasts().length, 1);
  h.avancer(350);
  assert.strictEqual(JSON.parse(memoire.getItem(LS)).title, 'Mon travail');
});

test('a window with a cell being edited keeps its workbook, so the edit lands where it was typed', () => {
  const { p, ecouteurs, memoire, toasts } = page();
  const titre = ouvrir(p);
  p.setEditing({ r: 0, c: 0, mode: 'enter', src: 'cell' });
  memoire.setItem(LS, autreFenetre(ecouteurs, { title: 'Fait ailleurs' }));
  assert.strictEqual(p.wb.title, titre);
  assert.match(toasts().at(-1), /gardées/);
});

test('an untouched demonstration workbook saved in another language leaves this window\'s own', () => {
  const anglais = JSON.stringify(page({ langue: 'en' }).p.sampleWorkbook());
  const { p, h, ecouteurs, toasts } = page();
  ouvrir(p);
  ecouteurs.storage({ key: LS, newValue: anglais });
  assert.strictEqual(p.wb.title, 'Classeur de démonstration');
  assert.deepStrictEqual(toasts(), []);
  assert.strictEqual(h.enAttente, 0);
});

test('a record removed by another window is written again by the next save', () => {
  for (const evenement of [{ key: LS, newValue: null }, { key: null, newValue: null }]) {
    const { p, ecouteurs, memoire } = page();
    ouvrir(p);
    p.saveNow();
    memoire.removeItem(LS);
    ecouteurs.storage(evenement);
    p.saveNow();
    assert.notStrictEqual(memoire.getItem(LS), null, JSON.stringify(evenement));
  }
});

test('events that are no other window\'s workbook are ignored', () => {
  const { p, ecouteurs, toasts } = page();
  ouvrir(p);
  p.saveNow();
  const propre = texteDuClasseur(p.wb);
  ecouteurs.storage({ key: LS, newValue: propre });
  ecouteurs.storage({ key: LS, newValue: null });
  ecouteurs.storage({ key: null, newValue: null });
  ecouteurs.storage({ key: LS, newValue: 'pas du json' });
  autreFenetre(ecouteurs, { title: 'Autre clé' }, 'grivo-langue');
  assert.strictEqual(p.wb.title, 'Classeur de démonstration');
  assert.deepStrictEqual(toasts(), []);
});

test('a save scheduled by a render that changed nothing is no change of its own: the window follows', () => {
  const { p, ecouteurs, toasts } = page();
  ouvrir(p);
  p.setSheetChangeRefresh(() => p.scheduleSave());
  p.noteStartText();
  p.scheduleSave();
  autreFenetre(ecouteurs, { title: 'Fait ailleurs' });
  assert.strictEqual(p.wb.title, 'Fait ailleurs');
  assert.match(toasts().at(-1), /mis à jour depuis une autre fenêtre/);
});
