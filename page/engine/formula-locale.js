// The pieces of formula syntax that follow the interface language: the name
// under which a function is shown, the argument separator, signatures with
// translated argument words, and the localisation of built-in formulas.
// Formulas themselves are stored the same in every language.

import { FBYNAME } from './functions/catalogue.js';
import { isCall, rewriteTokens, scan } from './tokens.js';
import { LANG } from '../i18n/lang.js';
import { tq } from '../i18n/language.js';

// The defined names of the demonstration workbook, translated like its labels.
const NOMS_DEMO = ['TOTAL_VENTES', 'TAUX_TAXES'];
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
  const toks = scan(x);
  return rewriteTokens(x, (tk, i) => localiserJeton(x, toks, i), toks);
}

function localiserJeton(x, toks, i) {
  const tk = toks[i];
  const texte = x.slice(tk.start, tk.end);
  if (tk.t === 'str') return localiserTexte(tk, texte);
  if (tk.t === ',' && tk.v === ';') return SEP_ARG();
  if (tk.t !== 'id') return undefined;
  if (isCall(toks, i)) {
    const f = FBYNAME[tk.v];
    return f ? fnNom(f) : undefined;
  }
  return NOMS_DEMO.includes(texte) ? tq(texte) : undefined;
}

function localiserTexte(tk, texte) {
  const fin = tk.open ? '' : '"';
  return '"' + tq(tk.v).replace(/"/g, '""') + fin;
}
