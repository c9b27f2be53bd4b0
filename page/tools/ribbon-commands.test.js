// The logic behind the ribbon's own commands: the freeze marks, the
// recalculation message, the function search of the insert-function dialog,
// and the grid's context menu for a selection.
import '../test-support/globals.js';
import '../engine/functions/index.js';
import test from 'node:test';
import assert from 'node:assert';
import { FLIST } from '../engine/functions/catalogue.js';
import { setWorkbook } from '../engine/open-workbook.js';
import { GRID_MENU, gridMenuItems } from '../grid/context-menu.js';
import { setSel } from '../grid/selection-state.js';
import { newSheet } from '../grid/workbook.js';
import { inLanguage } from '../i18n/lang.js';
import { freezeMarks } from './freeze.js';
import { fxDescription, fxMatches } from './insert-function.js';
import { recalcMessage } from './view-commands.js';

test('freeze marks follow the sheet’s freeze setting', () => {
  const CASES = [
    [{ r: 0, c: 0 }, { frow: '', fcol: '', fsel: '' }],
    [{ r: 1, c: 0 }, { frow: '✓', fcol: '', fsel: '' }],
    [{ r: 0, c: 1 }, { frow: '', fcol: '✓', fsel: '' }],
    [{ r: 2, c: 1 }, { frow: '', fcol: '', fsel: '✓ B3' }],
    [{ r: 1, c: 1 }, { frow: '', fcol: '', fsel: '✓ B2' }],
    [{ r: 3, c: 0 }, { frow: '', fcol: '', fsel: '✓ A4' }],
  ];
  for (const [freeze, marks] of CASES) assert.deepStrictEqual(freezeMarks(freeze), marks, JSON.stringify(freeze));
});

test('the recalculation message takes singular and plural forms and at least 1 ms', () => {
  const CASES = [
    [1, 1, 0.2, 'Recalcul terminé : 1 formule recalculée sur 1 feuille (1 ms).'],
    [0, 1, 3, 'Recalcul terminé : 0 formule recalculée sur 1 feuille (3 ms).'],
    [12, 3, 41.6, 'Recalcul terminé : 12 formules recalculées sur 3 feuilles (42 ms).'],
  ];
  for (const [n, sheets, ms, text] of CASES) assert.strictEqual(recalcMessage(n, sheets, ms), text);
  assert.strictEqual(inLanguage('en', () => recalcMessage(2, 1, 5)), 'Recalculation done: 2 formulas recalculated on 1 sheet (5 ms).');
});

test('the function search folds case and accents over both names and both descriptions', () => {
  const names = (q, cat) => fxMatches(q, cat).map((f) => f.fr);
  assert.ok(names('annee').includes('ANNEE'), 'accents folded in the query’s target');
  assert.ok(names('ÉCART').includes('ECARTYPE'), 'accents folded in the query');
  assert.ok(names('  vlookup ').includes('RECHERCHEV'), 'English name, query trimmed');
  assert.ok(names('racine carree').includes('RACINE'), 'French description');
  assert.ok(inLanguage('en', () => names('square root')).includes('RACINE'), 'translated description');
  assert.deepStrictEqual(names('zzqx'), [], 'no result');
  assert.strictEqual(fxMatches('', null).length, FLIST.length, 'empty query: every function');
  assert.ok(fxMatches('', 'Finance').every((f) => f.cat === 'Finance'), 'empty query with a category');
  assert.ok(fxMatches('somme', 'Finance').some((f) => f.cat !== 'Finance'), 'a query searches every category');
  const order = fxMatches('', null).map((f) => f.en);
  assert.deepStrictEqual(order, FLIST.map((f) => f.en), 'library order');
});

test('the description names the function’s other name when it differs', () => {
  const f = FLIST.find((x) => x.en === 'SUM');
  const same = FLIST.find((x) => x.en === x.fr);
  assert.strictEqual(fxDescription(f), f.desc + ' · anglais : SUM');
  assert.strictEqual(inLanguage('de', () => fxDescription(f)), 'Addiert Zahlen, Zellen oder Bereiche. · Französisch: SOMME');
  assert.strictEqual(fxDescription(same), same.desc);
});

test('the grid’s context menu counts rows and columns and depends on where it opens', () => {
  const sheet = newSheet('A');
  sheet.cells['0,0'] = { v: 'x', note: 'n' };
  setWorkbook({ title: 'T', sheets: [sheet], active: 0, names: {} });
  const labels = (place) => gridMenuItems(place, { r1: 0, c1: 0, r2: 2, c2: 1 })
    .map((it) => (it === '-' ? '-' : it.n === undefined ? it.label : `${it.label}|${it.n}`));
  setSel(0, 0, 2, 1);
  const cells = labels('cells');
  assert.deepStrictEqual(cells.slice(0, 10), ['Couper', 'Copier', 'Coller', 'Coller les valeurs', '-',
    'Insérer {n} lignes au-dessus|3', 'Insérer {n} colonnes à gauche|2', 'Supprimer {n} lignes|3', 'Supprimer {n} colonnes|2', '-']);
  assert.ok(cells.includes('Modifier la note…') && cells.includes('Supprimer la note') && cells.includes('Fusionner et centrer'));
  assert.ok(!cells.includes('Masquer les lignes') && !cells.includes('Annuler la fusion'));
  const rows = labels('rows');
  assert.deepStrictEqual(rows.slice(10), ['Masquer les lignes', 'Afficher les lignes masquées', 'Hauteur automatique', '-', 'Effacer le contenu', 'Effacer la mise en forme']);
  setSel(1, 1);
  const single = gridMenuItems('cols', { r1: 1, c1: 1, r2: 1, c2: 1 }).filter((it) => it !== '-').map((it) => it.label);
  assert.deepStrictEqual(single.slice(4, 8), ['Insérer une ligne au-dessus', 'Insérer une colonne à gauche', 'Supprimer la ligne', 'Supprimer la colonne']);
  assert.ok(single.includes('Masquer les colonnes') && !single.includes('Insérer une note…'));
});

test('every label of the grid’s context menu has a translation', () => {
  const plain = newSheet('A');
  // A note, a link and a filter turn three entries into their other wording.
  const decorated = { ...newSheet('B'), filter: { range: 'A1:B3' } };
  decorated.cells['0,0'] = { v: 'x', note: 'n', s: { link: 'https://example.org' } };
  const labels = new Set();
  for (const sheet of [plain, decorated]) {
    setWorkbook({ title: 'T', sheets: [sheet], active: 0, names: {} });
    setSel(0, 0);
    for (const g of [{ r1: 0, c1: 0, r2: 0, c2: 0 }, { r1: 0, c1: 0, r2: 1, c2: 1 }]) {
      for (const place of ['cells', 'rows', 'cols']) {
        for (const it of gridMenuItems(place, g)) if (it !== '-') labels.add(it.label).add(it.k);
      }
    }
  }
  for (const l of ['Retirer le filtre', 'Modifier la note…', 'Modifier le lien…', 'Supprimer la note']) assert.ok(labels.has(l), l);
  for (const it of GRID_MENU) if (typeof it.label === 'string') labels.add(it.label);
  labels.delete(undefined);
  assert.deepStrictEqual([...labels].filter((l) => !Object.hasOwn(GRIVO_TRADUCTIONS, l)), []);
});
