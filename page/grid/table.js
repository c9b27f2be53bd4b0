// The grid's table: built once with every row and column, then only updated.
// Also the sizes of rows and columns, the boxes of cells in the table's own
// pixels, the grid's focus and the measure of a text as a cell draws it.

import { COLS, DEF_W, RHW, ROWS, colName } from '../engine/values.js';
import { mergeAt } from './merges.js';
import { measureText } from './text-fit.js';
import { cur } from './workbook.js';
import { onLanguageTexts, t } from '../i18n/language.js';

export const HIDDEN_ROW_H = 25;

export let tds = [];
export let rowThs = [];
export let colThs = [];
let colEls = [];
export let rowEls = [];
let colLeft = [];

export function colW(c) {
  const w = cur().colW[c];
  return typeof w === 'number' && w > 0 ? w : DEF_W;
}

// A column's width as drawn: a hidden column takes none.
export function shownColW(c) {
  return cur().hiddenCols[c] ? 0 : colW(c);
}

export function rowH(r) {
  return rowEls[r].offsetHeight || HIDDEN_ROW_H;
}

function resizeHandle(cls, attr, index) {
  const handle = document.createElement('div');
  handle.className = cls;
  handle.dataset[attr] = String(index);
  return handle;
}

// Each header cell is stacked above the one before it, so a strip that
// straddled a border would lose its far half under the next cell: each cell
// holds the near half of its own border's strip and the far half of the
// previous border's, both resizing the row or column before that border.
function headerCell(cls, attr, index, label, handleCls) {
  const th = document.createElement('th');
  th.className = cls;
  th.dataset[attr] = String(index);
  th.textContent = label;
  if (index > 0) th.append(resizeHandle(handleCls + ' lead', attr, index - 1));
  th.append(resizeHandle(handleCls, attr, index));
  return th;
}

function buildColumns(table) {
  const group = document.createElement('colgroup');
  const first = document.createElement('col');
  first.style.width = RHW + 'px';
  group.append(first);
  colEls = [];
  for (let c = 0; c < COLS; c++) {
    const col = document.createElement('col');
    colEls.push(col);
    group.append(col);
  }
  table.append(group);
}

function buildHeaderRow(table) {
  const head = document.createElement('thead');
  const tr = document.createElement('tr');
  const corner = document.createElement('th');
  corner.className = 'corner';
  corner.title = t('Tout sélectionner');
  tr.append(corner);
  colThs = [];
  for (let c = 0; c < COLS; c++) {
    const th = headerCell('ch', 'c', c, colName(c), 'rz');
    colThs.push(th);
    tr.append(th);
  }
  head.append(tr);
  table.append(head);
}

function buildBody(table) {
  const body = document.createElement('tbody');
  tds = [];
  rowThs = [];
  rowEls = [];
  for (let r = 0; r < ROWS; r++) {
    const tr = document.createElement('tr');
    const th = headerCell('rh', 'r', r, String(r + 1), 'rzr');
    tr.append(th);
    const row = [];
    for (let c = 0; c < COLS; c++) {
      const td = document.createElement('td');
      td.dataset.r = String(r);
      td.dataset.c = String(c);
      row.push(td);
      tr.append(td);
    }
    tds.push(row);
    rowThs.push(th);
    rowEls.push(tr);
    body.append(tr);
  }
  table.append(body);
}

export function buildTable() {
  const table = document.getElementById('grid');
  table.replaceChildren();
  buildColumns(table);
  buildHeaderRow(table);
  buildBody(table);
}

export function applyColWidths() {
  let x = RHW;
  colLeft = [];
  for (let c = 0; c < COLS; c++) {
    const w = shownColW(c);
    colLeft.push(x);
    colEls[c].style.width = w + 'px';
    x += w;
  }
  document.getElementById('grid').style.width = x + 'px';
}

// Boxes, in the grid's own unzoomed pixels from the table's corner.

export function cellBox(r, c) {
  const m = mergeAt(r, c);
  const ar = m ? m.r1 : r;
  const ac = m ? m.c1 : c;
  const td = tds[ar][ac];
  const left = colLeft[ac];
  const top = rowEls[ar].offsetTop;
  return { left, top, right: left + td.offsetWidth, bottom: top + td.offsetHeight };
}

export function placeBox(el, g) {
  const a = cellBox(g.r1, g.c1);
  const b = cellBox(g.r2, g.c2);
  const left = Math.min(a.left, b.left);
  const top = Math.min(a.top, b.top);
  const right = Math.max(a.right, b.right);
  const bottom = Math.max(a.bottom, b.bottom);
  el.style.left = left - 1 + 'px';
  el.style.top = top - 1 + 'px';
  el.style.width = Math.max(4, right - left + 1) + 'px';
  el.style.height = Math.max(4, bottom - top + 1) + 'px';
}

export function headerHeight() {
  return colThs[0].offsetHeight;
}

export const gridWrap = () => document.getElementById('grid-wrap');

export function focusGrid() {
  gridWrap().focus({ preventScroll: true });
}

export function textWidth(text, el) {
  // The shorthand serialises as "" when the cell uses tabular numerals.
  const cs = getComputedStyle(el);
  return measureText(text, `${cs.fontStyle} ${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`);
}

onLanguageTexts(() => {
  const coin = document.querySelector('#grid .corner');
  if (coin) coin.title = t('Tout sélectionner');
});
