// Mathematics: sums, products, rounding, powers and logarithms, integers, angles.

import { nombreFini } from '../coerce.js';
import { binop } from '../evaluator.js';
import { N, block, cells2, crit, gcd2, ifsAgg, nums, quinzeChiffres, roundTo, sum, sumOfArgs } from './args.js';
import { C_MATH, def } from './catalogue.js';
import { err } from '../values.js';

// The number of decimals of a rounding argument; absent counts as 0.
function chiffresArrondi(d) {
  return Math.trunc(N(d));
}

// A multiple of a step, rid of the binary noise of the multiplication
// (3 × 0.1 is 0.30000000000000004), so that it equals the number typed.
function multipleDe(k, pas) {
  return quinzeChiffres(k * pas) || 0;
}

export function sommeSi(plage, critere, plageSomme) {
  const m = block(plage);
  const test = crit(critere);
  const s = plageSomme == null ? m : block(plageSomme);
  const liste = [];
  for (let i = 0; i < m.h; i++) {
    for (let j = 0; j < m.w; j++) {
      if (!test(m.vals[i * m.w + j]) || i >= s.h || j >= s.w) continue;
      const x = s.vals[i * s.w + j];
      if (typeof x === 'number') liste.push(x);
    }
  }
  return liste;
}


function sommeProd(args) {
  if (!args.length) throw err('#VALEUR!');
  const ms = args.map(cells2);
  const [premiere] = ms;
  const largeur = premiere[0] ? premiere[0].length : 0;
  for (const m of ms) {
    if (m.length !== premiere.length || (m[0] ? m[0].length : 0) !== largeur) throw err('#VALEUR!');
  }
  const termes = [];
  premiere.forEach((ligne, i) => ligne.forEach((_, j) => {
    let p = 1;
    for (const m of ms) {
      const v = m[i][j];
      p *= typeof v === 'number' ? v : 0;
    }
    termes.push(p);
  }));
  return sum(termes);
}

function pgcdListe(args) {
  const liste = nums(args).map(Math.trunc);
  if (!liste.length) throw err('#VALEUR!');
  if (liste.length === 1) return liste[0] || 0;
  return liste.reduce((a, b) => gcd2(a, b));
}

function ppcmListe(args) {
  const liste = nums(args).map(Math.trunc);
  if (!liste.length) throw err('#VALEUR!');
  if (liste.length === 1) return liste[0] || 0;
  return liste.reduce((a, b) => (a === 0 || b === 0 ? 0 : (Math.abs(a) / gcd2(a, b)) * Math.abs(b)));
}

function factorielle(x) {
  const n = Math.trunc(N(x));
  if (!(n >= 0 && n <= 170)) throw err('#NOMBRE!');
  let p = 1;
  for (let i = 2; i <= n; i++) p *= i;
  return p;
}

// Taken over the smaller of k and n − k, the same count in bounded time; every
// factor is at least 1, so an overflow is met early and shows "#NOMBRE!".
function combinaisons(a, b) {
  const n = Math.trunc(N(a));
  const k = Math.trunc(N(b));
  if (!(k >= 0 && n >= k)) throw err('#NOMBRE!');
  const petit = Math.min(k, n - k);
  let p = 1;
  for (let i = 1; i <= petit; i++) {
    p *= (n - petit + i) / i;
    if (!Number.isFinite(p)) throw err('#NOMBRE!');
  }
  return Math.round(p);
}

function arrondiMultiple(nombre, multiple) {
  const x = N(nombre);
  const m = N(multiple);
  if (m === 0) return 0;
  if (x !== 0 && Math.sign(x) !== Math.sign(m)) throw err('#NOMBRE!');
  return multipleDe(Math.round(quinzeChiffres(x / m)), m);
}

// A positive number has no multiple of a negative step on the asked side.
function signesPermis(x, pas) {
  if (x > 0 && pas < 0) throw err('#NOMBRE!');
}

