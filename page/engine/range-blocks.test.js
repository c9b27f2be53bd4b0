// Random workbooks of random formulas (ranges, lookups, criteria, chains) and
// random edits. After each edit every cell must have the value a straightforward
// computation gives from the matrices of its ranges (no shared block, no lookup
// index, no fold), and a cell computed alone from cleared caches must have the
// value it had when the whole workbook was computed in reading order.
import '../test-support/globals.js';
import './functions/index.js';
import test from 'node:test';
import assert from 'node:assert';
import { parseA1 } from './addresses.js';
import { cellValue, clearCaches, rangeVals } from './evaluator.js';
import { crit, eqL, sum } from './functions/args.js';
import { setWorkbook } from './open-workbook.js';
import { K, XErr, colName } from './values.js';
import { alea } from '../test-support/seeded-random.js';

const GRAINES = [1, 2, 3, 4, 5, 6];
const MODIFICATIONS = 25;
// Rows 1 to 20 hold data and chains that look only upward; rows 21 to 30 the
// functions under test, which read the data rows.
const LIGNES_DONNEES = 20;
const LIGNES_FORMULES = 10;
const COLONNES = 6;
const FEUILLES = ['Feuil1', 'Autre'];
const LITTERAUX = ['1', '2', '3', '5', '-2', '2,5', 'a', 'A', 'b', 'B', 'abc', 'VRAI', 'FAUX', "'5", '=1/0', '=NA()', '15/01/2024', ''];
const PLAGES = ['$A$1:$A$20', '$B$1:$B$20', '$A$1:$C$20', '$A$2:$C$19', 'A1:F3', 'A1:B5', '$C$1:$D$20', 'Autre!$A$1:$B$20', 'Autre!A1:A4'];
const COLONNES_SEULES = ['$A$1:$A$20', '$B$1:$B$20', '$C$2:$C$19', 'Autre!$A$1:$A$20', 'A1:A6'];
const CLES = ['1', '2', '5', '"a"', '"B"', '"abc"', '"a*"', '"?"', 'VRAI', '""', 'A3', 'B7', 'Autre!A2'];
const CRITERES = ['">2"', '"<=1"', '"a"', '"A*"', '"<>b"', '5', '""', '"<>"', 'VRAI', 'B2', '">=15/01/2024"', '"<b"'];

// Errors compare by their code.
function lisible(v) {
  return v instanceof XErr ? { erreur: v.code } : v;
}

function valeurDe(texte, si) {
  const [feuille, adresse] = texte.includes('!') ? texte.split('!') : [null, texte];
  const { r, c } = parseA1(adresse.replaceAll('$', ''));
  return cellValue(feuille ? FEUILLES.indexOf(feuille) : si, r, c);
}

function plage(texte, si) {
  const [feuille, adresse] = texte.includes('!') ? texte.split('!') : [null, texte];
  const [a, b] = adresse.replaceAll('$', '').split(':').map(parseA1);
  return { range: true, si: feuille ? FEUILLES.indexOf(feuille) : si, r1: a.r, c1: a.c, r2: b.r, c2: b.c };
}

// The value a key or criterion argument gives: a literal or a cell's value.
function argument(texte, si) {
  if (texte.startsWith('"')) return texte.slice(1, -1);
  if (texte === 'VRAI') return true;
  if (/^[0-9-]/.test(texte)) return Number(texte);
  const v = valeurDe(texte, si);
  if (v instanceof XErr) throw v;
  return v;
}

function nombresDe(m) {
  const liste = [];
  for (const v of m.flat()) {
    if (v instanceof XErr) throw v;
    if (typeof v === 'number') liste.push(v);
  }
  return liste;
}

function trouve(i) {
  if (i < 0) throw new XErr('#N/A');
  return i;
}

// Each kind of formula under test, as its text and its straightforward value.
const GENRES = [
  (h) => { const p = h.choix(PLAGES); return [`=SOMME(${p})`, (si) => sum(nombresDe(rangeVals(plage(p, si))))]; },
  (h) => {
    const p = h.choix(PLAGES);
    return [`=MOYENNE(${p})`, (si) => {
      const l = nombresDe(rangeVals(plage(p, si)));
      if (!l.length) throw new XErr('#DIV/0!');
      return sum(l) / l.length;
    }];
  },
  (h) => { const p = h.choix(PLAGES); return [`=MAX(${p})`, (si) => { const l = nombresDe(rangeVals(plage(p, si))); return l.length ? Math.max(...l) : 0; }]; },
  (h) => { const p = h.choix(PLAGES); return [`=MIN(${p})`, (si) => { const l = nombresDe(rangeVals(plage(p, si))); return l.length ? Math.min(...l) : 0; }]; },
  (h) => { const p = h.choix(PLAGES); return [`=NBVAL(${p})`, (si) => rangeVals(plage(p, si)).flat().filter((v) => v != null && v !== '').length]; },
  (h) => { const p = h.choix(PLAGES); return [`=NB(${p})`, (si) => rangeVals(plage(p, si)).flat().filter((v) => typeof v === 'number').length]; },
  (h) => {
    const [p, k] = [h.choix(PLAGES), h.choix(CRITERES)];
    return [`=NB.SI(${p};${k})`, (si) => rangeVals(plage(p, si)).flat().filter(crit(argument(k, si))).length];
  },
  (h) => {
    const [p, k, n] = [h.choix(PLAGES), h.choix(CLES), 1 + h.entier(3)];
    return [`=RECHERCHEV(${k};${p};${n};FAUX)`, (si) => {
      const cle = argument(k, si);
      const m = rangeVals(plage(p, si));
      if (n > m[0].length) throw new XErr('#REF!');
      return m[trouve(m.findIndex((ligne) => eqL(cle)(ligne[0])))][n - 1] ?? null;
    }];
  },
  (h) => {
    const [p, k, n] = [h.choix(PLAGES), h.choix(CLES), 1 + h.entier(3)];
    return [`=RECHERCHEH(${k};${p};${n};FAUX)`, (si) => {
      const cle = argument(k, si);
      const m = rangeVals(plage(p, si));
      if (n > m.length) throw new XErr('#REF!');
      return m[n - 1][trouve(m[0].findIndex(eqL(cle)))] ?? null;
    }];
  },
  (h) => {
    const [p, k] = [h.choix(COLONNES_SEULES), h.choix(CLES)];
    return [`=EQUIV(${k};${p};0)`, (si) => trouve(rangeVals(plage(p, si)).flat().findIndex(eqL(argument(k, si)))) + 1];
  },
  (h) => {
    const [p, q, k] = [h.choix(COLONNES_SEULES), h.choix(COLONNES_SEULES), h.choix(CLES)];
    return [`=RECHERCHEX(${k};${p};${q};"non")`, (si) => {
      const cle = argument(k, si);
      const i = rangeVals(plage(p, si)).flat().findIndex(eqL(cle));
      return i < 0 ? 'non' : rangeVals(plage(q, si)).flat()[i] ?? null;
    }];
  },
];

