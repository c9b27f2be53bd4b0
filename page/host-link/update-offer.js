// The offer of a newer version: what it is, its notes, and what installing
// will do.

import { esc } from '../engine/values.js';
import { t } from '../i18n/language.js';
import { openModal } from '../shell/controls.js';
import { LOCAL, versionCourante } from './host-link.js';
import { latest } from './update-state.js';

const NOTES_MAX = 1500;

// French markup for the dialog; the texts with parts of their own are
// translated here, the buttons by the dialog.
export function corpsOffre(l, courante, local) {
  const notes = l.notes.trim();
  const suite = local
    ? t('Tableur Grivo redémarre tout seul dans sa nouvelle version.')
    : t('Si Edge demande d’ouvrir Tableur Grivo, accepte.');
  return '<p>' + t('La version <b>{v}</b> est disponible. Tu as la version {c}.', { v: esc(l.tag), c: esc(courante) }) + '</p>'
    + (notes ? '<div class="notes" translate="no">' + esc(notes.slice(0, NOTES_MAX)) + '</div>' : '')
    + '<p class="muted">' + t('Ton classeur est sauvegardé avant l’installation.') + ' ' + suite + '</p>'
    + '<div class="btn-row"><button type="button" class="btn" data-act="modal-close">Plus tard</button>'
    + '<button type="button" class="btn primary" data-act="install-update">Installer maintenant</button></div>';
}

export function ouvrirOffre() {
  openModal('Nouvelle version disponible', corpsOffre(latest, versionCourante(), LOCAL));
}
