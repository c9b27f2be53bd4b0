// Grid rendering: the table is built once, then every render updates the
// existing elements in place, touching an element only when what it shows has
// changed (its render key). Also the layout style sheet for hidden rows and
// columns, row heights and frozen panes, the overlays, the formula bar, the
// mode indicator and the status-bar statistics, and the render cycle.

import { cellValue, circHits, clearCaches, rangeCache } from '../engine/evaluator.js';
import { formatValue, nf } from '../engine/formats.js';
import { wb } from '../engine/open-workbook.js';
import { A1, COLS, K, RHW, ROWS, XErr, cellIndex, isFormula, rangeStr } from '../engine/values.js';
import { editing } from './edit-state.js';
import { MERGE_ANCHOR, MERGE_COVERED, MERGE_NONE, markMerges, mergeAt, mergeMarks, renderedMerges, selIsMerge } from './merges.js';
import { isSingle, sel, selRect } from './selection-state.js';
import { scheduleSave } from './storage.js';
import { HIDDEN_ROW_H, arrangeRows, buildTable, colThs, colW, gridWrap, placeBox, rowEls, rowThs, shownColW, tds } from './table.js';
import { CELL_PAD, INDENT_STEP, forgetWidths, mayOverflow } from './text-fit.js';
import { forgetView, measureView, shownRect, viewRect } from './viewport.js';
import { PALETTE_FOND, PALETTE_TEXTE, POLICES, TAILLE_POLICE_DEFAUT, cur, getCell } from './workbook.js';
import { LANG } from '../i18n/lang.js';
import { onLanguageTexts, t } from '../i18n/language.js';
import { onZoom, zoomF } from '../shell/controls.js';

const BORDER_INK = 'color-mix(in srgb, var(--fg) 72%, transparent)';
const VALIGN = { t: 'top', m: 'middle', b: 'bottom' };
const ALIGNS = ['l', 'c', 'r'];
const STATS_SEP = ' · ';
const NO_STYLE = Object.freeze({});
const TEXT_NODE = 3;

let renderKeys = [];
// The inline style each cell was last given.
let shownDecl = [];
let spanned = [];
// Rows hidden by the render layers (a filter), found at each render.
let layerHidden = new Set();
let dynNow = '';
let dynBase = '';
let painted = new Set();
let paintedH = new Set();
export let showFormulas = false;
let modeCle = 'Prêt';

// Features that take part in drawing register a layer; every member is optional:
//   cells(sheet, si): a Map from cell key to a decoration {bg, bar, col, cls},
//     computed before the cells pull their own values;
//   hiddenRows(sheet): a Set of rows to hide, read after cells();
//   draw(): after the cells and the layout (charts);
//   overlay(single): when the selection is painted (boxes and buttons over it);
//   controls(sheet): when the bars follow the selection (state of buttons).
const LAYERS = [];

export function addRenderLayer(layer) {
  LAYERS.push(layer);
}

function eachLayer(member, ...args) {
  for (const layer of LAYERS) if (layer[member]) layer[member](...args);
}

export function setShowFormulas(on) {
  showFormulas = !!on;
}

// Spans are written only where they change: rewriting a span, even to its
// own value, makes the browser lay the whole table out again.
function resetSpans() {
  const anciens = spanned;
  spanned = [];
  return anciens;
}

function spanAnchor(td, r, c) {
  const m = mergeAt(r, c);
  const cs = m.c2 - m.c1 + 1;
  const rs = m.r2 - m.r1 + 1;
  if (td.colSpan !== cs) td.colSpan = cs;
  if (td.rowSpan !== rs) td.rowSpan = rs;
  spanned.push(td);
}

function releaseSpans(anciens) {
  const gardes = new Set(spanned);
  for (const td of anciens) {
    if (gardes.has(td)) continue;
    td.colSpan = 1;
    td.rowSpan = 1;
  }
}

// A fresh table draws everything again.
export function buildGrid() {
  buildTable();
  renderKeys = new Array(ROWS * COLS).fill('');
  shownDecl = new Array(ROWS * COLS).fill('');
  spanned = [];
  painted = new Set();
  paintedH = new Set();
  dynNow = '';
  dynBase = '';
  drawnIn = new Uint32Array(ROWS * COLS);
  shaping = new Set();
  pass = null;
  forgetView();
  watchSizes();
}

