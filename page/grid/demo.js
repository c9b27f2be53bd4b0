// The demonstration workbook shown at first start, built in the interface
// language, and the test that tells an untouched one from a workbook the user
// has made their own.

import { parseA1 } from '../engine/addresses.js';
import { formuleLoc } from '../engine/formula-locale.js';
import { quoteSheet } from '../engine/rewrite.js';
import { colIndex, colName, uid } from '../engine/values.js';
import { putCell, setNote, setSheetEntry, setSheetMember } from './mutations.js';
import { newSheet } from './workbook.js';
import { LANG, inLanguage } from '../i18n/lang.js';
import { t, tq } from '../i18n/language.js';

const STYLE_ENTETE = { b: true, bg: 'bleu' };
const MONNAIE = { fmt: 'currency' };

// Every cell goes through here: formulas are localised, other texts looked up,
// so labels are translated while numbers and dates pass unchanged.
function ecrireDemo(sh, adresse, raw, style) {
  const { r, c } = parseA1(adresse);
  putCell(sh, r, c, raw.startsWith('=') ? formuleLoc(raw) : tq(raw), style);
}

// One row of cells from a column letter on; a null entry leaves its cell alone.
function ligneDemo(sh, colonne, ligne, contenus) {
  contenus.forEach((x, i) => {
    if (x === null) return;
    const [raw, style] = Array.isArray(x) ? x : [x];
    ecrireDemo(sh, colName(colIndex(colonne) + i) + ligne, raw, style);
  });
}

function largeursDemo(sh, largeurs) {
  largeurs.forEach((w, c) => {
    setSheetEntry(sh, 'colW', c, w);
  });
}

function graphiqueDemo(type, range, x, y, w, h) {
  return { id: uid(), type, range, x, y, w, h };
}

const PRODUITS_DEMO = [
  ['Ordinateur portable', 'Informatique', '1299,99', '5'],
  ['Écran 27 pouces', 'Informatique', '349,50', '8'],
  ['Clavier sans fil', 'Informatique', '59,95', '20'],
  ['Chaise ergonomique', 'Mobilier', '289', '6'],
  ['Bureau assis-debout', 'Mobilier', '549', '3'],
  ['Lampe de bureau', 'Mobilier', '45,50', '12'],
  ['Cahiers (paquet de 10)', 'Papeterie', '18,75', '30'],
  ['Stylos (boîte de 50)', 'Papeterie', '24,90', '25'],
];
const CATEGORIES_DEMO = ['Informatique', 'Mobilier', 'Papeterie'];

function feuilleVentes() {
  const sh = newSheet(t('Ventes'));
  const gris = { b: true, bg: 'gris' };
  ligneDemo(sh, 'A', 1, ['Produit', 'Catégorie', 'Prix unitaire', 'Quantité', 'Total', 'Part du total'].map((x) => [x, STYLE_ENTETE]));
  PRODUITS_DEMO.forEach(([nom, cat, prix, qte], i) => {
    const n = i + 2;
    ligneDemo(sh, 'A', n, [nom, cat, [prix, MONNAIE], qte, [`=C${n}*D${n}`, MONNAIE], [`=E${n}/$E$11`, { fmt: 'percent', dec: 1 }]]);
  });
  ligneDemo(sh, 'A', 11, [['Total', gris], ['', { bg: 'gris' }], ['', { bg: 'gris' }], ['=SOMME(D2:D9)', gris],
    ['=SOMME(E2:E9)', { ...gris, fmt: 'currency' }], ['=SOMME(F2:F9)', { ...gris, fmt: 'percent', dec: 1 }]]);
  ligneDemo(sh, 'H', 1, ['Catégorie', 'Ventes', 'Articles'].map((x) => [x, STYLE_ENTETE]));
  CATEGORIES_DEMO.forEach((cat, i) => {
    const n = i + 2;
    ligneDemo(sh, 'H', n, [cat, [`=SOMME.SI($B$2:$B$9;H${n};$E$2:$E$9)`, MONNAIE], `=NB.SI($B$2:$B$9;H${n})`]);
  });
  const gras = { b: true };
  ligneDemo(sh, 'H', 6, [['Meilleure vente', gras], '=INDEX(A2:A9;EQUIV(MAX(E2:E9);E2:E9;0))']);
  ligneDemo(sh, 'H', 7, [['Panier moyen', gras], ['=MOYENNE(E2:E9)', MONNAIE]]);
  ligneDemo(sh, 'H', 8, [['Prix médian', gras], ['=MEDIANE(C2:C9)', MONNAIE]]);
  ligneDemo(sh, 'H', 9, [['Objectif 12 000 $', gras], ['=SI(E11>=12000;"Atteint";"Non atteint")', { b: true, col: 'vert' }]]);
  setNote(sh, 8, 8, t('Objectif de ventes fixé pour le trimestre : 12 000 $.'));
  ligneDemo(sh, 'H', 10, [['Total avec taxes', gras], ['=TOTAL_VENTES*(1+TAUX_TAXES)', MONNAIE]]);
  ligneDemo(sh, 'H', 11, [['Taxes (TPS + TVQ)', { i: true }], ['0,14975', { fmt: 'percent', dec: 3, i: true }]]);
  largeursDemo(sh, [170, 110, 108, 78, 112, 104, 28, 132, 150, 76]);
  setSheetMember(sh, 'cf', [{ range: 'E2:E9', type: 'bars' }]);
  setSheetMember(sh, 'freeze', { r: 1, c: 0 });
  setSheetMember(sh, 'valid', [{ range: 'B2:B9', src: CATEGORIES_DEMO.map((x) => tq(x)).join(';') }]);
  setSheetMember(sh, 'charts', [graphiqueDemo('doughnut', 'H1:I4', 760, 290, 380, 270)]);
  return sh;
}

