// The interface language: the five codes, their locales, the choice made at
// start, and running an action in another language. Everything that shows or
// reads text according to the language reads LANG from here.

// Code → name shown in the choosers, in the order of the choosers.
export const LANGUES = { fr: 'Français', en: 'English', es: 'Español', de: 'Deutsch', pt: 'Português' };
// Position of each language in a row of the translation table; French is the key.
export const IDX_LANGUE = { en: 0, es: 1, de: 2, pt: 3 };
export const LOCALES = { fr: 'fr-CA', en: 'en-CA', es: 'es-ES', de: 'de-DE', pt: 'pt-BR' };
export const CLE_LANGUE = 'grivo-langue';

export let LANG = 'fr';

export function setLang(code) {
  if (estLangue(code)) LANG = code;
}

export function estLangue(code) {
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

export function langueInitiale() {
  const memo = langueMemorisee();
  if (estLangue(memo)) return memo;
  for (const l of languesDuNavigateur()) {
    const code = String(l).slice(0, 2).toLowerCase();
    if (estLangue(code)) return code;
  }
  return 'fr';
}

// Runs an action with the interface language set, restoring it afterwards
// even when the action throws.
export function inLanguage(code, action) {
  const avant = LANG;
  LANG = code;
  try {
    return action();
  } finally {
    LANG = avant;
  }
}

// Runs an action that compares values in their French form.
export function canon(action) {
  return inLanguage('fr', action);
}