// ---- Drawing one cell

function borderShadow(s) {
  if (!(s.bd || s.bt || s.bb || s.bl || s.br)) return '';
  const side = (own) => (own === 2 ? 2 : own === 1 || (own === undefined && s.bd) ? 1 : 0);
  const parts = [];
  const top = side(s.bt);
  const bottom = side(s.bb);
  const left = side(s.bl);
  const right = side(s.br);
  if (top) parts.push(`inset 0 ${top}px 0 0 ${BORDER_INK}`);
  if (bottom) parts.push(`inset 0 -${bottom}px 0 0 ${BORDER_INK}`);
  if (left) parts.push(`inset ${left}px 0 0 0 ${BORDER_INK}`);
  if (right) parts.push(`inset -${right}px 0 0 0 ${BORDER_INK}`);
  return parts.join(', ');
}

function valueKindClass(v) {
  if (v instanceof XErr) return 'e';
  if (typeof v === 'number') return 'n';
  if (typeof v === 'boolean') return 'bo';
  return '';
}

// Built by concatenation: this runs for every drawn cell of every render.
function cellClasses(v, s, cell, deco) {
  let cls = valueKindClass(v);
  const add = (name) => { cls = cls ? cls + ' ' + name : name; };
  if (s !== NO_STYLE) {
    if (ALIGNS.includes(s.al)) add('a' + s.al);
    if (s.b) add('B');
    if (s.i) add('I');
    if (s.u) add('U');
    if (s.st) add('S');
    if (s.wrap) add('W');
    if (s.link) add('lnk');
  }
  if (cell && cell.note) add('hasnote');
  if (deco && deco.cls) add(deco.cls);
  if (deco && deco.bar) add('cfbar');
  return cls;
}

// Every value comes from the style's fixed lists or is a checked number, so
// no stored text reaches the style sheet.
function styleDeclarations(s) {
  let d = '';
  if (s.bg && PALETTE_FOND.includes(s.bg)) d += `;background-color:var(--f-${s.bg})`;
  if (s.col && PALETTE_TEXTE.includes(s.col)) d += `;color:var(--t-${s.col})`;
  if (typeof s.fs === 'number' && Number.isFinite(s.fs)) d += `;font-size:${s.fs}px`;
  if (s.ff && POLICES.includes(s.ff)) d += `;font-family:"${s.ff}",var(--font-ui)`;
  if (Object.hasOwn(VALIGN, s.va)) d += `;vertical-align:${VALIGN[s.va]}`;
  if (Number.isFinite(s.ind) && s.ind > 0) {
    d += `;padding-${s.al === 'r' ? 'right' : 'left'}:${CELL_PAD + INDENT_STEP * s.ind}px`;
  }
  const shadow = borderShadow(s);
  if (shadow) d += `;box-shadow:${shadow}`;
  return d;
}

function cellDeclarations(s, deco) {
  let d = s === NO_STYLE ? '' : styleDeclarations(s);
  if (deco) {
    if (deco.bg) d += `;background-color:${deco.bg}`;
    // The style sheet layers the bar under the note marker and the selection tint.
    if (deco.bar) d += `;--cf-bar-img:${deco.bar}`;
    if (deco.col) d += `;color:${deco.col}`;
  }
  return d.slice(1);
}

function cellTooltip(cell, s) {
  if (cell && cell.note) return cell.note;
  if (s.link) return s.link + '\n' + t('Ctrl+clic pour ouvrir le lien');
  return '';
}

// Formatting a number is the costly part of drawing a cell, so a cell whose
// number and format are those it showed last keeps its text.
let shownNum = new Array(ROWS * COLS);
const shownFmt = new Array(ROWS * COLS);
const shownText = new Array(ROWS * COLS);
let shownLang = '';

function forgetShownNumbers() {
  shownNum = new Array(ROWS * COLS);
  shownLang = LANG;
}

