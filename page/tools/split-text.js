// Splitting the text of a column into several columns at a separator. Each
// piece is entered as if typed; before pieces replace cells that hold
// something the user is asked, and pieces past the last column are counted.

import { COLS, K, colName, isFormula } from '../engine/values.js';
import { t } from '../i18n/language.js';
import { applyInput } from '../grid/cell-input.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { changed } from '../grid/render.js';
import { selRect } from '../grid/selection-state.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { closeModal, openModal, toast } from '../shell/controls.js';

// The choices of the dialog, by their place in the list; the last one takes
// the separator from its own field.
const SEPARATORS = [
  [';', 'Point-virgule ( ; )'],
  [',', 'Virgule ( , )'],
  ['\t', 'Tabulation'],
  [' ', 'Espace'],
  ['-', 'Tiret ( - )'],
  ['/', 'Barre oblique ( / )'],
  [null, 'Autre…'],
];

// What splitting rows r1..r2 of column c at sep would write: the pieces of
// each row, the cells holding something that pieces would replace (the
// source cell aside) and the pieces that would fall past the last column.
export function splitPlan(sheet, c, r1, r2, sep) {
  const rows = [];
  let replaced = 0;
  let dropped = 0;
  for (let r = r1; r <= r2; r++) {
    const cell = sheet.cells[K(r, c)];
    if (!cell || cell.v === '' || isFormula(cell)) continue;
    const pieces = cell.v.split(sep);
    if (pieces.length < 2) continue;
    const fit = pieces.slice(0, COLS - c).map((p) => p.trim());
    dropped += pieces.length - fit.length;
    for (let i = 1; i < fit.length; i++) {
      const target = sheet.cells[K(r, c + i)];
      if (target && target.v !== '') replaced++;
    }
    rows.push({ r, pieces: fit });
  }
  return { rows, replaced, dropped };
}

function doneMessage(n, dropped) {
  let text = n > 1 ? t('{n} cellules réparties en colonnes.', { n })
    : n === 1 ? t('{n} cellule répartie en colonnes.', { n })
      : t('Aucune cellule ne contient ce séparateur.');
  if (dropped) {
    text += ' ' + (dropped > 1 ? t('{n} morceaux au-delà de la dernière colonne ont été laissés de côté.', { n: dropped })
      : t('{n} morceau au-delà de la dernière colonne a été laissé de côté.', { n: dropped }));
  }
  return text;
}

function write(c, plan) {
  pushUndo();
  for (const { r, pieces } of plan.rows) pieces.forEach((p, i) => applyInput(r, c + i, p));
  changed();
  toast(doneMessage(plan.rows.length, plan.dropped));
}

const QUESTION = '<p id="split-question" translate="no"></p>'
  + '<div class="btn-row"><button type="button" class="btn" data-act="modal-close">Annuler</button>'
  + '<button type="button" class="btn primary" id="split-go">Continuer</button></div>';

function askBeforeReplacing(c, plan) {
  openModal('Convertir le texte en colonnes', QUESTION);
  const n = plan.replaced;
  document.getElementById('split-question').textContent = n > 1
    ? t('{n} cellules non vides vont être remplacées. Continuer ?', { n })
    : t('{n} cellule non vide va être remplacée. Continuer ?', { n });
  const go = document.getElementById('split-go');
  go.addEventListener('click', () => {
    closeModal();
    write(c, plan);
  });
  go.focus();
}

export function splitColumn(g, sep) {
  const plan = splitPlan(cur(), g.c1, g.r1, g.r2, sep);
  if (plan.replaced) askBeforeReplacing(g.c1, plan);
  else write(g.c1, plan);
}

function formMarkup() {
  const options = SEPARATORS.map(([, label], i) => `<option value="${i}">${label}</option>`).join('');
  return '<p id="split-intro" translate="no"></p>'
    + `<div class="form-grid"><label for="split-sep">Séparateur</label><select id="split-sep">${options}</select>`
    + '<label for="split-other">Autre</label><input type="text" id="split-other" maxlength="3" autocomplete="off" placeholder="ex. |"></div>'
    + '<div class="btn-row"><button type="button" class="btn" data-act="modal-close">Annuler</button>'
    + '<button type="button" class="btn primary" id="split-ok" translate="no"></button></div>';
}

function convert(g) {
  const [choice] = SEPARATORS[Number(document.getElementById('split-sep').value)];
  const other = document.getElementById('split-other');
  const sep = choice === null ? other.value : choice;
  if (!sep) {
    other.focus();
    return;
  }
  closeModal();
  splitColumn(g, sep);
}

export function openSplit() {
  if (editing) commitEdit(0, 0, { focus: false });
  const g = selRect();
  openModal('Convertir le texte en colonnes', formMarkup());
  document.getElementById('split-intro').textContent = t(
    'Répartit le texte de la colonne {c} (lignes {a} à {b}) sur plusieurs colonnes. Les cellules à droite sont remplacées (Ctrl+Z pour annuler).',
    { c: colName(g.c1), a: g.r1 + 1, b: g.r2 + 1 },
  );
  const ok = document.getElementById('split-ok');
  ok.textContent = t('Convertir¦répartir');
  ok.addEventListener('click', () => convert(g));
}

registerActions({ split: openSplit });
