// Statistics: averages, extremes, ranks, counts, spread, percentiles.

import { N, block, crit, eachNum, eachValue, ifsAgg, ifsPairs, nums, percentile, sum, sumOfArgs, variance } from './args.js';
import { C_STAT, def } from './catalogue.js';
import { sommeSi } from './math.js';
import { parseNum } from '../literals.js';
import { err } from '../values.js';

function moyenneDe(liste) {
  if (!liste.length) throw err('#DIV/0!');
  return sum(liste) / liste.length;
}

// The mean of the numbers of the arguments, summed as they come.
function moyenneDesArguments(args) {
  const s = sumOfArgs(args);
  if (!s.n) throw err('#DIV/0!');
  return s.total() / s.n;
}

// The extreme of the numbers of the arguments (0 when there is none); plus
// tells which: 1 the greatest, -1 the smallest.
function extremeDesArguments(args, plus) {
  let m = 0;
  let premier = true;
  eachNum(args, (x) => {
    if (premier || (plus > 0 ? x > m : x < m)) m = x;
    premier = false;
  });
  return m;
}

function plusPetit(liste) {
  let m = liste.length ? liste[0] : 0;
  for (const x of liste) if (x < m) m = x;
  return m;
}

function plusGrand(liste) {
  let m = liste.length ? liste[0] : 0;
  for (const x of liste) if (x > m) m = x;
  return m;
}

function croissant(liste) {
  return [...liste].sort((a, b) => a - b);
}

function mediane(liste) {
  if (!liste.length) throw err('#NOMBRE!');
  const tri = croissant(liste);
  const milieu = tri.length >> 1;
  return tri.length % 2 ? tri[milieu] : (tri[milieu - 1] + tri[milieu]) / 2;
}

// The k-th of the first argument's numbers in the given order.
function kieme(plage, k, ordre) {
  const tri = croissant(nums([plage]));
  if (ordre < 0) tri.reverse();
  const i = Math.floor(N(k));
  if (!(i >= 1 && i <= tri.length)) throw err('#NOMBRE!');
  return tri[i - 1];
}

function rang(nombre, plage, ordre) {
  const v = N(nombre);
  const liste = nums([plage]);
  if (!liste.includes(v)) throw err('#N/A');
  const montant = ordre != null && N(ordre) !== 0;
  let devant = 0;
  for (const x of liste) if (montant ? x < v : x > v) devant++;
  return devant + 1;
}

// How many values of the arguments pass the test.
function compte(args, test) {
  let n = 0;
  eachValue(args, (v, inRange) => {
    if (test(v, inRange)) n++;
  });
  return n;
}

function compteSi(plage, critere) {
  const test = crit(critere);
  const { vals } = block(plage);
  let n = 0;
  for (let i = 0; i < vals.length; i++) if (test(vals[i])) n++;
  return n;
}

function compteSiEns(args) {
  const passe = ifsPairs(args, 0);
  const b = block(args[0]);
  let n = 0;
  for (let i = 0; i < b.h; i++) for (let j = 0; j < b.w; j++) if (passe(i, j)) n++;
  return n;
}

// The first value whose running count passes the best so far (at least two).
function modeDe(liste) {
  const vus = new Map();
  let meilleur = 1;
  let reponse = null;
  for (const x of liste) {
    const n = (vus.get(x) || 0) + 1;
    vus.set(x, n);
    if (n > meilleur) {
      meilleur = n;
      reponse = x;
    }
  }
  if (reponse === null) throw err('#N/A');
  return reponse;
}

function quartile(plage, quart) {
  const q = Math.trunc(N(quart));
  if (!(q >= 0 && q <= 4)) throw err('#NOMBRE!');
  return percentile(nums([plage]), q / 4);
}

def(C_STAT, 'AVERAGE', 'MOYENNE', 'MOYENNE(nombre1; [nombre2]; …)', 'Moyenne arithmétique.',
  (...args) => moyenneDesArguments(args));
def(C_STAT, 'AVERAGEIF', 'MOYENNE.SI', 'MOYENNE.SI(plage; critère; [plage_moyenne])', 'Moyenne des cellules qui répondent à un critère.',
  (plage, critere, plageMoyenne) => moyenneDe(sommeSi(plage, critere, plageMoyenne)));