function cellText(i, cell, v, s) {
  if (showFormulas && isFormula(cell)) return cell.v;
  if (typeof v !== 'number') return formatValue(v, s);
  const fmt = s.fmt + '/' + s.dec;
  if (shownNum[i] === v && shownFmt[i] === fmt) return shownText[i];
  const text = formatValue(v, s);
  shownNum[i] = v;
  shownFmt[i] = fmt;
  shownText[i] = text;
  return text;
}

// A new text is written into the cell's text node when it has one: the
// browser then only lays the text out again, where replacing the node would
// also make it compute the node's style.
function writeText(td, text) {
  const node = td.firstChild;
  if (text && node && node.nodeType === TEXT_NODE && !node.nextSibling) node.data = text;
  else td.textContent = text;
}

// The selection tint is painted apart from the render key; keep it when a
// cell's classes are rewritten. Only the parts that changed are written: a
// cell given the same style again would still be styled and laid out again.
function writeCell(td, i, text, cls, decl, tip) {
  if (td.textContent !== text) writeText(td, text);
  const className = painted.has(td) ? (cls ? cls + ' in-sel' : 'in-sel') : cls;
  if (td.className !== className) td.className = className;
  if (shownDecl[i] !== decl) {
    shownDecl[i] = decl;
    if (decl) td.style.cssText = decl;
    else td.removeAttribute('style');
  }
  if (td.title !== tip) {
    if (tip) td.title = tip;
    else td.removeAttribute('title');
  }
}

function drawCovered(td, i) {
  shaping.add(i);
  if (renderKeys[i] === 'm') return;
  renderKeys[i] = 'm';
  writeCell(td, i, '', 'mcov', '', '');
}

function drawEmpty(td, i) {
  shaping.delete(i);
  if (renderKeys[i] === '') return;
  renderKeys[i] = '';
  writeCell(td, i, '', '', '', '');
}

function cellWidth(r, c, mark) {
  if (mark !== MERGE_ANCHOR) return shownColW(c);
  const m = mergeAt(r, c);
  let w = 0;
  for (let x = m.c1; x <= m.c2; x++) w += shownColW(x);
  return w;
}

function withClip(cls, text, v, s, width) {
  if (!mayOverflow(text, s, !!s.b || v instanceof XErr, width)) return cls;
  return cls ? cls + ' clip' : 'clip';
}

// The decorations the layers give a cell, combined; classes add up.
function decorationOf(decorations, k) {
  let deco = null;
  for (const map of decorations) {
    const d = map.get(k);
    if (!d) continue;
    if (!deco) deco = d;
    else deco = { ...deco, ...d, cls: [deco.cls, d.cls].filter(Boolean).join(' ') };
  }
  return deco;
}

// A style whose text can change the height of its row.
function shapesRow(s) {
  return !!(s.wrap || s.fs || s.ff);
}

function drawCell(si, sheet, r, c, decorations) {
  const i = cellIndex(r, c);
  drawnIn[i] = generation;
  const td = tds[r][c];
  const mark = mergeMarks[i];
  if (mark === MERGE_COVERED) return drawCovered(td, i);
  if (mark === MERGE_ANCHOR) spanAnchor(td, r, c);
  const k = K(r, c);
  const cell = sheet.cells[k];
  const deco = decorations.length ? decorationOf(decorations, k) : null;
  if (!cell && !deco) return drawEmpty(td, i);
  const v = cell ? cellValue(si, r, c) : null;
  const s = (cell && cell.s) || NO_STYLE;
  if (mark === MERGE_ANCHOR || shapesRow(s)) shaping.add(i);
  else shaping.delete(i);
  const text = cellText(i, cell, v, s);
  const cls = withClip(cellClasses(v, s, cell, deco), text, v, s, cellWidth(r, c, mark));
  const decl = cellDeclarations(s, deco);
  const tip = cellTooltip(cell, s);
  const key = text + '|' + cls + '|' + decl + '|' + tip;
  if (renderKeys[i] === key) return;
  renderKeys[i] = key;
  writeCell(td, i, text, cls, decl, tip);
}

// Rule evaluation comes first, so conditional formats are computed before
// the cells pull their own values.
function layerDecorations(sheet, si) {
  const out = [];
  for (const layer of LAYERS) {
    const map = layer.cells ? layer.cells(sheet, si) : null;
    if (map && map.size) out.push(map);
  }
  return out;
}

