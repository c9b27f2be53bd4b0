// The pull evaluator: a cell is computed when something asks for its value,
// its formula pulls the values it needs, and every result stays cached until
// the caches are cleared (at the start of every render). There is no
// dependency graph; a cycle shows up as a cell met again while it is still
// being computed.

import { cmpVals, compareOp, nombreFini, toNum, toStr } from './coerce.js';
import { FN, FORMES_SPECIALES, FR2EN } from './functions/catalogue.js';
import { formulaShape, sameTree, treeWithCorners } from './formula-shape.js';
import { literal } from './literals.js';
import { wb } from './open-workbook.js';
import { parse } from './parser.js';
import { COLS, K, ROWS, XErr, cellIndex, err, isFormula, isRange } from './values.js';

// Stored as a cell's value while its formula is being computed.
export const IN_PROGRESS = Object.freeze({ enCours: true });
// Per sheet index, an array from the cell's index (cellIndex) to its value;
// a hole is a cell not computed yet. An array rather than a map: ranges read
// thousands of cells per render straight from it.
export let caches = [];
export let circHits = 0;
// From a range's key to its block of values (see rangeBlock); emptied with
// it, the sums of ranges growing from one top (see sumOfRange).
class RangeCache extends Map {
  clear() {
    super.clear();
    runningSums.clear();
  }
}
export const runningSums = new Map();
export const rangeCache = new RangeCache();
// From a formula's text to its tree, and from a formula's shape (see
// formula-shape.js) to the tree of the first formula of that shape: emptied
// together.
class TreeCache extends Map {
  clear() {
    super.clear();
    arbresDeForme.clear();
  }
}
const arbresDeForme = new Map();
export const astCache = new TreeCache();
const LIMITE_ARBRES = 50000;
// Ranges of at least this many cells are read once per render and shared.
const TAILLE_GRANDE_PLAGE = 16;
export let ctxCell = null;

export function clearCaches() {
  caches = [];
  rangeCache.clear();
}

export function getAst(raw) {
  let arbre = astCache.get(raw);
  if (arbre === undefined) {
    arbre = arbreDuTexte(raw.slice(1));
    if (astCache.size > LIMITE_ARBRES) astCache.clear();
    astCache.set(raw, arbre);
  }
  return arbre;
}

// A formula of a shape already read takes that tree with its own corners;
// a tree that does not give back its own formula's corners is never shared.
function arbreDuTexte(src) {
  const forme = formulaShape(src);
  if (forme === null) return lireArbre(src);
  const modele = arbresDeForme.get(forme.key);
  if (modele) return treeWithCorners(modele, forme.corners) || lireArbre(src);
  const arbre = lireArbre(src);
  if (modele === undefined && arbre.k !== 'err') {
    const copie = treeWithCorners(arbre, forme.corners);
    arbresDeForme.set(forme.key, copie !== null && sameTree(copie, arbre) ? copie : null);
  }
  return arbre;
}

function lireArbre(src) {
  try {
    return parse(src);
  } catch (e) {
    // A stack already nearly full is no fault of the text: the evaluation
    // deals with it, and the text is parsed again from a shallower stack.
    if (estDebordementDePile(e)) throw e;
    // Whatever else stops the parser, the formula cannot be read.
    return { k: 'err', code: e instanceof XErr ? e.code : '#NOM?' };
  }
}

// Chains of references may run through every cell of a workbook, far deeper
// than the browser's stack allows. Nested evaluation therefore stops at
// PROFONDEUR_MAX (or when the stack overflows): the cell met there becomes
// precedentAttendu, and every evaluation above it is abandoned: reads give
// empty at once, results are thrown away and the cells are forgotten, not
// cached. The outermost evaluation then computes that precedent first, from
// a shallow stack, and tries again. The cells waiting in that work stack keep
// their in-progress mark, so a real cycle still meets a cell in progress.
// Abandoning by value rather than by exception keeps the unwinding cheap.
// Low enough that a chain stops here long before the stack runs out, even
// through calls that nest many frames per cell: the overflow is only the
// last resort.
const PROFONDEUR_MAX = 150;
export let profondeur = 0;
export let precedentAttendu = null;

function estDebordementDePile(e) {
  return e instanceof RangeError && /call stack|recursion/i.test(e.message);
}

export function cellValue(si, r, c) {
  if (precedentAttendu) return null;
  const sh = wb.sheets[si];
  if (!sh) return err('#REF!');
  const cell = sh.cells[K(r, c)];
  if (!cell || !cell.v) return null;
  const cache = caches[si] || (caches[si] = []);
  const cle = cellIndex(r, c);
  const connue = cache[cle];
  if (connue !== undefined) {
    if (connue !== IN_PROGRESS) return connue;
    circHits++;
    return err('#CIRC!');
  }
  if (!isFormula(cell)) {
    const v = literal(cell.v, cell.s);
    cache[cle] = v;
    return v;
  }
  if (profondeur === 0) return evaluerAuSommet(si, r, c, cell.v, cache, cle);
  if (profondeur >= PROFONDEUR_MAX) {
    precedentAttendu = { si, r, c };
    return null;
  }
  return evaluerFormule(si, r, c, cell.v, cache, cle);
}

