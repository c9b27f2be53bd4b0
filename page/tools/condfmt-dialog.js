// The dialog of the rules that compare cells with a value: the value (none
// for duplicates), the colour pair, and the range fixed when it opens.

import { parseNum } from '../engine/literals.js';
import { pushUndo } from '../grid/history.js';
import { changed } from '../grid/render.js';
import { cur } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { closeModal, openModal } from '../shell/controls.js';
import { ruleTarget } from './condfmt-commands.js';
import { appendRule } from './condfmt-edits.js';
import { RULE_COLOURS } from './condfmt-rules.js';

const TITLES = {
  gt: 'Valeurs supérieures à…',
  lt: 'Valeurs inférieures à…',
  eq: 'Valeurs égales à…',
  txt: 'Texte qui contient…',
  top: 'Valeurs les plus élevées',
  dup: 'Valeurs en double',
};
const FIELD_LABELS = { top: 'Combien ?', txt: 'Texte' };
const COLOUR_LABELS = {
  rouge: 'Rouge clair, texte rouge',
  jaune: 'Jaune, texte orange',
  vert: 'Vert clair, texte vert',
  bleu: 'Bleu clair, texte bleu',
};
// Compared as numbers at every render: a value that does not read as one
// would make the rule paint nothing (or the default count of top values).
const NUMERIC_RULES = ['gt', 'lt', 'top'];
const TOP_PREFILL = '3';

// Fixed French markup only: the range and the message are written as text.
function formMarkup(type) {
  const field = type === 'dup' ? ''
    : `<label for="cf-v">${FIELD_LABELS[type] || 'Valeur'}</label><input type="text" id="cf-v" autocomplete="off">`;
  const options = RULE_COLOURS.map((c) => `<option value="${c}">${COLOUR_LABELS[c]}</option>`).join('');
  return `<div class="form-grid">${field}<label for="cf-color">Couleur</label><select id="cf-color">${options}</select></div>`
    + '<p class="muted" id="cf-range" translate="no"></p>'
    + '<p class="form-error" id="cf-error" role="alert" translate="no" hidden></p>'
    + '<div class="btn-row"><button type="button" class="btn" data-act="modal-close">Annuler</button>'
    + '<button type="button" class="btn primary" id="cf-apply">Appliquer</button></div>';
}

function refuse(field, message) {
  const line = document.getElementById('cf-error');
  line.textContent = message ? t(message) : '';
  line.hidden = !message;
  field.focus();
}

function apply(type, range) {
  const field = document.getElementById('cf-v');
  const v = field ? field.value.trim() : '';
  if (field && !v) return refuse(field, '');
  if (NUMERIC_RULES.includes(type) && parseNum(v) === null) return refuse(field, 'Cette règle demande un nombre.');
  const color = document.getElementById('cf-color').value;
  closeModal();
  pushUndo();
  appendRule(cur(), { range, type, v, color });
  changed();
}

export function askCF(type) {
  if (!Object.hasOwn(TITLES, type)) return;
  const range = ruleTarget();
  openModal(TITLES[type], formMarkup(type));
  document.getElementById('cf-range').textContent = t('Plage : {p}', { p: range });
  document.getElementById('cf-apply').addEventListener('click', () => apply(type, range));
  const field = document.getElementById('cf-v');
  if (!field) return;
  if (type === 'top') field.value = TOP_PREFILL;
  field.select();
  field.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter' || e.isComposing) return;
    e.preventDefault();
    apply(type, range);
  });
}