function layerHiddenRows(sheet) {
  const rows = new Set();
  for (const layer of LAYERS) {
    const hidden = layer.hiddenRows ? layer.hiddenRows(sheet) : null;
    if (hidden) for (const r of hidden) rows.add(r);
  }
  return rows;
}

// ---- Drawing what shows first
//
// A render draws at once the cells on screen, the frozen panes and every
// cell that shapes the table's layout (merged areas, styles that change a
// row's height, and those that did at their last drawing), so the frame
// shows exactly what a full drawing would. The other cells wait for idle
// time, the margin around the screen first, or for a scroll that brings
// them into view. Each drawing pass is numbered; a cell knows the pass that
// last drew it.

let generation = 0;
let drawnIn = new Uint32Array(ROWS * COLS);
// Cells drawn with a merge mark or a row-shaping style.
let shaping = new Set();
// What the cells of the current pass are drawn with.
let pass = null;
let nextPendingRow = 0;
let idleAsked = false;
// Idle drawing stops with this much of the idle period left, in ms.
const IDLE_RESERVE = 2;

function drawIfPending(r, c) {
  if (drawnIn[cellIndex(r, c)] !== generation) drawCell(pass.si, pass.sheet, r, c, pass.decorations);
}

// Rows below the visible part move nothing on screen; a height changing
// above it moves everything shown.
function drawShaping(sheet, view) {
  for (const i of [...shaping]) drawIfPending(Math.floor(i / COLS), i % COLS);
  for (let i = 0; i < ROWS * COLS; i++) {
    if (mergeMarks[i] !== MERGE_NONE) drawIfPending(Math.floor(i / COLS), i % COLS);
  }
  for (let r = Math.min(sheet.freeze.r, view.r1); r < view.r1; r++) {
    for (let c = 0; c < COLS; c++) {
      const cell = sheet.cells[K(r, c)];
      if (cell && cell.s && shapesRow(cell.s)) drawIfPending(r, c);
    }
  }
}

function indices(frozen, from, to) {
  const out = [];
  for (let i = 0; i < Math.min(frozen, from); i++) out.push(i);
  for (let i = from; i <= to; i++) out.push(i);
  return out;
}

// The cells of `view` that this pass has not drawn yet; by default those on
// screen with the margin around them.
function drawVisible(view = viewRect()) {
  if (!pass || !view) return;
  const f = pass.sheet.freeze;
  const cols = indices(f.c, view.c1, view.c2);
  for (const r of indices(f.r, view.r1, view.r2)) {
    for (const c of cols) drawIfPending(r, c);
  }
}

function drawPendingRows(more) {
  while (nextPendingRow < ROWS && more()) {
    for (let c = 0; c < COLS; c++) drawIfPending(nextPendingRow, c);
    nextPendingRow++;
  }
}

function drawWhileIdle(deadline) {
  idleAsked = false;
  if (!pass) return;
  drawVisible();
  drawPendingRows(() => deadline.timeRemaining() > IDLE_RESERVE);
  // Large ranges are shared within one stretch of drawing only.
  rangeCache.clear();
  if (nextPendingRow < ROWS) askIdle();
}

function askIdle() {
  if (idleAsked) return;
  idleAsked = true;
  requestIdleCallback(drawWhileIdle);
}

// Everything the last render left for later, drawn now.
export function drawPendingCells() {
  if (!pass) return;
  drawPendingRows(() => true);
  rangeCache.clear();
}

// Draws the cells on screen and those that shape the layout, or every cell
// when asked to or when the visible part is not known; tells which it did.
function renderCells(whole) {
  if (LANG !== shownLang) forgetShownNumbers();
  const si = wb.active;
  const sheet = cur();
  const decorations = layerDecorations(sheet, si);
  layerHidden = layerHiddenRows(sheet);
  document.getElementById('grid').classList.toggle('nogrid', !!sheet.noGrid);
  markMerges(sheet);
  arrangeRows(sheet.freeze.r, renderedMerges());
  generation++;
  pass = { si, sheet, decorations };
  nextPendingRow = 0;
  const anciens = resetSpans();
  const partial = !whole && !!shownRect();
  if (partial) {
    drawShaping(sheet, shownRect());
    drawVisible(shownRect());
    askIdle();
  } else {
    drawPendingRows(() => true);
  }
  releaseSpans(anciens);
  return partial;
}

