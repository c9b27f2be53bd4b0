// The grid's table: built once with every row and column, then only updated.
// Its rows are held in blocks, each a table of its own inside one cell of the
// grid's table, so that a changed text lays out its block rather than every
// row; the rows before the first block (the frozen ones) stay in the grid's
// table, where they stick as the headers do. Also the sizes of rows and
// columns, the boxes of cells in the table's own pixels, the grid's focus and
// the measure of a text as a cell draws it.

import { COLS, DEF_W, RHW, ROWS, colName } from '../engine/values.js';
import { mergeAt } from './merges.js';
import { drawnWidth, measureText } from './text-fit.js';
import { cur } from './workbook.js';
import { onLanguageTexts, t } from '../i18n/language.js';

export const HIDDEN_ROW_H = 25;

export let tds = [];
export let rowThs = [];
export let colThs = [];
// The columns of the grid's table and of each block.
let colGroups = [];
export let rowEls = [];
let colLeft = [];
// Rows per block: a block is laid out whole when one of its texts changes.
const BLOCK_ROWS = 10;
const BLOCKS = Math.ceil(ROWS / BLOCK_ROWS);
let firstBody = null;
let blockBodies = [];
let arranged = '';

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

function columns() {
  const group = document.createElement('colgroup');
  const first = document.createElement('col');
  first.style.width = RHW + 'px';
  group.append(first);
  const cols = [];
  for (let c = 0; c < COLS; c++) {
    const col = document.createElement('col');
    cols.push(col);
    group.append(col);
  }
  colGroups.push(cols);
  return group;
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

function buildRows() {
  tds = [];
  rowThs = [];
  rowEls = [];
  for (let r = 0; r < ROWS; r++) {
    const tr = document.createElement('tr');
    tr.dataset.row = String(r);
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
  }
}

function buildBlocks(table) {
  firstBody = document.createElement('tbody');
  const holder = document.createElement('tr');
  holder.className = 'blocks';
  const cell = document.createElement('th');
  cell.className = 'blocks';
  cell.colSpan = COLS + 1;
  blockBodies = [];
  for (let i = 0; i < BLOCKS; i++) {
    const block = document.createElement('table');
    const body = document.createElement('tbody');
    block.append(columns(), body);
    blockBodies.push(body);
    cell.append(block);
  }
  holder.append(cell);
  firstBody.append(holder);
  table.append(firstBody);
}

export function buildTable() {
  const table = document.getElementById('grid');
  table.replaceChildren();
  colGroups = [];
  table.append(columns());
  buildHeaderRow(table);
  buildRows();
  buildBlocks(table);
  arranged = '';
}

// The first row of each block: blocks start every BLOCK_ROWS rows after the
// frozen ones, later where a merged area would cross the start.
function blockStarts(frozen, merges) {
  const starts = [];
  let start = frozen;
  while (start < ROWS) {
    for (let moved = true; moved;) {
      moved = false;
      for (const m of merges) {
        if (m.r1 < start && start <= m.r2) {
          start = m.r2 + 1;
          moved = true;
        }
      }
    }
    if (start >= ROWS) break;
    starts.push(start);
    start += BLOCK_ROWS;
  }
  return starts;
}

// Puts each row in its table; rows only move when the frozen rows or the
// merged areas ask for other blocks.
export function arrangeRows(frozen, merges) {
  const starts = blockStarts(Math.min(frozen, ROWS), merges);
  const key = starts.join();
  if (key === arranged) return;
  arranged = key;
  const holder = firstBody.lastChild;
  const first = starts.length ? starts[0] : ROWS;
  for (let r = 0; r < first; r++) firstBody.insertBefore(rowEls[r], holder);
  starts.forEach((start, i) => {
    blockBodies[i].append(...rowEls.slice(start, i + 1 < starts.length ? starts[i + 1] : ROWS));
  });
}

export function applyColWidths() {
  let x = RHW;
  colLeft = [];
  for (let c = 0; c < COLS; c++) {
    const w = shownColW(c);
    colLeft.push(x);
    for (const cols of colGroups) cols[c].style.width = w + 'px';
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
  const font = `${cs.fontStyle} ${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`;
  return cs.getPropertyValue('font-variant-numeric').includes('tabular-nums') ? drawnWidth(text, font) : measureText(text, font);
}

onLanguageTexts(() => {
  const coin = document.querySelector('#grid .corner');
  if (coin) coin.title = t('Tout sélectionner');
});
