// Drop-down validation lists: the list that covers a cell, its items, the
// button beside the active cell and the menu it opens, the pick, and the
// check of typed input.

import { evalNode, getAst, rangeVals } from '../engine/evaluator.js';
import { toStr } from '../engine/coerce.js';
import { wb } from '../engine/open-workbook.js';
import { parseRange } from '../engine/addresses.js';
import { XErr, isFormulaText, isRange } from '../engine/values.js';
import { applyInput } from '../grid/cell-input.js';
import { editing } from '../grid/edit-state.js';
import { commitEdit, setValidationLookup } from '../grid/editing.js';
import { pushUndo } from '../grid/history.js';
import { registerAltKeys } from '../grid/keyboard.js';
import { addRenderLayer, changed } from '../grid/render.js';
import { sel } from '../grid/selection-state.js';
import { cellBox, focusGrid, tds } from '../grid/table.js';
import { cur } from '../grid/workbook.js';
import { registerActions } from '../shell/actions.js';
import { showCtx } from '../shell/controls.js';

const MENU_W = 220;
const MENU_GAP = 2;
const BUTTON_GAP = 2;
const BUTTON_SIZE = 18;

const contains = (g, r, c) => !!g && r >= g.r1 && r <= g.r2 && c >= g.c1 && c <= g.c2;

export function validationAt(r, c) {
  return cur().valid.find((dv) => contains(parseRange(dv.range), r, c));
}

const keepOnce = (list) => [...new Set(list)];

function isItem(v) {
  return v !== null && v !== undefined && v !== '' && !(v instanceof XErr);
}

// The values of the range a formula gives, row by row, as texts.
function formulaItems(src) {
  let v;
  try {
    v = evalNode(getAst(src), wb.active);
  } catch (e) {
    // A formula that fails offers nothing; any other fault is the page's own.
    if (e instanceof XErr) return [];
    throw e;
  }
  if (!isRange(v)) return [];
  return keepOnce(rangeVals(v).flat().filter(isItem).map(toStr));
}

export function dvItems(dv) {
  const src = dv.src.trim();
  if (isFormulaText(src)) return formulaItems(src);
  return keepOnce(src.split(/[;,]/).map((x) => x.trim()).filter(Boolean));
}

// An empty list refuses nothing: it would otherwise block every entry.
function typedInputItems(r, c) {
  const dv = validationAt(r, c);
  const items = dv ? dvItems(dv) : [];
  return items.length ? items : null;
}

function dvButton() {
  return document.getElementById('dv-btn');
}

function placeButton(single) {
  const btn = dvButton();
  btn.hidden = !(single && validationAt(sel.ar, sel.ac));
  if (btn.hidden) return;
  const box = cellBox(sel.ar, sel.ac);
  btn.style.left = box.right + BUTTON_GAP + 'px';
  btn.style.top = box.top + Math.max(0, (box.bottom - box.top - BUTTON_SIZE) / 2) + 'px';
}

// Under the button, or under the active cell when the button is not shown.
function menuAnchor() {
  const btn = dvButton();
  if (!btn.hidden) return btn.getBoundingClientRect();
  const box = tds[sel.ar][sel.ac].getBoundingClientRect();
  return { right: box.right + BUTTON_GAP + BUTTON_SIZE, bottom: box.bottom };
}

export function openDvMenu() {
  const dv = validationAt(sel.ar, sel.ac);
  if (!dv) return;
  const items = dvItems(dv);
  const entries = items.length ? items.map((text) => ({ text, act: 'dvpick', v: text })) : [{ head: 'La liste est vide' }];
  const at = menuAnchor();
  showCtx(at.right - MENU_W, at.bottom + MENU_GAP, entries);
}

export function dvpick(item) {
  if (item === undefined) return;
  if (editing) commitEdit(0, 0, { focus: false });
  pushUndo();
  applyInput(sel.ar, sel.ac, item);
  changed();
  focusGrid();
}

function pressButton(e) {
  if (e.button !== 0) return;
  e.preventDefault();
  e.stopPropagation();
  openDvMenu();
}

export function installValidationButton() {
  dvButton().addEventListener('mousedown', pressButton);
}

setValidationLookup(typedInputItems);
addRenderLayer({ overlay: placeButton });
registerActions({ dvpick });
registerAltKeys({ arrowdown: { when: () => !!validationAt(sel.ar, sel.ac), run: openDvMenu } });
