// Interface languages: the choice made at start, the lookups every text goes
// through, and the translation in place of the page's fixed French text.

import { IDX_LANGUE, LANG } from './lang.js';

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

export function remplir(texte, valeurs) {
  if (!valeurs) return texte;
  return String(texte).replace(PLACEHOLDER, (tout, nom) => (Object.hasOwn(valeurs, nom) ? String(valeurs[nom]) : tout));
}

function entreeTraduction(cle) {
  return Object.hasOwn(GRIVO_TRADUCTIONS, cle) ? GRIVO_TRADUCTIONS[cle] : null;
}

// One French word may need two translations ("Annuler" undoes in a message,
// cancels in a dialog): such a key carries its sense after CONTEXTE, and the
// French text is what comes before it.
const CONTEXTE = '¦';

export function tq(cle, valeurs) {
  const entree = LANG === 'fr' ? null : entreeTraduction(cle);
  return remplir(entree ? entree[IDX_LANGUE[LANG]] : cle.split(CONTEXTE)[0], valeurs);
}

// Kept for inspection from the developer tools (grivo.phrasesManquantes); nothing reads it.
export const phrasesManquantes = new Set();

export function t(cle, valeurs) {
  if (LANG !== 'fr' && !entreeTraduction(cle)) phrasesManquantes.add(cle);
  return tq(cle, valeurs);
}

// User data and texts their code writes already translated.
const ZONES_LIBRES = '#grid, #tabs, #ctx, #fmenu, #ac, #hint, #toast, #stats, #mode, #file-state, #modal-title, .chart-card, script, style, textarea, [translate="no"]';
const ATTRIBUTS_TRADUITS = ['title', 'aria-label', 'placeholder'];
const FR_TEXTE = new WeakMap();
const FR_ATTR = new WeakMap();
const A_UNE_LETTRE = /\p{L}/u;

export function traduireDom(root) {
  if (LANG === 'fr' && root !== document.body) return;
  traduireNoeud(root);
}

function traduireNoeud(n) {
  if (n.nodeType === Node.TEXT_NODE) {
    traduireTexte(n);
  } else if (n.nodeType === Node.ELEMENT_NODE && !n.matches(ZONES_LIBRES)) {
    traduireAttributs(n);
    for (const enfant of n.childNodes) traduireNoeud(enfant);
  }
}

function traduireTexte(n) {
  const fr = FR_TEXTE.has(n) ? FR_TEXTE.get(n) : n.data;
  const cle = fr.trim();
  if (!cle || !A_UNE_LETTRE.test(cle)) return;
  FR_TEXTE.set(n, fr);
  const texte = fr.replace(cle, () => tq(cle));
  if (n.data !== texte) n.data = texte;
}

function traduireAttributs(el) {
  for (const nom of ATTRIBUTS_TRADUITS) {
    if (!el.hasAttribute(nom)) continue;
    let fr = FR_ATTR.get(el);
    if (!fr) FR_ATTR.set(el, (fr = {}));
    if (!Object.hasOwn(fr, nom)) fr[nom] = el.getAttribute(nom);
    const texte = tq(fr[nom]);
    if (el.getAttribute(nom) !== texte) el.setAttribute(nom, texte);
  }
}

// Texts that code writes for a language, each refreshed by the module that
// owns its element; a module registers its refresh when it loads.
const TEXTES_VARIABLES = [];

export function onLanguageTexts(refresh) {
  TEXTES_VARIABLES.push(refresh);
}

function textesVariables() {
  const choixLangue = document.getElementById('lang-sel');
  if (choixLangue) choixLangue.value = LANG;
  for (const refresh of TEXTES_VARIABLES) refresh();
}

export function appliquerLangue() {
  document.documentElement.lang = LANG;
  traduireDom(document.body);
  textesVariables();
}
