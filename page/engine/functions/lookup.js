// Lookup functions. Exact matching goes through eqL and approximate matching
// through approxIdx, so every lookup reads keys the same way.

import { B, N, S, approxIdx, cells2, eqL, flat } from './args.js';
import { C_LOOK, def } from './catalogue.js';
import { err, isRange } from '../values.js';

// Row index in a key list: approximate mode walks sorted data, exact mode
// takes the first key that matches.
function indiceCle(cles, v, approx) {
  if (approx) return approxIdx(cles, v, false);
  const i = cles.findIndex(eqL(v));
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
    const m = cells2(table);
    const n = Math.floor(N(noCol));
    if (!dansBornes(n, m[0].length)) throw err('#REF!');
    const i = indiceCle(m.map((ligne) => ligne[0]), v, modeApprox(approx));
    return m[i][n - 1] ?? null;
  });

def(C_LOOK, 'HLOOKUP', 'RECHERCHEH', 'RECHERCHEH(valeur; table; no_ligne; [approx])',
  'Cherche dans la première ligne et renvoie la valeur d’une autre ligne.',
  (valeur, table, noLigne, approx) => {
    const v = S(valeur);
    const m = cells2(table);
    const n = Math.floor(N(noLigne));
    if (!dansBornes(n, m.length)) throw err('#REF!');
    const j = indiceCle(m[0], v, modeApprox(approx));
    return m[n - 1][j] ?? null;
  });

def(C_LOOK, 'XLOOKUP', 'RECHERCHEX', 'RECHERCHEX(valeur; plage_recherche; plage_retour; [si_absent])',
  'Recherche moderne : trouve une valeur et renvoie l’élément correspondant.',
  (valeur, recherche, retour, siAbsent) => {
    const v = S(valeur);
    const cles = flat(cells2(recherche));
    const valeurs = flat(cells2(retour));
    const i = cles.findIndex(eqL(v));
    if (i >= 0) return valeurs[i] ?? null;
    if (siAbsent === undefined) throw err('#N/A');
    return S(siAbsent);
  });

def(C_LOOK, 'INDEX', 'INDEX', 'INDEX(plage; no_ligne; [no_col])',
  'Valeur à une position donnée d’une plage.',
  (plage, noLigne, noCol) => {
    const m = cells2(plage);
    let r = Math.trunc(N(noLigne));
    let c = Math.trunc(N(noCol));
    if (m.length === 1 && c === 0) { c = r; r = 1; } else if (m[0].length === 1 && c === 0) c = 1;
    if (!dansBornes(r, m.length) || !dansBornes(c, m[0].length)) throw err('#REF!');
    return m[r - 1][c - 1] ?? null;
  });

def(C_LOOK, 'MATCH', 'EQUIV', 'EQUIV(valeur; plage; [type])',
  'Position d’une valeur dans une plage (0 = exacte).',
  (valeur, plage, type) => {
    const v = S(valeur);
    const liste = flat(cells2(plage));
    const t = type === undefined || type === null ? 1 : N(type);
    if (t === 0) {
      const i = liste.findIndex(eqL(v));
      if (i < 0) throw err('#N/A');
      return i + 1;
    }
    return approxIdx(liste, v, t < 0) + 1;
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
