// Function assistance while a formula is typed: the list of functions whose
// name starts with the fragment before the caret (French or English names,
// accents ignored), and the hint showing the arguments of the function the
// caret stands in, its current argument marked.

import { SEP_ARG, fnArgs, fnNom, fnSig } from '../engine/formula-locale.js';
import { FBYNAME, FLIST } from '../engine/functions/catalogue.js';
import { norm } from '../engine/values.js';
import { edInput, editing, setPointing } from './edit-state.js';
import { setEdValue } from './editor-box.js';
import { LANG } from '../i18n/lang.js';
import { t } from '../i18n/language.js';

// Completion state: list shown, offered functions, highlighted index, fragment.
export let ac = { open: false, items: [], idx: 0, tok: '' };

const AC_MAX = 9;
const FLOAT_MARGE = 8;
const FLOAT_ECART = 4;
const RE_CAR_NOM = /[\p{L}\p{Nd}_.]/u;
const RE_DEBUT_NOM = /^[\p{L}_]/u;
// Before a fragment: part of a longer token, a sheet name or a qualifier.
const RE_AVANT_INTERDIT = /[\p{L}\p{Nd}_.$'"!]/u;
const RE_FORME_REF = /^[A-Za-z]{1,3}\d+$/;

const sansAccents = (s) => norm(s).toUpperCase();

// The name fragment that ends at the caret, or null when none qualifies.
export function fragmentAt(text, caret) {
  let i = caret;
  while (i > 0 && RE_CAR_NOM.test(text[i - 1])) i--;
  const frag = text.slice(i, caret);
  if (!RE_DEBUT_NOM.test(frag) || RE_FORME_REF.test(frag)) return null;
  if (i > 0 && RE_AVANT_INTERDIT.test(text[i - 1])) return null;
  // Inside a double-quoted text, a word is text.
  if ((text.slice(0, i).split('"').length - 1) % 2 === 1) return null;
  return frag;
}

// Functions whose French name (accents ignored) or English name starts with
// the fragment, the shortest names in the interface language first.
export function acMatches(frag) {
  const q = sansAccents(frag);
  const offres = FLIST.filter((f) => sansAccents(f.fr).startsWith(q) || f.en.startsWith(q));
  return offres
    .map((f, i) => ({ f, i, n: fnNom(f).length }))
    .sort((a, b) => a.n - b.n || a.i - b.i)
    .slice(0, AC_MAX)
    .map((x) => x.f);
}

// A name typed out in full before its "(" needs no list.
function dejaEcrit(items, frag, apres) {
  const haut = frag.toUpperCase();
  return items.length === 1 && apres === '(' && (items[0].fr === haut || items[0].en === haut);
}

export function updateAC() {
  const el = editing ? edInput() : null;
  const text = el ? el.value : '';
  if (!el || text[0] !== '=') {
    closeAC();
    return;
  }
  const caret = el.selectionStart;
  const frag = fragmentAt(text, caret);
  const items = frag ? acMatches(frag) : [];
  if (!items.length || dejaEcrit(items, frag, text[caret])) {
    closeAC();
    updateHint();
    return;
  }
  ac = { open: true, items, idx: 0, tok: frag };
  document.getElementById('hint').hidden = true;
  dessinerListe();
  placeFloat(document.getElementById('ac'), el.getBoundingClientRect());
}

function entreeDeListe(f, i) {
  const item = document.createElement('div');
  item.className = i === ac.idx ? 'ac-item on' : 'ac-item';
  item.setAttribute('role', 'option');
  const nom = document.createElement('span');
  nom.className = 'ac-nom';
  nom.textContent = fnNom(f);
  item.append(nom);
  if (LANG === 'fr' && f.en !== f.fr) {
    const en = document.createElement('small');
    en.className = 'ac-en';
    en.textContent = f.en;
    item.append(' ', en);
  }
  const desc = document.createElement('div');
  desc.className = 'ac-desc';
  desc.textContent = t(f.desc);
  item.append(desc);
  // The field keeps the focus: the press only chooses.
  item.addEventListener('mousedown', (e) => { e.preventDefault(); acceptAC(i); });
  return item;
}

function dessinerListe() {
  document.getElementById('ac').replaceChildren(...ac.items.map(entreeDeListe));
}

export function closeAC() {
  ac = { open: false, items: [], idx: 0, tok: '' };
  const list = document.getElementById('ac');
  list.hidden = true;
  list.replaceChildren();
  document.getElementById('hint').hidden = true;
}

export function acceptAC(i) {
  const f = ac.items[i];
  if (!f || !editing) return;
  const el = edInput();
  const caret = el.selectionStart;
  const start = caret - ac.tok.length;
  const nom = fnNom(f) + '(';
  closeAC();
  setPointing(null);
  setEdValue(el.value.slice(0, start) + nom + el.value.slice(caret), start + nom.length);
  el.focus({ preventScroll: true });
  updateHint();
}

export function moveAC(d) {
  const n = ac.items.length;
  if (!n) return;
  ac.idx = (ac.idx + d + n) % n;
  const entrees = document.getElementById('ac').children;
  for (let i = 0; i < entrees.length; i++) entrees[i].classList.toggle('on', i === ac.idx);
  entrees[ac.idx].scrollIntoView({ block: 'nearest' });
}

// ---- Argument hint

// The function whose parentheses hold the caret, in capitals, and the number
// of arguments before the caret; null outside any call.
export function enclosingFn(text, pos) {
  let prof = 0;
  let args = 0;
  let dansTexte = false;
  for (let i = pos - 1; i >= 0; i--) {
    const ch = text[i];
    if (ch === '"') dansTexte = !dansTexte;
    else if (dansTexte) continue;
    else if (ch === ')') prof++;
    else if (ch === '(' && prof > 0) prof--;
    else if (ch === '(') return { name: nomAvant(text, i), args };
    else if ((ch === ';' || ch === ',') && prof === 0) args++;
  }
  return null;
}

function nomAvant(text, i) {
  let j = i;
  while (j > 0 && /\s/.test(text[j - 1])) j--;
  let k = j;
  while (k > 0 && RE_CAR_NOM.test(text[k - 1])) k--;
  return text.slice(k, j).toUpperCase();
}

// The hint's pieces: the text before the marked argument, the marked one, the rest.
export function hintParts(f, args) {
  const labels = fnArgs(f);
  if (!labels.length) return [fnSig(f), '', ''];
  const k = Math.min(args, labels.length - 1);
  const sep = SEP_ARG() + ' ';
  const avant = labels.slice(0, k).map((l) => l + sep).join('');
  const apres = labels.slice(k + 1).map((l) => sep + l).join('');
  return [fnNom(f) + '(' + avant, labels[k], apres + ')'];
}

export function updateHint() {
  const hint = document.getElementById('hint');
  const el = editing ? edInput() : null;
  const appel = el && !ac.open && el.value[0] === '=' ? enclosingFn(el.value, el.selectionStart) : null;
  const f = appel && appel.name ? FBYNAME[appel.name] : null;
  if (!f) {
    hint.hidden = true;
    return;
  }
  const [avant, marque, apres] = hintParts(f, appel.args);
  const b = document.createElement('b');
  b.textContent = marque;
  hint.replaceChildren(avant, ...(marque ? [b] : []), apres);
  placeFloat(hint, el.getBoundingClientRect());
}

// Under the rectangle, or above it when there is no room below; always 8 px
// inside the window.
function placeFloat(element, rect) {
  element.hidden = false;
  const taille = element.getBoundingClientRect();
  const left = Math.max(FLOAT_MARGE, Math.min(rect.left, window.innerWidth - taille.width - FLOAT_MARGE));
  let top = rect.bottom + FLOAT_ECART;
  if (top + taille.height > window.innerHeight - FLOAT_MARGE) {
    top = Math.max(FLOAT_MARGE, rect.top - FLOAT_ECART - taille.height);
  }
  element.style.left = left + 'px';
  element.style.top = top + 'px';
}

// The grid scrolled or the window changed size: the list or hint follows the field.
export function placerFlottants() {
  if (!editing) return;
  if (ac.open) placeFloat(document.getElementById('ac'), edInput().getBoundingClientRect());
  else updateHint();
}
