// Installing a newer version: through this host's loopback routes, with the
// progress read from the host's update state and the reload into the new
// version, or handed to the Windows host through its address scheme.

import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { saveNow } from '../grid/storage.js';
import { esc } from '../engine/values.js';
import { LANG } from '../i18n/lang.js';
import { t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { openModal } from '../shell/controls.js';
import { leaveWithoutAsking } from '../tools/files.js';
import { GRIVO_CONFIG, LOCAL, versionCourante } from './host-link.js';
import { latest, setUpdating } from './update-state.js';

const TITRE = 'Installation de la mise à jour';
const ATTENTE_ETAT_MS = 400;
const ATTENTE_PING_MS = 700;
const LIMITE_NOUVELLE_MS = 60000;
const ATTENTE_RETOUR_MS = 2000;
const RETRAIT_CADRE_MS = 5000;
const EN_COURS = ['telechargement', 'installation'];
// Not a stage of the host: the host went away before it said it was restarting.
export const INTERROMPUE = 'interrompue';

export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The parsed reply of a host route; a refusal is plain text and fails here.
export async function grivoApi(path, options = {}) {
  const reponse = await fetch(path, {
    ...options,
    cache: 'no-store',
    headers: { 'X-Grivo-Jeton': GRIVO_CONFIG.jeton },
  });
  return reponse.json();
}

// A state read from the host, or `siEchec` when none could be.
async function lireEtat(appel, siEchec) {
  try {
    const etat = await appel;
    return etat !== null && typeof etat === 'object' && typeof etat.etape === 'string' ? etat : siEchec;
  } catch {
    return siEchec;
  }
}

// What the dialog shows for a state while the host works: a message (absent:
// unchanged) and the bar (null: indeterminate; absent: unchanged).
export function vueEtat(etat) {
  if (etat.etape === 'installation') return { message: t('Installation…'), barre: null };
  if (etat.etape === 'telechargement' && etat.total > 0) return { barre: Math.round((100 * etat.recu) / etat.total) };
  return {};
}

// The sentence around a message ends it: a message of its own that ends
// with a full stop would end with two.
const sansPoint = (e) => String(e ?? '').replace(/\.$/, '');

// How an installation ended, once the host no longer works on it.
export function issue(etat) {
  if (etat.etape === 'erreur') return { message: t('La mise à jour a échoué : {e}.', { e: sansPoint(etat.erreur) }), barre: 0 };
  if (etat.etape === 'redemarrage') return { message: t('Redémarrage dans la nouvelle version…'), barre: null };
  return {
    message: t('La mise à jour n’a pas abouti : Tableur Grivo s’est arrêté avant de redémarrer. Cette fenêtre se rechargera dès qu’il répondra de nouveau.'),
    barre: 0,
  };
}

// Both do nothing once the dialog is closed.
function montrer(vue) {
  const msg = document.getElementById('maj-msg');
  const bar = document.getElementById('maj-bar');
  if (msg && vue.message !== undefined) msg.textContent = vue.message;
  if (bar && vue.barre === null) bar.removeAttribute('value');
  else if (bar && vue.barre !== undefined) bar.value = vue.barre;
}

function boutonFermer() {
  if (!document.getElementById('maj-msg')) return;
  const rangee = document.createElement('div');
  rangee.className = 'btn-row';
  const b = document.createElement('button');
  b.type = 'button';
  b.className = 'btn';
  b.dataset.act = 'modal-close';
  b.textContent = t('Fermer');
  rangee.append(b);
  document.getElementById('modal-body').append(rangee);
}

// The update's own reload: the workbook is in local storage, so leaving asks nothing.
function recharger() {
  leaveWithoutAsking();
  location.reload();
}

async function versionServie() {
  try {
    const ping = await (await fetch('/grivo/ping', { cache: 'no-store' })).json();
    return ping && typeof ping.version === 'string' ? ping.version : '';
  } catch {
    return '';
  }
}

// The new host serves the new page with a new token.
async function attendreNouvelleVersion() {
  const fin = Date.now() + LIMITE_NOUVELLE_MS;
  while (Date.now() < fin) {
    await pause(ATTENTE_PING_MS);
    const v = await versionServie();
    if (v !== '' && v !== versionCourante()) {
      recharger();
      return;
    }
  }
  montrer({ message: t('La nouvelle version est installée. Ferme cette fenêtre et relance Tableur Grivo.'), barre: 100 });
}

// The old bundle stays in place when an installation stops half-way, so a
// host that answers again, old or new, gives this window back a live page.
async function attendreRetourHote() {
  for (;;) {
    await pause(ATTENTE_RETOUR_MS);
    if (await versionServie() !== '') {
      recharger();
      return;
    }
  }
}

function corpsInstallation(tag) {
  return '<p id="maj-msg">' + t('Téléchargement de la version {v}…', { v: esc(tag) }) + '</p>'
    + '<progress id="maj-bar" max="100" style="width:100%"></progress>';
}

export async function installLocal() {
  openModal(TITRE, corpsInstallation(latest ? latest.tag : ''));
  const muet = { etape: 'erreur', erreur: t('Tableur Grivo ne répond plus. Ferme cette fenêtre et relance Tableur Grivo.') };
  let etat = await lireEtat(grivoApi('/grivo/maj/installer?langue=' + LANG, { method: 'POST' }), muet);
  while (EN_COURS.includes(etat.etape)) {
    montrer(vueEtat(etat));
    await pause(ATTENTE_ETAT_MS);
    etat = await lireEtat(grivoApi('/grivo/maj/etat'), { etape: INTERROMPUE });
  }
  montrer(issue(etat));
  if (etat.etape === 'redemarrage') {
    await attendreNouvelleVersion();
    return;
  }
  setUpdating(false);
  boutonFermer();
  if (etat.etape !== 'erreur') await attendreRetourHote();
}

// The Windows host answers this address scheme with its own update window.
export function launchUpdater(install) {
  const cadre = document.createElement('iframe');
  cadre.hidden = true;
  cadre.src = 'tableurgrivo:update' + (install ? '-install' : '') + '?langue=' + LANG;
  document.body.append(cadre);
  setTimeout(() => cadre.remove(), RETRAIT_CADRE_MS);
}

// The workbook is saved in the page first; whether it is in its file stays as it was.
export function installUpdate() {
  if (editing) commitEdit(0, 0, { focus: false });
  saveNow();
  if (LOCAL) {
    setUpdating(true);
    installLocal();
    return;
  }
  launchUpdater(true);
  openModal(TITRE, '<p>Le téléchargement de la nouvelle version a commencé dans la fenêtre « Mises à jour ».</p>'
    + '<p>Quand Tableur Grivo se rouvre dans sa nouvelle version, ferme cette fenêtre-ci : ton classeur t’attend dans la nouvelle.</p>');
  setUpdating(true);
}

registerActions({ 'install-update': () => installUpdate() });
