// Information functions. They look at the argument itself, so an error value
// from a referenced cell is a kind of value here, not something to raise.

import { rangeToScalar } from '../evaluator.js';
import { C_INFO, def } from './catalogue.js';
import { err, isRange } from '../values.js';

// The argument reduced to one value without raising the error it may hold;
// a range of several cells raises "#VALEUR!".
function valeurInspectee(v) {
  return isRange(v) ? rangeToScalar(v) : v;
}

def(C_INFO, 'ISBLANK', 'ESTVIDE', 'ESTVIDE(valeur)', 'VRAI si la cellule est vide.',
  (valeur) => valeur !== undefined && valeurInspectee(valeur) === null);

def(C_INFO, 'ISNUMBER', 'ESTNUM', 'ESTNUM(valeur)', 'VRAI si la valeur est un nombre.',
  (valeur) => typeof valeurInspectee(valeur) === 'number');

def(C_INFO, 'ISTEXT', 'ESTTEXTE', 'ESTTEXTE(valeur)', 'VRAI si la valeur est du texte.',
  (valeur) => typeof valeurInspectee(valeur) === 'string');

// The evaluator runs these two itself: they must see errors that are raised.
def(C_INFO, 'ISERROR', 'ESTERREUR', 'ESTERREUR(valeur)', 'VRAI si la valeur est une erreur.', null);
def(C_INFO, 'ISNA', 'ESTNA', 'ESTNA(valeur)', 'VRAI si la valeur est l’erreur #N/A.', null);

def(C_INFO, 'NA', 'NA', 'NA()', 'Renvoie l’erreur #N/A.', () => { throw err('#N/A'); });