function hasardDe(graine) {
  const hasard = alea(graine);
  return {
    choix: (liste) => liste[Math.floor(hasard() * liste.length)],
    entier: (n) => Math.floor(hasard() * n),
    chance: (p) => hasard() < p,
  };
}

// A data cell: a literal, or a chain or growing sum that looks only upward or left.
function donnee(h, r, c) {
  if (c < 3 || r === 0 || h.chance(0.5)) return h.choix(LITTERAUX);
  const dessus = colName(h.entier(3)) + (1 + h.entier(r));
  return h.choix([`=${dessus}+1`, `=SOMME($A$1:${colName(h.entier(3))}${r + 1})`, `=SIERREUR(${dessus}*2;-1)`, `=${colName(c - 1)}${r + 1}&""`]);
}

function classeur(h) {
  const sheets = FEUILLES.map((name) => ({ name, cells: {} }));
  const formules = [];
  for (let si = 0; si < sheets.length; si++) {
    for (let r = 0; r < LIGNES_DONNEES; r++) for (let c = 0; c < COLONNES; c++) ecrire(sheets, si, r, c, donnee(h, r, c));
    for (let r = LIGNES_DONNEES; r < LIGNES_DONNEES + LIGNES_FORMULES; r++) {
      for (let c = 0; c < COLONNES; c++) formules.push(poserFormule(h, sheets, si, r, c));
    }
  }
  return { wb: { title: 'Hasard', sheets, active: 0, names: {} }, formules };
}

function ecrire(sheets, si, r, c, v) {
  if (v === '') delete sheets[si].cells[K(r, c)];
  else sheets[si].cells[K(r, c)] = { v };
}

function poserFormule(h, sheets, si, r, c) {
  const [texte, attendu] = h.choix(GENRES)(h);
  ecrire(sheets, si, r, c, texte);
  return { si, r, c, texte, attendu };
}

function attenduPour(f) {
  try {
    const v = f.attendu(f.si);
    return v === null ? 0 : v;
  } catch (e) {
    if (e instanceof XErr) return e;
    throw e;
  }
}

// Every cell in reading order, sheet by sheet, as a render computes them.
function toutCalculer(wb) {
  clearCaches();
  const valeurs = new Map();
  wb.sheets.forEach((sh, si) => {
    for (let r = 0; r < LIGNES_DONNEES + LIGNES_FORMULES; r++) {
      for (let c = 0; c < COLONNES; c++) if (sh.cells[K(r, c)]) valeurs.set(si + '!' + K(r, c), cellValue(si, r, c));
    }
  });
  return valeurs;
}

test('fast range reading, folds and lookup indexes give the straightforward values after random edits', () => {
  for (const graine of GRAINES) {
    const h = hasardDe(graine);
    const { wb, formules } = classeur(h);
    setWorkbook(wb);
    for (let tour = 0; tour <= MODIFICATIONS; tour++) {
      const valeurs = toutCalculer(wb);
      for (const f of formules) {
        const ici = `graine ${graine}, tour ${tour}, ${FEUILLES[f.si]}!${colName(f.c)}${f.r + 1} ${f.texte}`;
        assert.deepStrictEqual(lisible(valeurs.get(f.si + '!' + K(f.r, f.c))), lisible(attenduPour(f)), ici);
      }
      for (let n = 0; n < 15; n++) {
        const [cle, v] = h.choix([...valeurs]);
        const [si, rc] = cle.split('!');
        const [r, c] = rc.split(',').map(Number);
        clearCaches();
        assert.deepStrictEqual(lisible(cellValue(Number(si), r, c)), lisible(v), `graine ${graine}, tour ${tour}, seul ${cle}`);
      }
      // The edit: a data cell changes, or a formula is replaced by another.
      const si = h.entier(FEUILLES.length);
      if (h.chance(0.7)) {
        const [r, c] = [h.entier(LIGNES_DONNEES), h.entier(COLONNES)];
        ecrire(wb.sheets, si, r, c, donnee(h, r, c));
      } else {
        const i = h.entier(formules.length);
        const { si: fsi, r, c } = formules[i];
        formules[i] = poserFormule(h, wb.sheets, fsi, r, c);
      }
    }
  }
});
