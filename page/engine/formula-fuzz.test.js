// Random and mutated formulas: the parser and the rewriters must answer every
// text without an unexpected exception, leave texts in double quotes alone,
// and agree with each other on where the references are.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { parse } from './parser.js';
import { scan } from './tokens.js';
import { normalizeFormula, quoteSheet, renameSheetRefs, shiftFormula, structuralRefs, transformRefs } from './rewrite.js';
import { XErr, colName } from './values.js';
import { alea } from '../test-support/seeded-random.js';

const TOURS = 1500;
const GENRES = new Set(['lit', 'err', 'ref', 'range', 'un', 'pct', 'bin', 'fn', 'blank', 'name']);
const FEUILLES = ['Ventes', 'ventes', 'Feuil_2.b', 'Écran 27"', "L'été", 'a;b(SI', 'TVA1', '2024'];
const FONCTIONS = ['SOMME', 'sum', 'SI', 'LOG10', 'SI.NON.DISP', 'F'];
const NOMS = ['TAUX2024', 'A1B', 'TOTAL_VENTES', 'vrai', 'FALSE', 'x.y'];
const OPS = ['+', '-', '*', '/', '^', '&', '=', '<>', '<', '>', '<=', '>='];
const BRUIT = ['"', "'", '!', ':', '$', '(', ')', ';', ',', '%', '#', 'A', '1', '.', ' ', 'é', '\u00a0', '😀', 'REF!', "''", '""'];

function generateur(hasard) {
  const choix = (liste) => liste[Math.floor(hasard() * liste.length)];
  const entier = (n) => Math.floor(hasard() * n);
  const adresse = () => (hasard() < 0.3 ? '$' : '') + colName(entier(40)) + (hasard() < 0.3 ? '$' : '') + (1 + entier(250));
  const reference = () => {
    const pfx = hasard() < 0.4 ? quoteSheet(choix(FEUILLES)) + '!' : '';
    return pfx + adresse() + (hasard() < 0.5 ? ':' + adresse() : '');
  };
  const texte = () => '"' + choix(['', 'A1', 'a""b', "L'été", 'x;y(', 'Ventes!B2']) + '"';
  function expr(prof) {
    const r = hasard();
    if (prof > 4 || r < 0.35) return choix([() => String(entier(1000) / 4), texte, reference, reference, () => choix(NOMS), () => '#REF!'])();
    if (r < 0.6) return expr(prof + 1) + choix(['', ' ']) + choix(OPS) + choix(['', ' ']) + expr(prof + 1);
    if (r < 0.7) return choix(['-', '+', '--']) + expr(prof + 1);
    if (r < 0.75) return expr(prof + 1) + '%';
    if (r < 0.85) return '(' + expr(prof + 1) + ')';
    const args = Array.from({ length: entier(4) }, () => (hasard() < 0.15 ? '' : expr(prof + 1)));
    return choix(FONCTIONS) + '(' + args.join(choix([';', ',', '; '])) + ')';
  }
  function muter(f) {
    const i = entier(f.length + 1);
    switch (entier(4)) {
      case 0: return f.slice(0, i) + f.slice(i + 1 + entier(3));
      case 1: return f.slice(0, i) + choix(BRUIT) + f.slice(i);
      case 2: return f.slice(0, i) + f.slice(entier(f.length), entier(f.length + 1)) + f.slice(i);
      default: return f.slice(i) + f.slice(0, i);
    }
  }
  const bruit = () => Array.from({ length: entier(30) }, () => choix(BRUIT)).join('');
  return { expr, muter, bruit, entier, choix };
}

// Parses, or gives null for the one syntax error; anything else fails the test.
function arbreOuNul(src) {
  try {
    const n = parse(src);
    assert.ok(n && GENRES.has(n.k), src);
    return n;
  } catch (e) {
    if (e instanceof XErr && e.code === '#NOM?') return null;
    throw new Error(`parse(${JSON.stringify(src)}) threw ${e && e.stack}`);
  }
}

function textes(f) {
  return scan(f).filter((tk) => tk.t === 'str').map((tk) => f.slice(tk.start, tk.end));
}

