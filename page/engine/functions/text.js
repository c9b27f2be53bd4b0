// Text functions. Positions and lengths given to GAUCHE, DROITE, STXT, TROUVE
// and CHERCHE count UTF-16 code units; NBCAR and CODE count code points.

import { toNum, toStr } from '../coerce.js';
import { B, N, S, T, eachValue } from './args.js';
import { C_TXT, def } from './catalogue.js';
import { textFmt } from '../text-format.js';
import { clamp, err } from '../values.js';

// REPT can grow a text a thousandfold per call and the joins can gather whole
// ranges of such texts; past this length "#VALEUR!" stops them before they
// exhaust the page's memory.
const TEXTE_MAX = 1 << 24;

const EST_LETTRE = /\p{L}/u;
const EST_MARQUE = /\p{M}/u;

// Lower case code point by code point, with the position in the original text
// of every code unit of the result, so that a case-blind search can report
// positions in the text as written (some letters change length when lowered).
function minusculesPositions(s) {
  let texte = '';
  const positions = [];
  let i = 0;
  for (const ch of s) {
    const bas = ch.toLocaleLowerCase('fr');
    texte += bas;
    for (let k = 0; k < bas.length; k++) positions.push(i);
    i += ch.length;
  }
  positions.push(s.length);
  return { texte, positions };
}

// The start position of TROUVE and CHERCHE: 1 when absent, below 1 or no number.
function positionDebut(debut) {
  const d = debut === undefined ? 1 : Math.trunc(N(debut));
  return d >= 1 ? d : 1;
}

// Shared by TROUVE and CHERCHE: 1-based position of the needle at or after debut.
function trouverDans(aiguille, texte, debut) {
  if (aiguille === '') return Math.min(debut, texte.length + 1);
  const i = texte.indexOf(aiguille, debut - 1);
  if (i < 0) throw err('#VALEUR!');
  return i + 1;
}

function joindre(textes, sep) {
  const longueur = textes.reduce((n, x) => n + x.length, 0) + sep.length * Math.max(0, textes.length - 1);
  if (longueur > TEXTE_MAX) throw err('#VALEUR!');
  return textes.join(sep);
}

// The values of the arguments, ranges cell by cell, as texts.
function textesDesValeurs(args) {
  const textes = [];
  eachValue(args, (v) => textes.push(toStr(v)));
  return textes;
}

def(C_TXT, 'CONCAT', 'CONCAT', 'CONCAT(texte1; [texte2]; …)', 'Assemble des textes et des plages.',
  (...args) => joindre(textesDesValeurs(args), ''));

def(C_TXT, 'CONCATENATE', 'CONCATENER', 'CONCATENER(texte1; [texte2]; …)', 'Assemble plusieurs textes.',
  (...args) => joindre(args.map((a) => T(a)), ''));

def(C_TXT, 'TEXTJOIN', 'JOINDRE.TEXTE', 'JOINDRE.TEXTE(séparateur; ignorer_vides; texte1; …)',
  'Assemble des textes avec un séparateur.',
  (separateur, ignorerVides, ...args) => {
    const sep = T(separateur);
    const sauter = B(ignorerVides);
    const textes = textesDesValeurs(args);
    return joindre(sauter ? textes.filter((x) => x !== '') : textes, sep);
  });

def(C_TXT, 'LEN', 'NBCAR', 'NBCAR(texte)', 'Nombre de caractères.',
  (texte) => {
    let n = 0;
    for (const _ of T(texte)) n++;
    return n;
  });

def(C_TXT, 'LEFT', 'GAUCHE', 'GAUCHE(texte; [nb_car])', 'Premiers caractères d’un texte.',
  (texte, nbCar) => {
    const s = T(texte);
    const n = nbCar === undefined ? 1 : Math.max(0, Math.trunc(N(nbCar)));
    return s.slice(0, n);
  });

def(C_TXT, 'RIGHT', 'DROITE', 'DROITE(texte; [nb_car])', 'Derniers caractères d’un texte.',
  (texte, nbCar) => {
    const s = T(texte);
    const n = nbCar === undefined ? 1 : Math.trunc(N(nbCar));
    if (n <= 0) return '';
    return s.slice(Math.max(0, s.length - n));
  });

def(C_TXT, 'MID', 'STXT', 'STXT(texte; début; nb_car)', 'Extrait des caractères au milieu d’un texte.',
  (texte, debut, nbCar) => {
    const d = N(debut);
    if (d < 1) throw err('#VALEUR!');
    const s = T(texte);
    const n = Math.max(0, Math.trunc(N(nbCar)));
    const i = Math.trunc(d) - 1;
    return i >= s.length ? '' : s.slice(i, i + n);
  });

def(C_TXT, 'UPPER', 'MAJUSCULE', 'MAJUSCULE(texte)', 'Met le texte en majuscules.',
  (texte) => T(texte).toLocaleUpperCase('fr'));

