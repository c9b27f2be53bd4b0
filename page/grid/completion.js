// Function assistance while a formula is typed: the list of functions whose
// name starts with the fragment before the caret (French or English names,
// accents ignored), and the hint showing the arguments of the function the
// caret stands in, its current argument marked.

import { SEP_ARG, fnArgs, fnNom, fnSig } from '../engine/formula-locale.js';
import { FBYNAME, FLIST } from '../engine/functions/catalogue.js';
import { isAddressShape, scan } from '../engine/tokens.js';
import { norm } from '../engine/values.js';
import { edInput, editing, editsFormula, setPointing } from './edit-state.js';
import { setEdValue } from './editor-box.js';
import { LANG } from '../i18n/lang.js';
import { t } from '../i18n/language.js';

// Completion state: list shown, offered functions, highlighted index, fragment.
export let ac = { open: false, items: [], idx: 0, tok: '' };

const AC_MAX = 9;
const FLOAT_MARGE = 8;
const FLOAT_ECART = 4;

const sansAccents = (s) => norm(s).toUpperCase();

// What may stand right before a name being typed; any other token glued to
// it (a number, a name, a sheet prefix, a "$", a text) makes it part of
// something else.
const AVANT_UN_NOM = new Set(['op', '(', ')', ',']);

// The part before the caret of the name the caret stands in, or null when
// none qualifies: inside a text, part of a longer token, or shaped like a
// cell address.
export function fragmentAt(text, caret) {
  const toks = scan(text);
  const i = toks.findIndex((tk) => tk.start < caret && caret <= tk.end);
  const tk = toks[i];
  if (!tk || tk.t !== 'id') return null;
  const avant = toks[i - 1];
  if (avant && avant.end === tk.start && !AVANT_UN_NOM.has(avant.t)) return null;
  const frag = text.slice(tk.start, caret);
  return isAddressShape(frag) ? null : frag;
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
  const el = editsFormula() ? edInput() : null;
  const text = el ? el.value : '';
  if (!el) {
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
  const toks = scan(text.slice(0, pos));
  let prof = 0;
  let args = 0;
  for (let i = toks.length - 1; i >= 0; i--) {
    const tk = toks[i];
    if (tk.t === ')') prof++;
    else if (tk.t === '(' && prof > 0) prof--;
    else if (tk.t === '(') return { name: i > 0 && toks[i - 1].t === 'id' ? toks[i - 1].v : '', args };
    else if (tk.t === ',' && prof === 0) args++;
  }
  return null;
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
  const el = editsFormula() ? edInput() : null;
  const appel = el && !ac.open ? enclosingFn(el.value, el.selectionStart) : null;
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
