// Shared controls of the page: floating menus and their placement, the
// context-menu builder, the one modal dialog, the toast line and the zoom of
// the grid layer.

import { decSep, pctAff } from '../engine/formats.js';
import { onLanguageTexts, t, tq, traduireDom } from '../i18n/language.js';
import { registerActions } from './actions.js';

const MENU_MARGE = 8;
const TOAST_MS = 2800;
const TOAST_ACTION_MS = 6000;
const CLE_ZOOM = 'grivo-zoom';
const ZOOM_MIN = 50;
const ZOOM_MAX = 200;

export let openMenuEl = null;
let zoomLevel = 100;
let toastTimer = null;
// What redraws over the grid when the zoom changes, and what ends with the
// dialog; the modules concerned register themselves.
const APRES_ZOOM = [];
const FERMETURE_DIALOGUE = [];

export function onZoom(f) {
  APRES_ZOOM.push(f);
}

export function onModalClose(f) {
  FERMETURE_DIALOGUE.push(f);
}

// Keeps a floating panel inside the window; when the window is too small the
// top-left margin wins.
function placerDansFenetre(x, y, w, h, largeurF, hauteurF) {
  const gauche = Math.max(MENU_MARGE, Math.min(x, largeurF - w - MENU_MARGE));
  const haut = Math.max(MENU_MARGE, Math.min(y, Math.max(MENU_MARGE, hauteurF - h - MENU_MARGE)));
  return { left: gauche, top: haut };
}

export function openMenu(el, x, y) {
  closeMenus();
  el.hidden = false;
  const taille = el.getBoundingClientRect();
  const p = placerDansFenetre(x, y, taille.width, taille.height, window.innerWidth, window.innerHeight);
  el.style.left = p.left + 'px';
  el.style.top = p.top + 'px';
  openMenuEl = el;
}

export function closeMenus() {
  if (!openMenuEl) return;
  openMenuEl.hidden = true;
  openMenuEl = null;
}

// An entry is '-' (a separator), { head } (a heading), or a command whose
// label is translated, or shown as it is when given as `text` (user data).
function entreeCtx(item) {
  if (item === '-') {
    const sep = document.createElement('div');
    sep.className = 'msep';
    return sep;
  }
  if (item.head) {
    const head = document.createElement('div');
    head.className = 'mhead';
    head.textContent = t(item.head);
    return head;
  }
  const b = document.createElement('button');
  b.type = 'button';
  b.className = item.danger ? 'mi danger' : 'mi';
  b.setAttribute('role', 'menuitem');
  b.dataset.act = item.act;
  if (item.i !== undefined) b.dataset.i = String(item.i);
  if (item.v !== undefined) b.dataset.v = String(item.v);
  const libelle = document.createElement('span');
  libelle.textContent = item.text !== undefined ? item.text : t(item.label, item.n === undefined ? undefined : { n: item.n });
  b.append(libelle);
  if (item.k) {
    const k = document.createElement('span');
    k.className = 'k';
    k.textContent = tq(item.k);
    b.append(k);
  }
  return b;
}

export function showCtx(x, y, items) {
  const ctx = document.getElementById('ctx');
  ctx.replaceChildren(...items.map(entreeCtx));
  openMenu(ctx, x, y);
}

export function modalOuvert() {
  return !document.getElementById('modal').hidden;
}

// The body is French markup built by the caller (user data already escaped
// with esc); its fixed text is translated here.
export function openModal(title, body) {
  closeMenus();
  const modal = document.getElementById('modal');
  const corps = document.getElementById('modal-body');
  document.getElementById('modal-title').textContent = tq(title);
  corps.innerHTML = body;
  traduireDom(corps);
  modal.hidden = false;
  const champ = corps.querySelector('input:not([type=hidden]):not([disabled]), select, textarea');
  (champ || modal.querySelector('.modal-panel')).focus({ preventScroll: true });
}

export function closeModal() {
  const modal = document.getElementById('modal');
  modal.hidden = true;
  // Nothing of a closed dialog stays behind, in a language the page may leave.
  document.getElementById('modal-title').textContent = '';
  document.getElementById('modal-body').replaceChildren();
  for (const f of FERMETURE_DIALOGUE) f();
  document.getElementById('grid-wrap').focus({ preventScroll: true });
}

export function hideToast() {
  clearTimeout(toastTimer);
  toastTimer = null;
  document.getElementById('toast').hidden = true;
}

export function toast(msg, action) {
  const el = document.getElementById('toast');
  clearTimeout(toastTimer);
  const texte = document.createElement('span');
  texte.textContent = tq(msg);
  el.replaceChildren(texte);
  if (action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = tq(action.label);
    b.addEventListener('click', () => { hideToast(); action.fn(); });
    el.append(b);
  }
  el.hidden = false;
  toastTimer = setTimeout(hideToast, action ? TOAST_ACTION_MS : TOAST_MS);
}

export function zoomF() {
  return zoomLevel / 100;
}

function zoomValide(z) {
  return Number.isFinite(z) && z >= ZOOM_MIN && z <= ZOOM_MAX;
}

// The zoom touches the grid layer only: menus, dialogs and bars keep their size.
function appliquerZoom(z) {
  zoomLevel = z;
  const couche = document.getElementById('grid-inner');
  if (z === 100) couche.style.removeProperty('zoom');
  else couche.style.zoom = String(z / 100);
  const choix = document.getElementById('zoom');
  if (choix) choix.value = String(z);
}

export function setZoom(z) {
  const n = Math.round(Number(z));
  if (!zoomValide(n)) return;
  appliquerZoom(n);
  try { localStorage.setItem(CLE_ZOOM, String(n)); } catch { /* the zoom then lasts until the page closes */ }
  for (const f of APRES_ZOOM) f();
}

export function restaurerZoom() {
  let n = NaN;
  try { n = Number(localStorage.getItem(CLE_ZOOM)); } catch { /* storage refused: keep 100 */ }
  if (zoomValide(n) && n !== 100) appliquerZoom(n);
}

// Seen before any other handler, so a press outside the open menu closes it
// even when the target stops the event.
function fermerMenuSurPression(e) {
  if (!openMenuEl || openMenuEl.contains(e.target)) return;
  if (e.target.closest && e.target.closest('[data-menu]')) return;
  closeMenus();
}

// Escape closes only the dialog: nothing behind it sees the key.
function toucheDialogue(e) {
  if (e.key !== 'Escape' || !modalOuvert()) return;
  e.preventDefault();
  e.stopImmediatePropagation();
  closeModal();
}

export function brancherControles() {
  window.addEventListener('mousedown', fermerMenuSurPression, true);
  window.addEventListener('keydown', toucheDialogue, true);
  window.addEventListener('resize', closeMenus);
  const modal = document.getElementById('modal');
  modal.addEventListener('mousedown', (e) => { if (e.target === modal) closeModal(); });
}

function legenderDecimales(action, suite) {
  const bouton = document.querySelector(`[data-act="${action}"]`);
  if (bouton) bouton.textContent = decSep() + suite;
}

// The zoom choices and the decimal buttons show numbers in the interface's
// notation; the context menu is written at each showing, so the last one,
// hidden, is forgotten rather than left in the previous language.
function textesDuLangage() {
  const ctx = document.getElementById('ctx');
  if (ctx) ctx.replaceChildren();
  const zoom = document.getElementById('zoom');
  if (zoom) for (const choix of zoom.options) choix.textContent = pctAff(choix.value);
  legenderDecimales('dec-', '0←');
  legenderDecimales('dec+', '00→');
}

onLanguageTexts(textesDuLangage);
registerActions({ 'modal-close': closeModal });
