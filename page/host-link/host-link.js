// The page's side of the host link: the configuration the host wrote into the
// page, the heartbeat stream, and the texts of the update button and of the
// download link shown in site mode.

import { onLanguageTexts, t } from '../i18n/language.js';

// The host writes its configuration object into the page, in a script element
// of its own; served unchanged (site mode) the page has none.
const configuration = GRIVO_CONFIG;
export { configuration as GRIVO_CONFIG };
export const LOCAL = !!(configuration && configuration.local === true);

// The heartbeat stream is never read: its being open keeps the host alive,
// and the browser reconnects by itself after a drop.
export function ouvrirVie() {
  return new EventSource('/grivo/vie?jeton=' + encodeURIComponent(configuration.jeton));
}

// Inside a frame (or when the test throws across origins) the page is not its own window.

function texteBoutonMaj() {
  const bouton = document.getElementById('b-update');
  if (bouton) bouton.textContent = t('Mise à jour');
}

function texteTelechargement() {
  const lien = document.getElementById('dl-app');
  if (lien) lien.textContent = lien.hidden ? t('Télécharger') : libelleTelechargement(navigator.userAgent);
}

// The download link names the visitor's system; first match wins.
export function libelleTelechargement(agent) {
  if (/Windows/.test(agent)) return t('Version Windows');
  if (/Macintosh|Mac OS X/.test(agent)) return t('Version Mac');
  if (/Linux|X11/.test(agent)) return t('Version Linux');
  return t('Télécharger');
}

onLanguageTexts(texteBoutonMaj);
onLanguageTexts(texteTelechargement);
