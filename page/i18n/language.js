// Interface languages: the choice made at start, the lookups every text goes
// through, and the translation in place of the page's fixed French text.

// Code → name shown in the choosers, in the order of the choosers.
const LANGUES = { fr: 'Français', en: 'English', es: 'Español', de: 'Deutsch', pt: 'Português' };
// Position of each language in a row of the translation table; French is the key.
const IDX_LANGUE = { en: 0, es: 1, de: 2, pt: 3 };
const LOCALES = { fr: 'fr-CA', en: 'en-CA', es: 'es-ES', de: 'de-DE', pt: 'pt-BR' };
const CLE_LANGUE = 'grivo-langue';

function estLangue(code) {
  return typeof code === 'string' && Object.hasOwn(LANGUES, code);
}

function langueMemorisee() {
  try {
    return localStorage.getItem(CLE_LANGUE);
  } catch {
    return null; // storage refused: the browser's preference decides each time
  }
}

function languesDuNavigateur() {
  const liste = navigator.languages;
  if (liste && liste.length) return Array.from(liste);
  return [navigator.language || ''];
}

function langueInitiale() {
  const memo = langueMemorisee();
  if (estLangue(memo)) return memo;
  for (const l of languesDuNavigateur()) {
    const code = String(l).slice(0, 2).toLowerCase();
    if (estLangue(code)) return code;
  }
  return 'fr';
}

let LANG = langueInitiale();

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

function remplir(texte, valeurs) {
  if (!valeurs) return texte;
  return String(texte).replace(PLACEHOLDER, (tout, nom) => (Object.hasOwn(valeurs, nom) ? String(valeurs[nom]) : tout));
}

function entreeTraduction(cle) {
  return Object.hasOwn(GRIVO_TRADUCTIONS, cle) ? GRIVO_TRADUCTIONS[cle] : null;
}

function tq(cle, valeurs) {
  const entree = LANG === 'fr' ? null : entreeTraduction(cle);
  return remplir(entree ? entree[IDX_LANGUE[LANG]] : cle, valeurs);
}

// Kept on the window for inspection from the developer tools; nothing reads it.
function phrasesManquantes() {
  return window.__grivoManque || (window.__grivoManque = new Set());
}

function t(cle, valeurs) {
  if (LANG !== 'fr' && !entreeTraduction(cle)) phrasesManquantes().add(cle);
  return tq(cle, valeurs);
}

// Runs an action that compares values in their French form.
function canon(action) {
  const avant = LANG;
  LANG = 'fr';
  try {
    return action();
  } finally {
    LANG = avant;
  }
}

// User data and texts their code writes already translated.
const ZONES_LIBRES = '#grid, #tabs, #ctx, #fmenu, #ac, #hint, #toast, #stats, #mode, #file-state, #modal-title, .chart-card, script, style, textarea, [translate="no"]';
const ATTRIBUTS_TRADUITS = ['title', 'aria-label', 'placeholder'];
const FR_TEXTE = new WeakMap();
const FR_ATTR = new WeakMap();
const A_UNE_LETTRE = /\p{L}/u;

function traduireDom(root) {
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

// Texts that code writes for a language; each element is left alone when the
// page does not have it.
function textesVariables() {
  const coin = document.querySelector('#grid .corner');
  if (coin) coin.title = t('Tout sélectionner');
  const zoom = document.getElementById('zoom');
  if (zoom) for (const choix of zoom.options) choix.textContent = pctAff(choix.value);
  legenderDecimales('dec-', '0←');
  legenderDecimales('dec+', '00→');
  if (document.getElementById('mode')) setMode(modeCle);
  const exporter = document.getElementById('lbl-export');
  if (exporter) exporter.textContent = STANDALONE ? t('Exporter la feuille en CSV…') : t('Copier la feuille en CSV');
  texteBoutonMaj();
  texteTelechargement();
  const choixLangue = document.getElementById('lang-sel');
  if (choixLangue) choixLangue.value = LANG;
}

function legenderDecimales(action, suite) {
  const bouton = document.querySelector(`[data-act="${action}"]`);
  if (bouton) bouton.textContent = decSep() + suite;
}

function texteBoutonMaj() {
  const bouton = document.getElementById('b-update');
  if (!bouton) return;
  // The update check of the host link declares `latest`; without it nothing newer is known.
  if (typeof latest !== 'undefined' && latest && GRIVO_CONFIG && newerThan(latest.tag, GRIVO_CONFIG.version)) markUpdate(latest);
  else bouton.textContent = t('Mise à jour');
}

function texteTelechargement() {
  const lien = document.getElementById('dl-app');
  if (lien) lien.textContent = lien.hidden ? t('Télécharger') : libelleTelechargement(navigator.userAgent);
}

// The download link names the visitor's system; first match wins.
function libelleTelechargement(agent) {
  if (/Windows/.test(agent)) return t('Version Windows');
  if (/Macintosh|Mac OS X/.test(agent)) return t('Version Mac');
  if (/Linux|X11/.test(agent)) return t('Version Linux');
  return t('Télécharger');
}

function appliquerLangue() {
  document.documentElement.lang = LANG;
  traduireDom(document.body);
  textesVariables();
}