function evaluerAuSommet(si, r, c, raw, cache, cle) {
  const v = evaluerFormule(si, r, c, raw, cache, cle);
  return precedentAttendu ? evaluerPrecedentsDAbord([{ si, r, c }], cache, cle) : v;
}

function evaluerPrecedentsDAbord(pile, cache, cle) {
  try {
    while (pile.length) {
      if (precedentAttendu) {
        pile.push(precedentAttendu);
        precedentAttendu = null;
      }
      const p = pile[pile.length - 1];
      evaluerFormule(p.si, p.r, p.c, wb.sheets[p.si].cells[K(p.r, p.c)].v, caches[p.si], cellIndex(p.r, p.c));
      if (!precedentAttendu) pile.pop();
    }
  } finally {
    precedentAttendu = null;
  }
  return cache[cle];
}

function valeurDEchec(e) {
  if (e instanceof XErr) return e;
  if (estDebordementDePile(e)) return err('#CIRC!');
  return err('#VALEUR!');
}

function reduireResultat(v) {
  if (isRange(v)) v = rangeToScalar(v);
  if (v === null || v === undefined) return 0;
  if (typeof v === 'number' && !Number.isFinite(v)) return err('#NOMBRE!');
  return v;
}

function evaluerFormule(si, r, c, raw, cache, cle) {
  cache[cle] = IN_PROGRESS;
  const avant = ctxCell;
  ctxCell = { si, r, c };
  profondeur++;
  let v;
  let echec = null;
  try {
    v = reduireResultat(evalNode(getAst(raw), si));
  } catch (e) {
    // Nothing is called here: on a full stack a call would throw again.
    echec = e;
  } finally {
    profondeur--;
    ctxCell = avant;
  }
  if (echec !== null) {
    // First the mark goes, so that nothing thrown below can leave it behind;
    // at the top, the cell keeps it while it waits in the work stack.
    if (profondeur > 0) cache[cle] = undefined;
    // Too deep for the stack: this cell is computed first, from the top.
    if (estDebordementDePile(echec) && profondeur > 0 && !precedentAttendu) precedentAttendu = { si, r, c };
    v = valeurDEchec(echec);
  }
  if (precedentAttendu) {
    if (profondeur > 0) cache[cle] = undefined; // at the top, the cell waits in the work stack
    return null;
  }
  cache[cle] = v;
  return v;
}

export function evalNode(n, si) {
  switch (n.k) {
    case 'lit': return n.v;
    case 'ref': return cellValue(resolveSheet(n.sheet, si), n.r, n.c);
    case 'bin': return binop(n.op, scalar(evalNode(n.a, si)), scalar(evalNode(n.b, si)));
    case 'fn': return callFn(n, si);
    case 'range': return { range: true, si: resolveSheet(n.sheet, si), r1: n.r1, c1: n.c1, r2: n.r2, c2: n.c2 };
    case 'un': return 0 - toNum(scalar(evalNode(n.a, si)));
    case 'pct': return toNum(scalar(evalNode(n.a, si))) / 100;
    case 'blank': return null;
    case 'err': throw err(n.code);
    case 'name': return valeurDuNom(n.name, si);
    default: throw err('#VALEUR!');
  }
}

// An absent argument (not written at all) stays absent.
export function evalArg(n, si) {
  return n === undefined ? undefined : evalNode(n, si);
}

export function rangeToScalar(g) {
  if (g.r1 === g.r2 && g.c1 === g.c2) return cellValue(g.si, g.r1, g.c1);
  throw err('#VALEUR!');
}

export function scalar(v) {
  if (v !== null && typeof v === 'object') {
    if (isRange(v)) v = rangeToScalar(v);
    if (v instanceof XErr) throw v;
  }
  return v;
}

function sheetIndexByName(n) {
  const bas = String(n).toLowerCase();
  return wb.sheets.findIndex((sh) => sh.name.toLowerCase() === bas);
}

function resolveSheet(name, si) {
  if (name === null || name === undefined) return si;
  const i = sheetIndexByName(name);
  if (i < 0) throw err('#REF!');
  return i;
}

export function binop(op, a, b) {
  switch (op) {
    case '+': return nombreFini(toNum(a) + toNum(b));
    case '-': return nombreFini(toNum(a) - toNum(b));
    case '*': return nombreFini(toNum(a) * toNum(b));
    case '/': {
      const x = toNum(a);
      const y = toNum(b);
      if (y === 0) throw err('#DIV/0!');
      return nombreFini(x / y);
    }
    case '^': return nombreFini(Math.pow(toNum(a), toNum(b)));
    case '&': return toStr(a) + toStr(b);
    default: return compareOp(op, cmpVals(a, b));
  }
}

