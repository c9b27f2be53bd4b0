// Looking for a newer version: the manifest read straight from the update
// site, the manual check behind the update button, and the automatic check
// on a schedule, which never says anything and never installs.

import { LANG } from '../i18n/lang.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { toast } from '../shell/controls.js';
import { GRIVO_CONFIG, INTERVALLE_MAJ, versionCourante } from './host-link.js';
import { enRecherche, markUpdate, montrerBouton, retirerMarque, setRecherche } from './update-button.js';
import { ouvrirOffre } from './update-offer.js';
import { latest, setLatest, updating } from './update-state.js';
import { newerThan } from './versions.js';

const LIMITE_MANIFESTE_MS = 8000;
const PREMIERE_ATTENTE_MAX_MS = 3000;
const ALEA_MAX_MS = 30000;
const MSG_SITE = 'Les mises à jour se font dans l’application Tableur Grivo (Windows, Mac ou Linux).';
// Names the default update site even when another address is set.
const MSG_INJOIGNABLE = 'Impossible de joindre maj.tableur-grivo.ca. Vérifie ta connexion Internet.';

const texte = (v) => (v === undefined || v === null ? '' : String(v));

// Notes in the interface language win over the general ones.
function notesDe(manifeste) {
  const propres = texte(manifeste['notes_' + LANG]);
  return propres !== '' ? propres : texte(manifeste.notes);
}

// { tag, notes } of the manifest, or null when it cannot be had in time.
export async function checkLatest() {
  if (!GRIVO_CONFIG || !GRIVO_CONFIG.updateUrl) return null;
  const arret = new AbortController();
  const minuterie = setTimeout(() => arret.abort(), LIMITE_MANIFESTE_MS);
  try {
    const reponse = await fetch(GRIVO_CONFIG.updateUrl, { cache: 'no-cache', signal: arret.signal });
    if (!reponse.ok) return null;
    const manifeste = await reponse.json();
    return { tag: texte(manifeste.version), notes: notesDe(manifeste) };
  } catch {
    return null; // unreachable, too slow or unreadable: no result
  } finally {
    clearTimeout(minuterie);
  }
}

const plusRecente = (l) => !!l && newerThan(l.tag, versionCourante());

export async function updateClick() {
  if (!GRIVO_CONFIG) {
    toast(MSG_SITE);
    return;
  }
  if (plusRecente(latest)) {
    ouvrirOffre();
    return;
  }
  setRecherche(true);
  const l = await checkLatest();
  setRecherche(false);
  if (l) setLatest(l);
  if (plusRecente(l)) {
    markUpdate(l);
    updateClick();
    return;
  }
  retirerMarque();
  toast(l ? t('Tu as la dernière version ({v}).', { v: versionCourante() }) : MSG_INJOIGNABLE);
}

// Gives way to an installation or a manual check, even one started while
// the manifest was being read.
export async function rechercheAuto() {
  if (updating || enRecherche()) return;
  const l = await checkLatest();
  if (!l || updating || enRecherche()) return;
  setLatest(l);
  if (plusRecente(l)) markUpdate(l);
  else retirerMarque();
}

const alea = (max) => Math.random() * max;

export function planifierMaj(delai) {
  setTimeout(async () => {
    await rechercheAuto();
    planifierMaj(INTERVALLE_MAJ + alea(Math.min(ALEA_MAX_MS, INTERVALLE_MAJ / 10)));
  }, delai);
}

// The windows of one host spread their first checks over a moment.
export function demarrerRecherches() {
  montrerBouton();
  planifierMaj(alea(Math.min(PREMIERE_ATTENTE_MAX_MS, INTERVALLE_MAJ / 10)));
}

registerActions({ update: () => updateClick() });