// ---- Layout style: hidden rows and columns, heights, frozen panes

function rowSel(r) {
  return `#grid tr[data-row="${r}"]`;
}

export function isRowHidden(sheet, r) {
  return !!sheet.hiddenRows[r] || layerHidden.has(r);
}

function layoutBase(sheet) {
  const rules = [];
  for (let r = 0; r < ROWS; r++) {
    if (isRowHidden(sheet, r)) rules.push(`${rowSel(r)}{display:none}`);
  }
  // Hidden columns keep their table cells (a removed cell would shift the
  // row's later cells into the wrong columns); their column is 0 px wide.
  for (let c = 0; c < COLS; c++) {
    if (sheet.hiddenCols[c]) rules.push(`#grid [data-c="${c}"]{visibility:hidden;padding:0;border-width:0}`);
  }
  for (let r = 0; r < ROWS; r++) {
    const h = sheet.rowH[r];
    if (typeof h === 'number' && h > 0) rules.push(`${rowSel(r)}>*{height:${h}px}`);
  }
  return rules.join('\n');
}

// Heights of the header row and of the frozen rows as the browser last laid
// them out. A render takes them from here rather than forcing a layout; they
// are measured again after a change of hidden rows or heights, and the size
// watch rewrites the frozen panes when a row's content changes its height,
// before that frame is painted.
const laidOutHeights = new Map();

function laidOutHeight(el) {
  let h = laidOutHeights.get(el);
  if (h === undefined) {
    h = el.offsetHeight;
    laidOutHeights.set(el, h);
    if (sizeWatch) sizeWatch.observe(el);
  }
  return h;
}

function frozenRows(sheet, n) {
  const rules = [];
  let top = laidOutHeight(document.querySelector('#grid>thead>tr'));
  for (let r = 0; r < n; r++) {
    if (isRowHidden(sheet, r)) continue;
    rules.push(`${rowSel(r)}>td{position:sticky;top:${top}px;z-index:2}`);
    rules.push(`${rowSel(r)}>th{top:${top}px;z-index:4}`);
    top += laidOutHeight(rowEls[r]) || HIDDEN_ROW_H;
  }
  rules.push(`${rowSel(n - 1)}>*{border-bottom:2px solid var(--line-2)}`);
  return rules;
}

function frozenCols(sheet, n) {
  const rules = [];
  let left = RHW;
  for (let c = 0; c < n; c++) {
    if (sheet.hiddenCols[c]) continue;
    rules.push(`#grid td[data-c="${c}"]{position:sticky;left:${left}px;z-index:2}`);
    // Its header stays above it, over the headers scrolling under it.
    rules.push(`#grid th.ch[data-c="${c}"]{left:${left}px;z-index:4}`);
    left += colW(c);
  }
  rules.push(`#grid td[data-c="${n - 1}"]{border-right:2px solid var(--line-2)}`);
  return rules;
}

function writeDynStyle(text) {
  if (text === dynNow) return;
  document.getElementById('dyn-style').textContent = text;
  dynNow = text;
  layoutChanges++;
}

export function applyLayoutCSS() {
  const sheet = cur();
  const base = layoutBase(sheet);
  // The frozen offsets are measured, so the new hidden rows and heights must
  // be in place first.
  if (base !== dynBase) {
    writeDynStyle(base);
    dynBase = base;
    laidOutHeights.clear();
  }
  const fr = Math.min(sheet.freeze.r, ROWS);
  const fc = Math.min(sheet.freeze.c, COLS);
  const frozen = [];
  if (fr > 0) frozen.push(...frozenRows(sheet, fr));
  if (fc > 0) frozen.push(...frozenCols(sheet, fc));
  if (fr > 0 && fc > 0) {
    frozen.push(`#grid>tbody>tr:nth-child(-n+${fr})>td:nth-child(-n+${fc + 1}){z-index:3}`);
  }
  writeDynStyle(frozen.length ? base + '\n' + frozen.join('\n') : base);
}

// ---- Selection painting

