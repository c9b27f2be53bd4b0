// The page's side of the host link: the configuration the host wrote into the
// page, and the download link shown in site mode.

import { onLanguageTexts, t } from '../i18n/language.js';
import { STANDALONE } from '../tools/file-state.js';

// The host writes its configuration object into the page, in a script element
// of its own; served unchanged (site mode) the page has none.
const configuration = GRIVO_CONFIG;
export { configuration as GRIVO_CONFIG };
export const LOCAL = !!(configuration && configuration.local === true);

const INTERVALLE_DEFAUT = 300000;

// The period of the automatic update check; a missing, unreadable, zero or
// negative setting (which would check without pause) gives five minutes.
export function intervalleDe(config) {
  const n = Number(config && config.intervalleMaj);
  return Number.isFinite(n) && n > 0 ? n : INTERVALLE_DEFAUT;
}

export const INTERVALLE_MAJ = intervalleDe(configuration);

// The version this page belongs to, as its host declared it.
export function versionCourante() {
  return configuration ? String(configuration.version ?? '') : '';
}

// The download link names the visitor's system; first match wins.
export function libelleTelechargement(agent) {
  if (/Windows/.test(agent)) return t('Version Windows');
  if (/Macintosh|Mac OS X/.test(agent)) return t('Version Mac');
  if (/Linux|X11/.test(agent)) return t('Version Linux');
  return t('Télécharger');
}

// Phones and tablets get no desktop program, nor do tablets that call
// themselves a Mac.
export function ordinateurDeBureau(agent, pointsTactiles) {
  if (/Android|iPhone|iPad|iPod/i.test(agent)) return false;
  return !(pointsTactiles > 1 && /Macintosh/.test(agent));
}

export function lienTelechargementVisible() {
  return STANDALONE && !configuration && /^https?:$/.test(location.protocol)
    && ordinateurDeBureau(navigator.userAgent, navigator.maxTouchPoints || 0);
}

export function afficherLienTelechargement() {
  const lien = document.getElementById('dl-app');
  if (!lien || !lienTelechargementVisible()) return;
  lien.hidden = false;
  texteTelechargement();
}

function texteTelechargement() {
  const lien = document.getElementById('dl-app');
  if (lien) lien.textContent = lien.hidden ? t('Télécharger') : libelleTelechargement(navigator.userAgent);
}

onLanguageTexts(texteTelechargement);