function plafond(nombre, precision) {
  const s = precision === undefined ? 1 : N(precision);
  const x = N(nombre);
  if (s === 0) return 0;
  signesPermis(x, s);
  return multipleDe(Math.ceil(quinzeChiffres(x / s)), s);
}

function plancher(nombre, precision) {
  const s = precision === undefined ? 1 : N(precision);
  const x = N(nombre);
  if (s === 0) throw err('#DIV/0!');
  signesPermis(x, s);
  return multipleDe(Math.floor(quinzeChiffres(x / s)), s);
}

function modulo(nombre, diviseur) {
  const x = N(nombre);
  const d = N(diviseur);
  if (d === 0) throw err('#DIV/0!');
  return x - d * Math.floor(x / d);
}

function logarithme(f) {
  return (nombre) => {
    const x = N(nombre);
    if (!(x > 0)) throw err('#NOMBRE!');
    return f(x);
  };
}

function aleaEntreBornes(min, max) {
  const a = Math.ceil(N(min));
  const b = Math.floor(N(max));
  if (b < a) throw err('#NOMBRE!');
  return a + Math.floor(Math.random() * (b - a + 1));
}

def(C_MATH, 'SUM', 'SOMME', 'SOMME(nombre1; [nombre2]; …)', 'Additionne des nombres, des cellules ou des plages.',
  (...args) => sumOfArgs(args).total());
def(C_MATH, 'SUMIF', 'SOMME.SI', 'SOMME.SI(plage; critère; [plage_somme])', 'Additionne les cellules qui répondent à un critère (ex. ">100", "Mobilier").',
  (plage, critere, plageSomme) => sum(sommeSi(plage, critere, plageSomme)));
def(C_MATH, 'SUMIFS', 'SOMME.SI.ENS', 'SOMME.SI.ENS(plage_somme; plage1; critère1; …)', 'Additionne les cellules qui répondent à plusieurs critères.',
  (...args) => ifsAgg(args[0], args, sum));
def(C_MATH, 'SUMPRODUCT', 'SOMMEPROD', 'SOMMEPROD(matrice1; [matrice2]; …)', 'Multiplie les plages terme à terme puis additionne.',
  (...args) => sommeProd(args));
def(C_MATH, 'PRODUCT', 'PRODUIT', 'PRODUIT(nombre1; [nombre2]; …)', 'Multiplie tous les nombres donnés.',
  (...args) => nums(args).reduce((p, x) => p * x, 1));
def(C_MATH, 'ROUND', 'ARRONDI', 'ARRONDI(nombre; no_chiffres)', 'Arrondit au nombre de décimales indiqué.',
  (nombre, d) => roundTo(N(nombre), chiffresArrondi(d), 'n'));
def(C_MATH, 'ROUNDUP', 'ARRONDI.SUP', 'ARRONDI.SUP(nombre; no_chiffres)', 'Arrondit en s’éloignant de zéro.',
  (nombre, d) => roundTo(N(nombre), chiffresArrondi(d), 'up'));
def(C_MATH, 'ROUNDDOWN', 'ARRONDI.INF', 'ARRONDI.INF(nombre; no_chiffres)', 'Arrondit en se rapprochant de zéro.',
  (nombre, d) => roundTo(N(nombre), chiffresArrondi(d), 'down'));
def(C_MATH, 'INT', 'ENT', 'ENT(nombre)', 'Arrondit à l’entier inférieur.',
  (nombre) => Math.floor(N(nombre)));
def(C_MATH, 'CEILING', 'PLAFOND', 'PLAFOND(nombre; [précision])', 'Arrondit au multiple supérieur de la précision.', plafond);
def(C_MATH, 'FLOOR', 'PLANCHER', 'PLANCHER(nombre; [précision])', 'Arrondit au multiple inférieur de la précision.', plancher);
def(C_MATH, 'ABS', 'ABS', 'ABS(nombre)', 'Valeur absolue.',
  (nombre) => Math.abs(N(nombre)));
def(C_MATH, 'SQRT', 'RACINE', 'RACINE(nombre)', 'Racine carrée.',
  (nombre) => {
    const x = N(nombre);
    if (x < 0) throw err('#NOMBRE!');
    return Math.sqrt(x);
  });