function swapMarks(before, after, cls) {
  for (const el of before) if (!after.has(el)) el.classList.remove(cls);
  for (const el of after) if (!before.has(el)) el.classList.add(cls);
  return after;
}

function selectedCells(g, single) {
  const cells = new Set();
  if (single) return cells;
  for (let r = g.r1; r <= g.r2; r++) {
    for (let c = g.c1; c <= g.c2; c++) {
      if (r !== sel.ar || c !== sel.ac) cells.add(tds[r][c]);
    }
  }
  return cells;
}

function selectedHeaders(g) {
  const heads = new Set();
  for (let c = g.c1; c <= g.c2; c++) heads.add(colThs[c]);
  for (let r = g.r1; r <= g.r2; r++) heads.add(rowThs[r]);
  return heads;
}

// A selection inside the frozen panes would vanish under the frozen cells:
// it then rises above them (still below the headers), and a selection held
// wholly by the frozen rows or columns follows them while the grid scrolls.
function placeSelBox(g) {
  const box = document.getElementById('sel-box');
  const f = cur().freeze;
  box.classList.toggle('over-frozen', g.r1 < f.r || g.c1 < f.c);
  box.classList.toggle('over-corner', g.r1 < f.r && g.c1 < f.c);
  placeBox(box, g);
  const wrap = document.getElementById('grid-wrap');
  if (g.r2 < f.r) box.style.top = parseFloat(box.style.top) + wrap.scrollTop / zoomF() + 'px';
  if (g.c2 < f.c) box.style.left = parseFloat(box.style.left) + wrap.scrollLeft / zoomF() + 'px';
}

function selInFrozenPanes() {
  const g = selRect();
  const f = cur().freeze;
  return g.r2 < f.r || g.c2 < f.c;
}

export function onGridScroll() {
  if (selInFrozenPanes()) placeSelBox(selRect());
  measureView();
  drawVisible();
}

// The selection box is placed again only when the selection, the panes, the
// zoom, the column widths or the layout style changed since it was placed, so a render that
// changed a value does not wait for the browser's layout; a change of the
// table's size found by the size watch places it again before the frame.
let layoutChanges = 0;
let placedFor = '';

function placement(g) {
  const f = cur().freeze;
  const width = document.getElementById('grid').style.width;
  return [g.r1, g.c1, g.r2, g.c2, f.r, f.c, zoomF(), width, layoutChanges].join();
}

export function paintSel() {
  const g = selRect();
  const single = isSingle(g) || selIsMerge(g);
  painted = swapMarks(painted, selectedCells(g, single), 'in-sel');
  paintedH = swapMarks(paintedH, selectedHeaders(g), 'on');
  const key = placement(g);
  if (key !== placedFor) {
    placeSelBox(g);
    placedFor = key;
  }
  eachLayer('overlay', single);
}

// ---- Watching sizes
//
// Called by the browser after its layout and before it paints: the table or
// its scrolling area changed size, or a measured row changed height.
let sizeWatch = null;

function sizesChanged(entries) {
  let heights = false;
  for (const e of entries) {
    const el = e.target;
    if (!laidOutHeights.has(el) || laidOutHeights.get(el) === el.offsetHeight) continue;
    laidOutHeights.set(el, el.offsetHeight);
    heights = true;
  }
  if (heights) applyLayoutCSS();
  measureView();
  drawVisible();
  placeSelBox(selRect());
}

function watchSizes() {
  if (sizeWatch) sizeWatch.disconnect();
  laidOutHeights.clear();
  sizeWatch = new ResizeObserver(sizesChanged);
  sizeWatch.observe(gridWrap());
  sizeWatch.observe(document.getElementById('grid'));
}

// ---- Formula bar and ribbon state

function markOn(id, on) {
  const el = document.getElementById(id);
  if (el) el.classList.toggle('on', !!on);
}

function showValue(id, value) {
  const el = document.getElementById(id);
  if (el) el.value = String(value);
}

function updateStyleControls(s) {
  markOn('b-bold', s.b);
  markOn('b-italic', s.i);
  markOn('b-underline', s.u);
  markOn('b-strike', s.st);
  markOn('b-wrap', s.wrap);
  markOn('b-border', s.bd || s.bt || s.bb || s.bl || s.br);
  for (const al of ALIGNS) markOn('b-al-' + al, s.al === al);
  showValue('font-size', s.fs || TAILLE_POLICE_DEFAUT);
  showValue('num-fmt', s.fmt || 'general');
  showValue('font-family', s.ff || '');
}