def(C_STAT, 'MEDIAN', 'MEDIANE', 'MEDIANE(nombre1; …)', 'Valeur du milieu d’une série.',
  (...args) => mediane(nums(args)));
def(C_STAT, 'MIN', 'MIN', 'MIN(nombre1; …)', 'Plus petite valeur.',
  (...args) => extremeDesArguments(args, -1));
def(C_STAT, 'MAX', 'MAX', 'MAX(nombre1; …)', 'Plus grande valeur.',
  (...args) => extremeDesArguments(args, 1));
def(C_STAT, 'LARGE', 'GRANDE.VALEUR', 'GRANDE.VALEUR(plage; k)', 'k-ième plus grande valeur.',
  (plage, k) => kieme(plage, k, -1));
def(C_STAT, 'SMALL', 'PETITE.VALEUR', 'PETITE.VALEUR(plage; k)', 'k-ième plus petite valeur.',
  (plage, k) => kieme(plage, k, 1));
def(C_STAT, 'RANK', 'RANG', 'RANG(nombre; plage; [ordre])', 'Rang d’un nombre dans une liste (0 = décroissant).', rang);
def(C_STAT, 'COUNT', 'NB', 'NB(valeur1; [valeur2]; …)', 'Compte les cellules contenant des nombres.',
  (...args) => compte(args, (v, inRange) => typeof v === 'number' || (!inRange && typeof v === 'string' && parseNum(v) !== null)));
def(C_STAT, 'COUNTA', 'NBVAL', 'NBVAL(valeur1; [valeur2]; …)', 'Compte les cellules non vides.',
  (...args) => compte(args, (v) => v != null && v !== ''));
def(C_STAT, 'COUNTBLANK', 'NB.VIDE', 'NB.VIDE(plage)', 'Compte les cellules vides.',
  (plage) => compte([plage], (v) => v == null || v === ''));
def(C_STAT, 'COUNTIF', 'NB.SI', 'NB.SI(plage; critère)', 'Compte les cellules qui répondent à un critère.', compteSi);
def(C_STAT, 'COUNTIFS', 'NB.SI.ENS', 'NB.SI.ENS(plage1; critère1; [plage2; critère2]; …)', 'Compte les cellules qui répondent à plusieurs critères.',
  (...args) => compteSiEns(args));
def(C_STAT, 'STDEV', 'ECARTYPE', 'ECARTYPE(nombre1; …)', 'Écart type d’un échantillon.',
  (...args) => Math.sqrt(variance(nums(args))));
def(C_STAT, 'VAR', 'VAR', 'VAR(nombre1; …)', 'Variance d’un échantillon.',
  (...args) => variance(nums(args)));
def(C_STAT, 'AVERAGEIFS', 'MOYENNE.SI.ENS', 'MOYENNE.SI.ENS(plage_moyenne; plage1; critère1; …)', 'Moyenne des cellules qui répondent à plusieurs critères.',
  (...args) => ifsAgg(args[0], args, moyenneDe));
def(C_STAT, 'MAXIFS', 'MAX.SI.ENS', 'MAX.SI.ENS(plage_max; plage1; critère1; …)', 'Plus grande valeur parmi les cellules qui répondent aux critères.',
  (...args) => ifsAgg(args[0], args, plusGrand));
def(C_STAT, 'MINIFS', 'MIN.SI.ENS', 'MIN.SI.ENS(plage_min; plage1; critère1; …)', 'Plus petite valeur parmi les cellules qui répondent aux critères.',
  (...args) => ifsAgg(args[0], args, plusPetit));
def(C_STAT, 'MODE', 'MODE', 'MODE(nombre1; …)', 'Valeur la plus fréquente.',
  (...args) => modeDe(nums(args)));
def(C_STAT, 'PERCENTILE', 'CENTILE', 'CENTILE(plage; k)', 'k-ième centile (k entre 0 et 1).',
  (plage, k) => percentile(nums([plage]), N(k)));
def(C_STAT, 'QUARTILE', 'QUARTILE', 'QUARTILE(plage; quart)', 'Quartile (0 à 4) d’une série.', quartile);