const LIGNES_BUDGET = [
  ['Salaire', '4200', '4200', '4350'],
  ['Travail autonome', '850', '1200', '640'],
  ['Loyer', '-1450', '-1450', '-1450'],
  ['Épicerie', '-620', '-585', '-640'],
  ['Transport', '-210', '-195', '-230'],
  ['Électricité', '-145', '-160', '-120'],
  ['Loisirs', '-180', '-240', '-150'],
];

function feuilleBudget() {
  const sh = newSheet(t('Budget T1'));
  ligneDemo(sh, 'A', 1, ['Poste', 'Janvier', 'Février', 'Mars', 'Total T1', 'Moyenne'].map((x) => [x, STYLE_ENTETE]));
  LIGNES_BUDGET.forEach(([poste, ...mois], i) => {
    const n = i + 2;
    ligneDemo(sh, 'A', n, [poste, ...mois.map((m) => [m, MONNAIE]),
      [`=SOMME(B${n}:D${n})`, { ...MONNAIE, b: true }], [`=MOYENNE(B${n}:D${n})`, MONNAIE]]);
  });
  const totalGras = { ...MONNAIE, b: true };
  const italique = { i: true };
  const tauxItalique = { fmt: 'percent', dec: 1, i: true };
  const monnaieItalique = { ...MONNAIE, i: true };
  ligneDemo(sh, 'A', 10, [['Solde du mois', { b: true }], ...['B', 'C', 'D', 'E'].map((x) => [`=SOMME(${x}2:${x}8)`, totalGras])]);
  ligneDemo(sh, 'A', 11, [['Taux d’épargne', italique], ...['B', 'C', 'D', 'E'].map((x) => [`=SIERREUR(${x}10/SOMME(${x}2:${x}3);0)`, tauxItalique])]);
  ligneDemo(sh, 'A', 12, [['Solde cumulé', italique], ['=B10', monnaieItalique], ['=B12+C10', monnaieItalique], ['=C12+D10', monnaieItalique]]);
  ligneDemo(sh, 'A', 14, [['Plus grosse dépense du trimestre', { b: true }], '=INDEX(A4:A8;EQUIV(MIN(E4:E8);E4:E8;0))']);
  ligneDemo(sh, 'A', 15, [['Mois le plus rentable', { b: true }], '=INDEX(B1:D1;EQUIV(MAX(B10:D10);B10:D10;0))']);
  largeursDemo(sh, [220, 110, 110, 110, 120, 110]);
  setSheetMember(sh, 'cf', [{ range: 'B2:D8', type: 'neg' }, { range: 'B10:D10', type: 'scale' }]);
  setSheetMember(sh, 'freeze', { r: 1, c: 1 });
  setSheetMember(sh, 'charts', [graphiqueDemo('bar', 'A1:D8', 850, 30, 460, 300)]);
  return sh;
}

// The long date would not fit its column in Spanish and Portuguese.
function formatDernierPaiement() {
  return LANG === 'es' || LANG === 'pt' ? 'date' : 'datelong';
}

