// The pieces of formula syntax that follow the interface language: the name
// under which a function is shown, the argument separator, signatures with
// translated argument words, and the localisation of built-in formulas.
// Formulas themselves are stored the same in every language.

import { RE_APPEL, splitFormula } from './formula-text.js';
import { FBYNAME } from './functions/catalogue.js';
import { LANG } from '../i18n/lang.js';
import { tq } from '../i18n/language.js';

// The defined names of the demonstration workbook, translated like its labels.
const RE_NOMS_DEMO = /TOTAL_VENTES|TAUX_TAXES/g;
const RE_MOT_ARGUMENT = /[\p{L}_]+/gu;

export function fnNom(f) {
  return LANG === 'fr' ? f.fr : f.en;
}

export function fnN(n) {
  const f = FBYNAME[String(n).toUpperCase()];
  return f ? fnNom(f) : n;
}

export function SEP_ARG() {
  return LANG === 'en' ? ',' : ';';
}

export function fnArgs(f) {
  const dedans = f.sig.slice(f.sig.indexOf('(') + 1, f.sig.lastIndexOf(')'));
  if (dedans === '') return [];
  const labels = dedans.split(/;\s*/);
  return LANG === 'fr' ? labels : labels.map((l) => l.replace(RE_MOT_ARGUMENT, (mot) => tq(mot)));
}

export function fnSig(f) {
  return fnNom(f) + '(' + fnArgs(f).join(SEP_ARG() + ' ') + ')';
}

export function formuleLoc(x) {
  if (LANG === 'fr') return x;
  return splitFormula(x).map(localiserMorceau).join('');
}

function localiserMorceau(p) {
  if (p.k === 'feuille') return p.s;
  if (p.k === 'texte') return localiserTexte(p);
  return p.s
    .replace(RE_APPEL, (nom) => {
      const f = FBYNAME[nom.toUpperCase()];
      return f ? fnNom(f) : nom;
    })
    .replace(RE_NOMS_DEMO, (nom) => tq(nom))
    .replace(/;/g, SEP_ARG());
}

function localiserTexte(p) {
  const fin = p.ouvert ? p.s.length : p.s.length - 1;
  const texte = p.s.slice(1, fin).replace(/""/g, '"');
  return '"' + tq(texte).replace(/"/g, '""') + p.s.slice(fin);
}