// A defined name stands for a cell, a range or a constant, resolved on the
// sheet of the formula that uses it.
function valeurDuNom(nom, si) {
  const noms = wb.names || {};
  const definition = Object.hasOwn(noms, nom) ? noms[nom] : null;
  if (typeof definition !== 'string') throw err('#NOM?');
  const arbre = getAst('=' + definition);
  if (arbre.k !== 'ref' && arbre.k !== 'range' && arbre.k !== 'lit') throw err('#REF!');
  return evalNode(arbre, si);
}

function cleDeFonction(nom) {
  return FR2EN[nom] || nom;
}

// What a name written in a formula calls, looked up once per name: a special
// form, which takes the argument trees, or the catalogue's implementation.
const APPELS = new Map();
const AUCUNE_FONCTION = { forme: null, f: null };

function appelDe(nom) {
  let a = APPELS.get(nom);
  if (a === undefined) {
    const cle = cleDeFonction(nom);
    a = FORMES_SPECIALES[cle] ? { forme: FORMES_SPECIALES[cle], f: null } : FN[cle] ? { forme: null, f: FN[cle] } : AUCUNE_FONCTION;
    APPELS.set(nom, a);
  }
  return a;
}

function callFn(n, si) {
  const a = appelDe(n.name);
  if (a.forme) return a.forme(n.args, si);
  if (!a.f) throw err('#NOM?');
  const args = n.args;
  const valeurs = new Array(args.length);
  for (let i = 0; i < args.length; i++) valeurs[i] = evalNode(args[i], si);
  return a.f.apply(undefined, valeurs);
}

// The values of a range read once, row by row, as one flat list: {vals, h, w},
// the value at row i, column j from the top-left corner being vals[i * w + j].
// The far corner is cut to the grid; a range wholly below the grid is one
// empty value. Blocks of at least TAILLE_GRANDE_PLAGE cells are kept for the
// render under the range's key (shared: true), and what the functions derive
// from one (its rows, a lookup index) is kept on it, so it goes with it.
export function rangeBlock(g) {
  const { si, r1, c1 } = g;
  const r2 = Math.min(g.r2, ROWS - 1);
  const c2 = Math.min(g.c2, COLS - 1);
  if (r2 < r1) return { vals: [null], h: 1, w: 1, shared: false };
  const h = r2 - r1 + 1;
  const w = Math.max(0, c2 - c1 + 1);
  const grande = h * w >= TAILLE_GRANDE_PLAGE;
  const cle = grande ? si + '!' + r1 + ',' + c1 + ':' + r2 + ',' + c2 : null;
  if (grande) {
    const connu = rangeCache.get(cle);
    if (connu) return connu;
  }
  const hits = circHits;
  const bloc = { vals: lireCellules(si, r1, c1, h, w), h, w, shared: false };
  // A read that met a cell in progress saw a "#CIRC!" that depends on the
  // order; an abandoned read saw empties.
  if (grande && circHits === hits && !precedentAttendu) {
    bloc.shared = true;
    rangeCache.set(cle, bloc);
  }
  return bloc;
}

// Cells already computed are taken from the value cache directly; the others,
// and every cell while an evaluation is being abandoned, go through cellValue.
function lireCellules(si, r1, c1, h, w) {
  const vals = new Array(h * w);
  const cache = wb.sheets[si] && !precedentAttendu ? caches[si] || (caches[si] = []) : [];
  let k = 0;
  for (let r = r1; r < r1 + h; r++) {
    const base = cellIndex(r, 0);
    for (let c = c1; c < c1 + w; c++) {
      const v = cache[base + c];
      vals[k++] = v === undefined || v === IN_PROGRESS ? cellValue(si, r, c) : v;
    }
  }
  return vals;
}

// A block as a matrix: a list of rows, each a list of values.
export function blockRows(b) {
  if (b.rows) return b.rows;
  const rows = [];
  for (let i = 0; i < b.h; i++) rows.push(b.vals.slice(i * b.w, (i + 1) * b.w));
  if (b.shared) b.rows = rows;
  return rows;
}

export function rangeVals(g) {
  return blockRows(rangeBlock(g));
}

export function refOf(node, si) {
  if (node !== undefined) {
    if (node.k === 'ref') return { range: true, si: resolveSheet(node.sheet, si), r1: node.r, c1: node.c, r2: node.r, c2: node.c };
    if (node.k === 'range') return evalNode(node, si);
    if (node.k === 'name' || (node.k === 'fn' && FONCTIONS_DE_POSITION.includes(cleDeFonction(node.name)))) {
      const v = evalNode(node, si);
      if (isRange(v)) return v;
    }
  }
  throw err('#VALEUR!');
}

const FONCTIONS_DE_POSITION = ['INDIRECT', 'OFFSET'];
