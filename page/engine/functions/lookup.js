// Lookup functions. Exact matching goes through eqL and approximate matching
// through approxIdx, so every lookup reads keys the same way.

import { B, N, S, approxIdx, block, exactPos } from './args.js';
import { C_LOOK, def } from './catalogue.js';
import { err, isRange } from '../values.js';

// Place among n keys of block b (first, first + step, …): approximate mode
// walks sorted data, exact mode takes the first key that matches.
function indiceCle(b, premier, pas, n, v, approx) {
  if (approx) {
    const cles = [];
    for (let k = 0; k < n; k++) cles.push(b.vals[premier + k * pas]);
    return approxIdx(cles, v, false);
  }
  return trouve(exactPos(b, premier, pas, n, v));
}

function trouve(i) {
  if (i < 0) throw err('#N/A');
  return i;
}

// 1-based index i inside 1 … n; written so that NaN is outside.
function dansBornes(i, n) {
  return i >= 1 && i <= n;
}

// The approximate mode is the default: only a written, non-blank argument turns it off.
function modeApprox(a) {
  return a === undefined || a === null ? true : B(a);
}

def(C_LOOK, 'VLOOKUP', 'RECHERCHEV', 'RECHERCHEV(valeur; table; no_col; [approx])',
  'Cherche dans la première colonne et renvoie la valeur d’une autre colonne.',
  (valeur, table, noCol, approx) => {
    const v = S(valeur);
    const b = block(table);
    const n = Math.floor(N(noCol));
    if (!dansBornes(n, b.w)) throw err('#REF!');
    const i = indiceCle(b, 0, b.w, b.h, v, modeApprox(approx));
    return b.vals[i * b.w + n - 1] ?? null;
  });

def(C_LOOK, 'HLOOKUP', 'RECHERCHEH', 'RECHERCHEH(valeur; table; no_ligne; [approx])',
  'Cherche dans la première ligne et renvoie la valeur d’une autre ligne.',
  (valeur, table, noLigne, approx) => {
    const v = S(valeur);
    const b = block(table);
    const n = Math.floor(N(noLigne));
    if (!dansBornes(n, b.h)) throw err('#REF!');
    const j = indiceCle(b, 0, 1, b.w, v, modeApprox(approx));
    return b.vals[(n - 1) * b.w + j] ?? null;
  });

def(C_LOOK, 'XLOOKUP', 'RECHERCHEX', 'RECHERCHEX(valeur; plage_recherche; plage_retour; [si_absent])',
  'Recherche moderne : trouve une valeur et renvoie l’élément correspondant.',
  (valeur, recherche, retour, siAbsent) => {
    const v = S(valeur);
    const cles = block(recherche);
    const valeurs = block(retour);
    const i = exactPos(cles, 0, 1, cles.vals.length, v);
    if (i >= 0) return valeurs.vals[i] ?? null;
    if (siAbsent === undefined) throw err('#N/A');
    return S(siAbsent);
  });

def(C_LOOK, 'INDEX', 'INDEX', 'INDEX(plage; no_ligne; [no_col])',
  'Valeur à une position donnée d’une plage.',
  (plage, noLigne, noCol) => {
    const b = block(plage);
    let r = Math.trunc(N(noLigne));
    let c = Math.trunc(N(noCol));
    if (b.h === 1 && c === 0) { c = r; r = 1; } else if (b.w === 1 && c === 0) c = 1;
    if (!dansBornes(r, b.h) || !dansBornes(c, b.w)) throw err('#REF!');
    return b.vals[(r - 1) * b.w + c - 1] ?? null;
  });

def(C_LOOK, 'MATCH', 'EQUIV', 'EQUIV(valeur; plage; [type])',
  'Position d’une valeur dans une plage (0 = exacte).',
  (valeur, plage, type) => {
    const v = S(valeur);
    const b = block(plage);
    const t = type === undefined || type === null ? 1 : N(type);
    if (t === 0) return trouve(exactPos(b, 0, 1, b.vals.length, v)) + 1;
    return approxIdx(b.vals, v, t < 0) + 1;
  });

// The chosen argument is handed back as evaluated, so a range passes through to the caller.
def(C_LOOK, 'CHOOSE', 'CHOISIR', 'CHOISIR(no_index; valeur1; [valeur2]; …)',
  'Choisit une valeur dans une liste selon sa position.',
  (noIndex, ...valeurs) => {
    const i = Math.trunc(N(noIndex));
    if (!dansBornes(i, valeurs.length)) throw err('#VALEUR!');
    return valeurs[i - 1] ?? null;
  });

// Sizes are those of the reference as written, not cut to the grid.
def(C_LOOK, 'ROWS', 'LIGNES', 'LIGNES(plage)', 'Nombre de lignes d’une plage.',
  (plage) => (isRange(plage) ? plage.r2 - plage.r1 + 1 : 1));

def(C_LOOK, 'COLUMNS', 'COLONNES', 'COLONNES(plage)', 'Nombre de colonnes d’une plage.',
  (plage) => (isRange(plage) ? plage.c2 - plage.c1 + 1 : 1));

// The evaluator runs these four itself: they need references, not values.
def(C_LOOK, 'ROW', 'LIGNE', 'LIGNE([référence])',
  'Numéro de ligne d’une référence (ou de la cellule elle-même).', null);
def(C_LOOK, 'COLUMN', 'COLONNE', 'COLONNE([référence])', 'Numéro de colonne d’une référence.', null);
def(C_LOOK, 'OFFSET', 'DECALER', 'DECALER(référence; lignes; colonnes; [hauteur]; [largeur])',
  'Plage décalée à partir d’une référence.', null);
def(C_LOOK, 'INDIRECT', 'INDIRECT', 'INDIRECT(texte_réf)',
  'Référence écrite sous forme de texte (ex. "B"&2).', null);