function feuillePret() {
  const sh = newSheet(t('Prêt auto'));
  ecrireDemo(sh, 'A1', 'Calculateur de prêt', { b: true, fs: 18, bb: 2 });
  const jaune = { bg: 'jaune' };
  ligneDemo(sh, 'A', 3, [['Montant emprunté', jaune], ['25000', { ...MONNAIE, bg: 'jaune' }]]);
  ligneDemo(sh, 'A', 4, [['Taux annuel', jaune], ['5,49%', { fmt: 'percent', dec: 2, bg: 'jaune' }]]);
  ligneDemo(sh, 'A', 5, [['Durée (mois)', jaune], ['60', jaune]]);
  ligneDemo(sh, 'A', 6, [['Premier paiement', jaune], ['2026-12-01', { fmt: 'date', bg: 'jaune' }]]);
  ligneDemo(sh, 'A', 8, [['Paiement mensuel', { b: true }], ['=-VPM(B4/12;B5;B3)', { ...MONNAIE, b: true, bg: 'vert' }]]);
  ligneDemo(sh, 'A', 9, ['Coût total', ['=B8*B5', MONNAIE]]);
  ligneDemo(sh, 'A', 10, ['Intérêts payés', ['=B9-B3', MONNAIE]]);
  ligneDemo(sh, 'A', 11, ['Dernier paiement', ['=MOIS.DECALER(B6;B5-1)', { fmt: formatDernierPaiement() }]]);
  ligneDemo(sh, 'A', 13, ['Mois', 'Échéance', 'Paiement', 'Intérêts', 'Capital', 'Solde'].map((x) => [x, STYLE_ENTETE]));
  ligneDemo(sh, 'A', 14, ['1', ['=B6', { fmt: 'date' }], ['=$B$8', MONNAIE], ['=$B$3*$B$4/12', MONNAIE], ['=C14-D14', MONNAIE], ['=$B$3-E14', MONNAIE]]);
  for (let n = 15; n <= 25; n++) {
    const p = n - 1;
    ligneDemo(sh, 'A', n, [`=A${p}+1`, [`=MOIS.DECALER(B${p};1)`, { fmt: 'date' }], ['=$B$8', MONNAIE],
      [`=F${p}*$B$4/12`, MONNAIE], [`=C${n}-D${n}`, MONNAIE], [`=F${p}-E${n}`, MONNAIE]]);
  }
  ecrireDemo(sh, 'H3', 'Modifie les cellules jaunes : tout le tableau se recalcule.', { i: true, col: 'gris' });
  setSheetMember(sh, 'merges', ['A1:C1', 'H3:N3']);
  largeursDemo(sh, [170, 130, 104, 104, 104, 112]);
  setSheetMember(sh, 'charts', [graphiqueDemo('line', 'D13:E25', 740, 330, 440, 270)]);
  return sh;
}

export function sampleWorkbook() {
  const sheets = [feuilleVentes(), feuilleBudget(), feuillePret()];
  const ventes = quoteSheet(sheets[0].name) + '!';
  return {
    title: t('Classeur de démonstration'),
    sheets,
    active: 0,
    names: { [tq('TOTAL_VENTES')]: ventes + '$E$11', [tq('TAUX_TAXES')]: ventes + '$I$11' },
  };
}

// The order of the cells is not the workbook's content: undo gives them back
// in address order.
function cellulesEnOrdre(cells) {
  return Object.keys(cells).sort().map((k) => [k, cells[k]]);
}

const EMPREINTE_MEMBRE = {
  cells: cellulesEnOrdre,
  charts: (charts) => charts.map((ch) => ({ ...ch, id: 0 })),
};

// Selections, merges, chart identifiers and the order of the cells may differ
// without the workbook counting as changed.
function empreinteDemo(w) {
  const feuilles = w.sheets.map((sh) => Object.fromEntries(Object.keys(sh)
    .filter((k) => k !== 'sel' && k !== 'merges')
    .map((k) => [k, Object.hasOwn(EMPREINTE_MEMBRE, k) ? EMPREINTE_MEMBRE[k](sh[k]) : sh[k]])));
  return JSON.stringify([w.title, w.names, feuilles]);
}

export function estDemoIntacte(w, langue) {
  return inLanguage(langue, () => {
    try {
      return w.title === tq('Classeur de démonstration') && empreinteDemo(w) === empreinteDemo(sampleWorkbook());
    } catch {
      return false; // a malformed record is no demonstration workbook
    }
  });
}
