// Formula parser: tokens to syntax tree, by recursive descent with one loop
// for the five binary levels (all of them group to the left).

import { parseA1 } from './addresses.js';
import { tokenize } from './tokens.js';
import { MOTS_BOOLEENS, err } from './values.js';

// Deeper than any formula a person writes; refusing it keeps the parser and
// every walker of the tree far from the end of the stack.
const MAX_IMBRICATION = 200;

const PRIORITE = { '=': 1, '<>': 1, '<': 1, '>': 1, '<=': 1, '>=': 1, '&': 2, '+': 3, '-': 3, '*': 4, '/': 4, '^': 5 };

export function parse(src) {
  const p = { toks: tokenize(src), i: 0, prof: 0 };
  const n = expression(p, 1);
  if (p.i < p.toks.length) throw err('#NOM?');
  return n;
}

function suivant(p, t) {
  const tk = p.toks[p.i];
  return tk !== undefined && tk.t === t;
}

function estOp(tk, v) {
  return tk !== undefined && tk.t === 'op' && tk.v === v;
}

function imbriquer(p, n) {
  p.prof += n;
  if (p.prof > MAX_IMBRICATION) throw err('#NOM?');
}

// Reads operands and operators whose priority is at least min.
function expression(p, min) {
  let a = signe(p);
  for (;;) {
    const tk = p.toks[p.i];
    const pr = tk !== undefined && tk.t === 'op' ? PRIORITE[tk.v] : undefined;
    if (pr === undefined || pr < min) return a;
    p.i++;
    a = { k: 'bin', op: tk.v, a, b: expression(p, pr + 1) };
  }
}

// Prefix signs bind tighter than "^": -2^2 is (-2)^2.
function signe(p) {
  const debut = p.i;
  let moins = 0;
  while (estOp(p.toks[p.i], '-') || estOp(p.toks[p.i], '+')) {
    if (p.toks[p.i].v === '-') moins++;
    p.i++;
  }
  const n = p.i - debut;
  imbriquer(p, n);
  let a = pourcent(p);
  p.prof -= n;
  for (; moins > 0; moins--) a = { k: 'un', a };
  return a;
}

function pourcent(p) {
  let a = primaire(p);
  let n = 0;
  while (estOp(p.toks[p.i], '%')) {
    p.i++;
    n++;
  }
  imbriquer(p, n);
  p.prof -= n;
  for (; n > 0; n--) a = { k: 'pct', a };
  return a;
}

function primaire(p) {
  const tk = p.toks[p.i++];
  if (tk === undefined) throw err('#NOM?');
  switch (tk.t) {
    case 'num':
    case 'str':
      return { k: 'lit', v: tk.v };
    case 'err':
      return { k: 'err', code: tk.v };
    case 'ref':
      return noeudRef(tk);
    case 'id':
      if (suivant(p, '(')) return appel(p, tk.v);
      return Object.hasOwn(MOTS_BOOLEENS, tk.v) ? { k: 'lit', v: MOTS_BOOLEENS[tk.v] } : { k: 'name', name: tk.v };
    case '(':
      return groupe(p);
    default:
      throw err('#NOM?');
  }
}

function groupe(p) {
  imbriquer(p, 1);
  const n = expression(p, 1);
  if (!suivant(p, ')')) throw err('#NOM?');
  p.i++;
  p.prof--;
  return n;
}

// Arguments may be left empty: F(1;;2) has three, the middle one blank.
function appel(p, name) {
  p.i++;
  imbriquer(p, 1);
  const args = [];
  if (suivant(p, ')')) {
    p.i++;
  } else {
    for (;;) {
      args.push(suivant(p, ',') || suivant(p, ')') ? { k: 'blank' } : expression(p, 1));
      const tk = p.toks[p.i++];
      if (tk !== undefined && tk.t === ')') break;
      if (tk === undefined || tk.t !== ',') throw err('#NOM?');
    }
  }
  p.prof--;
  return { k: 'fn', name, args };
}

function noeudRef(tk) {
  const a = parseA1(tk.a);
  if (tk.b === null) return { k: 'ref', sheet: tk.sheet, r: a.r, c: a.c };
  const b = parseA1(tk.b);
  return {
    k: 'range', sheet: tk.sheet,
    r1: Math.min(a.r, b.r), c1: Math.min(a.c, b.c),
    r2: Math.max(a.r, b.r), c2: Math.max(a.c, b.c),
  };
}