def(C_MATH, 'POWER', 'PUISSANCE', 'PUISSANCE(nombre; puissance)', 'Élève un nombre à une puissance.',
  (nombre, puissance) => binop('^', N(nombre), N(puissance)));
def(C_MATH, 'MOD', 'MOD', 'MOD(nombre; diviseur)', 'Reste d’une division.', modulo);
def(C_MATH, 'EXP', 'EXP', 'EXP(nombre)', 'Exponentielle (e puissance nombre).',
  (nombre) => nombreFini(Math.exp(N(nombre))));
def(C_MATH, 'LN', 'LN', 'LN(nombre)', 'Logarithme népérien.', logarithme(Math.log));
def(C_MATH, 'LOG10', 'LOG10', 'LOG10(nombre)', 'Logarithme en base 10.', logarithme(Math.log10));
def(C_MATH, 'PI', 'PI', 'PI()', 'La constante π.',
  () => Math.PI);
def(C_MATH, 'SIGN', 'SIGNE', 'SIGNE(nombre)', 'Renvoie 1, 0 ou -1 selon le signe.',
  (nombre) => Math.sign(N(nombre)) || 0);
def(C_MATH, 'RAND', 'ALEA', 'ALEA()', 'Nombre aléatoire entre 0 et 1, tiré à chaque recalcul.',
  () => Math.random());
def(C_MATH, 'RANDBETWEEN', 'ALEA.ENTRE.BORNES', 'ALEA.ENTRE.BORNES(min; max)', 'Entier aléatoire entre deux bornes.', aleaEntreBornes);
def(C_MATH, 'TRUNC', 'TRONQUE', 'TRONQUE(nombre; [no_chiffres])', 'Coupe les décimales sans arrondir.',
  (nombre, d) => roundTo(N(nombre), chiffresArrondi(d), 'down'));
def(C_MATH, 'MROUND', 'ARRONDI.AU.MULTIPLE', 'ARRONDI.AU.MULTIPLE(nombre; multiple)', 'Arrondit au multiple le plus proche.', arrondiMultiple);
def(C_MATH, 'QUOTIENT', 'QUOTIENT', 'QUOTIENT(numérateur; dénominateur)', 'Partie entière d’une division.',
  (numerateur, denominateur) => {
    const d = N(denominateur);
    if (d === 0) throw err('#DIV/0!');
    return Math.trunc(N(numerateur) / d) || 0;
  });
def(C_MATH, 'GCD', 'PGCD', 'PGCD(nombre1; nombre2; …)', 'Plus grand commun diviseur.',
  (...args) => pgcdListe(args));
def(C_MATH, 'LCM', 'PPCM', 'PPCM(nombre1; nombre2; …)', 'Plus petit commun multiple.',
  (...args) => ppcmListe(args));
def(C_MATH, 'FACT', 'FACT', 'FACT(nombre)', 'Factorielle.', factorielle);
def(C_MATH, 'COMBIN', 'COMBIN', 'COMBIN(n; k)', 'Nombre de combinaisons de k éléments parmi n.', combinaisons);
def(C_MATH, 'SIN', 'SIN', 'SIN(angle)', 'Sinus (angle en radians).',
  (angle) => Math.sin(N(angle)));
def(C_MATH, 'COS', 'COS', 'COS(angle)', 'Cosinus (angle en radians).',
  (angle) => Math.cos(N(angle)));
def(C_MATH, 'TAN', 'TAN', 'TAN(angle)', 'Tangente (angle en radians).',
  (angle) => Math.tan(N(angle)));
def(C_MATH, 'RADIANS', 'RADIANS', 'RADIANS(degrés)', 'Convertit des degrés en radians.',
  (degres) => (N(degres) * Math.PI) / 180);
def(C_MATH, 'DEGREES', 'DEGRES', 'DEGRES(radians)', 'Convertit des radians en degrés.',
  (radians) => (N(radians) * 180) / Math.PI);