function updateSheetControls(sheet) {
  markOn('b-merge', mergeAt(sel.ar, sel.ac));
  markOn('b-filter', sheet.filter);
  markOn('b-sform', showFormulas);
  markOn('b-sform2', showFormulas);
  const grid = document.getElementById('chk-grid');
  if (grid) grid.checked = !sheet.noGrid;
}

export function updateBars() {
  const g = selRect();
  const cell = getCell(sel.ar, sel.ac);
  const nameBox = document.getElementById('namebox');
  if (document.activeElement !== nameBox) {
    nameBox.value = isSingle(g) || selIsMerge(g) ? A1(sel.ar, sel.ac) : rangeStr(g);
  }
  if (!editing) document.getElementById('fx').value = cell ? cell.v : '';
  updateStyleControls((cell && cell.s) || NO_STYLE);
  updateSheetControls(cur());
  eachLayer('controls', cur());
}

// ---- Status-bar statistics

function selectionFigures(g) {
  const f = { count: 0, nums: 0, sum: 0, min: Infinity, max: -Infinity };
  const si = wb.active;
  for (const k of Object.keys(cur().cells)) {
    const comma = k.indexOf(',');
    const r = +k.slice(0, comma);
    const c = +k.slice(comma + 1);
    if (r < g.r1 || r > g.r2 || c < g.c1 || c > g.c2) continue;
    const v = cellValue(si, r, c);
    if (v === null || v === '') continue;
    f.count++;
    if (typeof v !== 'number') continue;
    f.nums++;
    f.sum += v;
    f.min = Math.min(f.min, v);
    f.max = Math.max(f.max, v);
  }
  return f;
}

function statNumber(x) {
  return nf('stats', { maximumFractionDigits: 2 }).format(x);
}

function statItem(label, value) {
  const b = document.createElement('b');
  b.textContent = value;
  return [t(label) + ' ', b];
}

function statItems(f) {
  if (f.nums > 0) {
    return [
      statItem('Somme', statNumber(f.sum)),
      statItem('Moyenne', statNumber(f.sum / f.nums)),
      statItem('Min', statNumber(f.min)),
      statItem('Max', statNumber(f.max)),
      statItem('Nb', statNumber(f.count)),
    ];
  }
  return f.count > 0 ? [statItem('Nb', statNumber(f.count))] : [];
}

function renderStats() {
  const g = selRect();
  const items = isSingle(g) ? [] : statItems(selectionFigures(g));
  const parts = items.flatMap((item, i) => (i ? [STATS_SEP, ...item] : item));
  document.getElementById('stats').replaceChildren(...parts);
}

// ---- Mode indicator

export function setMode(key) {
  modeCle = key;
  const el = document.getElementById('mode');
  el.textContent = t(key);
  el.classList.toggle('act', key !== 'Prêt');
}

// ---- The render cycle: the only way a change reaches the screen

function renderOnce(whole) {
  clearCaches();
  const partial = renderCells(whole);
  applyLayoutCSS();
  paintSel();
  eachLayer('draw');
  updateBars();
  renderStats();
  return partial;
}

export function render() {
  const hits = circHits;
  const partial = renderOnce(false);
  // The values of a cycle depend on which of its cells is computed first: a
  // render that met one computes the sheet again in the full drawing's order.
  if (partial && circHits !== hits) renderOnce(true);
  rangeCache.clear();
}

// Cells fitted while a font was still on its way are fitted again once it
// arrives.
export function refitWhenFontsArrive() {
  document.fonts.addEventListener('loadingdone', () => {
    forgetWidths();
    render();
  });
}

export function changed() {
  render();
  scheduleSave();
}

// Selection moves reuse the values of the last render: nothing is evaluated.
export function onSelChange() {
  paintSel();
  updateBars();
  renderStats();
}

onZoom(paintSel);
onLanguageTexts(() => {
  if (document.getElementById('mode')) setMode(modeCle);
});