// References in reading order, as the tree has them.
function refsDeLArbre(n, liste = []) {
  if (n.k === 'ref') liste.push([n.sheet, n.r, n.c, n.r, n.c]);
  else if (n.k === 'range') liste.push([n.sheet, n.r1, n.c1, n.r2, n.c2]);
  else if (n.k === 'un' || n.k === 'pct') refsDeLArbre(n.a, liste);
  else if (n.k === 'bin') refsDeLArbre(n.b, refsDeLArbre(n.a, liste));
  else if (n.k === 'fn') n.args.forEach((a) => refsDeLArbre(a, liste));
  return liste;
}

function refsDuTexte(f) {
  const liste = [];
  transformRefs(f, (sheet, a, b) => {
    const z = b || a;
    liste.push([sheet, Math.min(a.r, z.r), Math.min(a.c, z.c), Math.max(a.r, z.r), Math.max(a.c, z.c)]);
  });
  return liste;
}

function verifierReecritures(f, g) {
  const avec = '=' + f;
  const sorties = [
    transformRefs(avec, (s, a, b) => (b ? [b, a] : [a])),
    shiftFormula(avec, g.entier(9) - 4, g.entier(9) - 4),
    structuralRefs(avec, { axis: g.choix(['r', 'c']), at: g.entier(12), n: 1 + g.entier(4), del: g.entier(2) === 1, sheet: g.choix(FEUILLES) }, g.entier(2) === 1),
    renameSheetRefs(avec, g.choix(FEUILLES), g.choix(FEUILLES)),
  ];
  for (const s of sorties) {
    assert.strictEqual(typeof s, 'string');
    assert.deepStrictEqual(textes(s), textes(avec), `texts changed: ${avec} -> ${s}`);
  }
  const norm = normalizeFormula(avec);
  assert.strictEqual(normalizeFormula(norm), norm, avec);
  assert.deepStrictEqual(textes(norm.replace(/\)+$/, '')), textes(avec).map((t) => t.replace(/\)+$/, '')), avec);
}

test('parser and rewriters answer every text, and agree on references', () => {
  const hasard = alea(20261215);
  const g = generateur(hasard);
  let valides = 0;
  for (let tour = 0; tour < TOURS; tour++) {
    const f = g.expr(0);
    const arbre = arbreOuNul(f);
    assert.ok(arbre, `a well-formed formula must parse: ${f}`);
    const variantes = [f, g.muter(f), g.muter(g.muter(f)), g.bruit()];
    for (const v of variantes) {
      const n = arbreOuNul(v);
      if (n) {
        valides++;
        assert.deepStrictEqual(refsDuTexte(v), refsDeLArbre(n), `scanner and parser disagree on ${v}`);
      }
      verifierReecritures(v, g);
    }
  }
  assert.ok(valides > TOURS, 'the mutations should leave many formulas readable');
});

// Long pathological texts (runs of quotes, unclosed names, chains) must cost
// time in proportion to their length: eight times longer may not cost much
// more than eight times as much, where quadratic work would cost sixty-four
// (the bound leaves room for a busy machine and the collector).
test('pathological texts cost linear time', () => {
  const motifs = ["'", '"', "'a", 'A', 'A1:', '(', "'x\"", '1+', 'x(', "'a''b'!"];
  const g = generateur(alea(1));
  const duree = (f) => {
    let meilleure = Infinity;
    for (let essai = 0; essai < 3; essai++) {
      const debut = process.hrtime.bigint();
      arbreOuNul(f);
      verifierReecritures(f, g);
      meilleure = Math.min(meilleure, Number(process.hrtime.bigint() - debut) / 1e6);
    }
    return meilleure;
  };
  for (const m of motifs) {
    duree(m.repeat(2000));
    const court = duree(m.repeat(2000));
    const long = duree(m.repeat(16000));
    assert.ok(long < 40 * Math.max(court, 10), `${m}: ${court.toFixed(1)} ms then ${long.toFixed(1)} ms`);
  }
});