def(C_TXT, 'LOWER', 'MINUSCULE', 'MINUSCULE(texte)', 'Met le texte en minuscules.',
  (texte) => T(texte).toLocaleLowerCase('fr'));

// A combining accent continues the letter before it, so a decomposed "é" does
// not make the next letter start a new word.
def(C_TXT, 'PROPER', 'NOMPROPRE', 'NOMPROPRE(texte)', 'Met une majuscule au début de chaque mot.',
  (texte) => {
    let res = '';
    let dansMot = false;
    for (const ch of T(texte).toLocaleLowerCase('fr')) {
      if (EST_LETTRE.test(ch)) {
        res += dansMot ? ch : ch.toLocaleUpperCase('fr');
        dansMot = true;
      } else {
        res += ch;
        if (!EST_MARQUE.test(ch)) dansMot = false;
      }
    }
    return res;
  });

def(C_TXT, 'TRIM', 'SUPPRESPACE', 'SUPPRESPACE(texte)', 'Supprime les espaces en trop.',
  (texte) => T(texte).trim().replace(/ {2,}/g, ' '));

def(C_TXT, 'SUBSTITUTE', 'SUBSTITUE', 'SUBSTITUE(texte; ancien; nouveau)', 'Remplace un texte par un autre.',
  (texte, ancien, nouveau) => {
    const s = T(texte);
    const a = T(ancien);
    if (a === '') return s;
    const morceaux = s.split(a);
    const b = T(nouveau);
    if (s.length + (morceaux.length - 1) * (b.length - a.length) > TEXTE_MAX) throw err('#VALEUR!');
    return morceaux.join(b);
  });

def(C_TXT, 'REPT', 'REPT', 'REPT(texte; nombre)', 'Répète un texte.',
  (texte, nombre) => {
    const s = T(texte);
    const n = clamp(Math.floor(N(nombre)), 0, 1000);
    if (s.length * n > TEXTE_MAX) throw err('#VALEUR!');
    return s.repeat(n);
  });

def(C_TXT, 'FIND', 'TROUVE', 'TROUVE(texte_cherché; texte; [début])', 'Position d’un texte (sensible à la casse).',
  (cherche, texte, debut) => {
    const a = T(cherche);
    const s = T(texte);
    return trouverDans(a, s, positionDebut(debut));
  });

// Both sides are lowered code point by code point (a final sigma stays a sigma),
// and the position found is mapped back to the text as written.
def(C_TXT, 'SEARCH', 'CHERCHE', 'CHERCHE(texte_cherché; texte; [début])',
  'Position d’un texte (sans tenir compte de la casse).',
  (cherche, texte, debut) => {
    const a = minusculesPositions(T(cherche)).texte;
    const s = T(texte);
    const d = positionDebut(debut);
    if (a === '') return trouverDans(a, s, d);
    const bas = minusculesPositions(s);
    const depart = bas.positions.findIndex((p) => p >= d - 1);
    const i = depart < 0 ? -1 : bas.texte.indexOf(a, depart);
    if (i < 0) throw err('#VALEUR!');
    return bas.positions[i] + 1;
  });

def(C_TXT, 'TEXT', 'TEXTE', 'TEXTE(valeur; format)', 'Met un nombre en forme (ex. "0,00", "0 %", "jj mmmm aaaa").',
  (valeur, format) => {
    const v = S(valeur);
    return textFmt(v, T(format));
  });

// A number is already what CNUM would read back from its text; going through
// the text would lose digits or, in exponent form, fail in French.
def(C_TXT, 'VALUE', 'CNUM', 'CNUM(texte)', 'Convertit un texte en nombre.',
  (texte) => {
    const v = S(texte);
    return typeof v === 'number' ? v : toNum(T(v));
  });

def(C_TXT, 'CODE', 'CODE', 'CODE(texte)', 'Code du premier caractère.',
  (texte) => {
    const s = T(texte);
    if (s === '') throw err('#VALEUR!');
    return s.codePointAt(0);
  });

def(C_TXT, 'CHAR', 'CAR', 'CAR(nombre)', 'Caractère correspondant à un code.',
  (nombre) => {
    const n = Math.trunc(N(nombre));
    if (Number.isNaN(n)) throw err('#NOMBRE!');
    return String.fromCodePoint(clamp(n, 1, 0x10FFFF));
  });

def(C_TXT, 'EXACT', 'EXACT', 'EXACT(texte1; texte2)', 'VRAI si deux textes sont identiques (casse comprise).',
  (texte1, texte2) => T(texte1) === T(texte2));

def(C_TXT, 'HYPERLINK', 'LIEN_HYPERTEXTE', 'LIEN_HYPERTEXTE(adresse; [texte])',
  'Affiche le texte d’un lien (utilise Insertion > Lien pour un lien cliquable).',
  (adresse, texte) => {
    const shown = texte === undefined || texte === null ? '' : T(texte);
    return shown === '' ? T(adresse) : shown;
  });
