// Conditions and logic. SI, SI.CONDITIONS, SIERREUR, SI.NON.DISP and
// SI.MULTIPLE take their arguments unevaluated: the evaluator runs them.

import { toBool } from '../coerce.js';
import { B, eachValue } from './args.js';
import { C_LOG, def } from './catalogue.js';
import { XErr } from '../values.js';

// The values ET, OU and OUX combine: errors raise; inside ranges empty cells
// and texts are left out; a blank argument written directly counts as false.
function valeursLogiques(args) {
  const out = [];
  eachValue(args, (v, inRange) => {
    if (v instanceof XErr) throw v;
    if (!inRange || (v != null && typeof v !== 'string')) out.push(v);
  });
  return out;
}

// Stops converting once the result is settled, so a later text that is no
// boolean word does not raise.
function combineLogique(args, neutre) {
  let r = neutre;
  for (const v of valeursLogiques(args)) if (r === neutre) r = toBool(v);
  return r;
}

def(C_LOG, 'IF', 'SI', 'SI(test; valeur_si_vrai; [valeur_si_faux])', 'Renvoie une valeur si la condition est vraie, une autre sinon.');
def(C_LOG, 'IFS', 'SI.CONDITIONS', 'SI.CONDITIONS(test1; valeur1; [test2; valeur2]; …)', 'Renvoie la valeur du premier test vrai.');
def(C_LOG, 'IFERROR', 'SIERREUR', 'SIERREUR(valeur; valeur_si_erreur)', 'Remplace une erreur par la valeur de ton choix.');
def(C_LOG, 'IFNA', 'SI.NON.DISP', 'SI.NON.DISP(valeur; valeur_si_na)', 'Remplace l’erreur #N/A par la valeur de ton choix.');
def(C_LOG, 'AND', 'ET', 'ET(test1; [test2]; …)', 'VRAI si tous les tests sont vrais.',
  (...args) => combineLogique(args, true));
def(C_LOG, 'OR', 'OU', 'OU(test1; [test2]; …)', 'VRAI si au moins un test est vrai.',
  (...args) => combineLogique(args, false));
def(C_LOG, 'XOR', 'OUX', 'OUX(test1; [test2]; …)', 'VRAI si un nombre impair de tests sont vrais.',
  (...args) => valeursLogiques(args).filter(toBool).length % 2 === 1);
def(C_LOG, 'NOT', 'NON', 'NON(test)', 'Inverse une valeur logique.',
  (test) => !B(test));
def(C_LOG, 'TRUE', 'VRAI', 'VRAI()', 'La valeur logique VRAI.',
  () => true);
def(C_LOG, 'FALSE', 'FAUX', 'FAUX()', 'La valeur logique FAUX.',
  () => false);
def(C_LOG, 'SWITCH', 'SI.MULTIPLE', 'SI.MULTIPLE(expression; valeur1; résultat1; …; [par_défaut])', 'Compare une valeur à une liste et renvoie le résultat correspondant.');
