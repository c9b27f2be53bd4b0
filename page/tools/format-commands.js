// The character, alignment, indent and colour commands of the ribbon and
// the three lists of the font group, all as style patches over the selection.

import { clamp } from '../engine/values.js';
import { focusGrid } from '../grid/table.js';
import { PALETTE_FOND, PALETTE_TEXTE, TAILLE_POLICE_DEFAUT } from '../grid/workbook.js';
import { onLanguageTexts, t } from '../i18n/language.js';
import { registerActions } from '../shell/actions.js';
import { applyStyle, styleFromActive, toggleStyle } from './format-target.js';

const TOGGLES = { bold: 'b', italic: 'i', underline: 'u', strike: 'st', wrap: 'wrap' };
const ALIGNS = ['l', 'c', 'r'];
const VALIGNS = { t: 't', m: null, b: 'b' };
export const INDENT_MAX = 10;

export function setAlign(al) {
  if (!ALIGNS.includes(al)) return;
  styleFromActive((s) => ({ al: s.al === al ? null : al }));
}

export function setValign(v) {
  if (!Object.hasOwn(VALIGNS, v)) return;
  applyStyle({ va: VALIGNS[v] });
}

export function stepIndent(step) {
  const d = Math.sign(Number(step));
  if (!d) return;
  styleFromActive((s) => ({ ind: clamp((s.ind || 0) + d, 0, INDENT_MAX) || null }));
}

// The empty value ("Auto", "Aucun") takes the colour away.
function paletteSetter(key, palette) {
  return (name) => {
    if (name && !palette.includes(name)) return;
    applyStyle({ [key]: name || null });
  };
}

// Each list's change gives a patch; the first font and the size 13 are the defaults.
const LISTS = {
  'font-family': (v) => ({ ff: v || null }),
  'font-size': (v) => ({ fs: Number(v) === TAILLE_POLICE_DEFAUT ? null : Number(v) }),
  'num-fmt': (v) => ({ fmt: v === 'general' ? null : v, dec: null }),
};

export function installFormatLists() {
  for (const [id, patchOf] of Object.entries(LISTS)) {
    const list = document.getElementById(id);
    list.addEventListener('change', () => {
      applyStyle(patchOf(list.value));
      focusGrid();
    });
  }
}

// The font list shows font names as they are, so its tooltip is written here.
onLanguageTexts(() => {
  const fonts = document.getElementById('font-family');
  if (fonts) fonts.title = t('Police');
});

registerActions({
  ...Object.fromEntries(Object.entries(TOGGLES).map(([act, k]) => [act, () => toggleStyle(k)])),
  al: setAlign,
  valign: setValign,
  indent: stepIndent,
  color: paletteSetter('col', PALETTE_TEXTE),
  fill: paletteSetter('bg', PALETTE_FOND),
});
