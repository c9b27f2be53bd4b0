// The update button's looks: normal, searching (disabled) and marked with the
// version available.

import { onLanguageTexts, t } from '../i18n/language.js';

// The version the button announces, or null.
let marque = null;

const bouton = () => document.getElementById('b-update');

function afficher() {
  const b = bouton();
  if (!b || b.hidden) return;
  if (b.disabled) {
    b.textContent = t('Recherche…');
    return;
  }
  b.classList.toggle('has-update', marque !== null);
  if (marque === null) {
    b.textContent = t('Mise à jour');
    b.title = t('Rechercher une nouvelle version de Tableur Grivo');
  } else {
    b.textContent = t('Mise à jour disponible ({v})', { v: marque });
    b.title = t('Nouvelle version disponible : {v}', { v: marque });
  }
}

export function montrerBouton() {
  bouton().hidden = false;
}

export function markUpdate(l) {
  marque = l.tag;
  afficher();
}

export function retirerMarque() {
  marque = null;
  afficher();
}

// A manual check disables the button while it runs.
export function enRecherche() {
  return bouton().disabled === true;
}

export function setRecherche(on) {
  bouton().disabled = on;
  afficher();
}

onLanguageTexts(afficher);
