// The functions that receive their argument trees unevaluated: those that
// take a position rather than a value, and those that evaluate an argument
// only when the result needs it.

import { cmpVals } from './coerce.js';
import { ctxCell, evalArg, evalNode, getAst, rangeToScalar, refOf } from './evaluator.js';
import { B, N, S, T } from './functions/args.js';
import { FORMES_SPECIALES } from './functions/catalogue.js';
import { XErr, err, isRange } from './values.js';

function ligneOuColonne(args, si, colonne) {
  const a = args[0];
  if (a === undefined || a.k === 'blank') {
    // Outside a cell's formula (a validation-list source) there is no cell.
    if (!ctxCell) throw err('#VALEUR!');
    return (colonne ? ctxCell.c : ctxCell.r) + 1;
  }
  const g = refOf(a, si);
  return (colonne ? g.c1 : g.r1) + 1;
}

function estEcrit(n) {
  return n !== undefined && n.k !== 'blank';
}

function decaler(args, si) {
  const base = refOf(args[0], si);
  const dl = Math.trunc(N(evalArg(args[1], si)));
  const dc = Math.trunc(N(evalArg(args[2], si)));
  const hauteur = estEcrit(args[3]) ? Math.trunc(N(evalNode(args[3], si))) : base.r2 - base.r1 + 1;
  const largeur = estEcrit(args[4]) ? Math.trunc(N(evalNode(args[4], si))) : base.c2 - base.c1 + 1;
  const r1 = base.r1 + dl;
  const c1 = base.c1 + dc;
  if (r1 < 0 || c1 < 0 || !(hauteur >= 1) || !(largeur >= 1)) throw err('#REF!');
  return { range: true, si: base.si, r1, c1, r2: r1 + hauteur - 1, c2: c1 + largeur - 1 };
}

const ARBRES_INDIRECT = ['ref', 'range', 'name'];

function indirect(args, si) {
  const texte = T(evalArg(args[0], si)).trim();
  if (!texte) throw err('#REF!');
  const arbre = getAst('=' + texte);
  if (!ARBRES_INDIRECT.includes(arbre.k)) throw err('#REF!');
  return evalNode(arbre, si);
}

function choisirCas(args, si) {
  const cible = S(evalArg(args[0], si));
  let i = 1;
  for (; i + 1 < args.length; i += 2) {
    if (cmpVals(cible, S(evalNode(args[i], si))) === 0) return evalNode(args[i + 1], si);
  }
  if (i < args.length) return evalNode(args[i], si);
  throw err('#N/A');
}

function formeSi(args, si) {
  if (!args.length) throw err('#VALEUR!');
  if (B(evalNode(args[0], si))) return args.length > 1 ? evalNode(args[1], si) : true;
  return args.length > 2 ? evalNode(args[2], si) : false;
}

function formeSiConditions(args, si) {
  for (let i = 0; i + 1 < args.length; i += 2) {
    if (B(evalNode(args[i], si))) return evalNode(args[i + 1], si);
  }
  throw err('#N/A');
}

// The first argument's value, or the error it gives, returned or raised.
function valeurOuErreur(args, si) {
  try {
    let v = evalArg(args[0], si);
    if (isRange(v)) v = rangeToScalar(v);
    return v instanceof XErr ? { erreur: v } : { v };
  } catch (e) {
    if (!(e instanceof XErr)) throw e;
    return { erreur: e };
  }
}

// seulementNA: only "#N/A" is a hit; siTouche: give the second argument on a
// hit (IFERROR, IFNA) instead of telling whether there was one (ISERROR, ISNA).
function formeErreur(seulementNA, siTouche) {
  return (args, si) => {
    const { v, erreur } = valeurOuErreur(args, si);
    const touche = !!erreur && (!seulementNA || erreur.code === '#N/A');
    if (!siTouche) return touche;
    if (!erreur) return v === undefined ? null : v;
    if (!touche) throw erreur;
    const repli = evalArg(args[1], si);
    return repli === undefined ? null : repli;
  };
}

// By English key; the French names reach them through FR2EN.
Object.assign(FORMES_SPECIALES, {
  ROW: (args, si) => ligneOuColonne(args, si, false),
  COLUMN: (args, si) => ligneOuColonne(args, si, true),
  OFFSET: decaler,
  INDIRECT: indirect,
  SWITCH: choisirCas,
  IF: formeSi,
  IFS: formeSiConditions,
  IFERROR: formeErreur(false, true),
  IFNA: formeErreur(true, true),
  ISERROR: formeErreur(false, false),
  ISNA: formeErreur(true, false),
});
