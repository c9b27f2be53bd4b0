// The chart cards floating over the grid: built and wired once per chart,
// brought in line with the active sheet at every render, their drawings
// updated only when what they show has changed.

import { pushUndo } from '../grid/history.js';
import { setChart } from '../grid/mutations.js';
import { addRenderLayer, changed } from '../grid/render.js';
import { scheduleSave } from '../grid/storage.js';
import { cur } from '../grid/workbook.js';
import { t } from '../i18n/language.js';
import { zoomF } from '../shell/controls.js';
import { CHART_TYPES } from './chart-data.js';
import { chartConfig, forgetThemeTokens } from './chart-config.js';
import { chartLib, installChartLibrary } from './chart-library.js';
import { onRecalc } from './view-commands.js';

// A card never goes above the column-header row nor left of the grid.
const MIN_X = 0;
const MIN_Y = 26;
const MIN_W = 260;
const MIN_H = 190;
// A resize smaller than this is a click on the corner, not a new size.
const RESIZE_SLACK = 2;
const LIBRARY_MISSING = 'La bibliothèque de graphiques n’a pas pu se charger. Vérifie la connexion puis recharge la page.';

// Chart id → the library's drawing, for the cards shown.
export const charts = new Map();
// Chart id → its card's parts, and what its drawing was last given.
const cards = new Map();
const drawn = new Map();

const layer = () => document.getElementById('grid-inner');
const recordOf = (id) => cur().charts.find((ch) => ch.id === id);

function element(tag, cls) {
  const el = document.createElement(tag);
  if (cls) el.className = cls;
  return el;
}

function typeSelector(ch) {
  const select = element('select', 'chart-type');
  select.setAttribute('aria-label', t('Type de graphique'));
  for (const [type, label] of CHART_TYPES) {
    const option = element('option');
    option.value = type;
    option.textContent = t(label);
    select.append(option);
  }
  select.addEventListener('change', () => {
    pushUndo();
    setChart(cur(), ch.id, { type: select.value });
    changed();
  });
  return select;
}

function closeButton(ch) {
  const b = element('button', 'chart-close');
  b.type = 'button';
  b.textContent = '×';
  b.title = t('Supprimer le graphique');
  b.setAttribute('aria-label', t('Supprimer le graphique'));
  b.addEventListener('click', () => {
    pushUndo();
    setChart(cur(), ch.id, null);
    changed();
  });
  return b;
}

// Follows the pointer from a press on the handle until its release; moves
// get the pointer's distance in the grid layer's own pixels, so what moves
// stays under the pointer at every zoom.
function followPointer(handle, { start, move, end }) {
  handle.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || e.target.closest('select, button')) return;
    e.preventDefault();
    handle.setPointerCapture(e.pointerId);
    const x0 = e.clientX;
    const y0 = e.clientY;
    const onMove = (m) => move((m.clientX - x0) / zoomF(), (m.clientY - y0) / zoomF());
    const onEnd = () => {
      handle.removeEventListener('pointermove', onMove);
      handle.removeEventListener('pointerup', onEnd);
      handle.removeEventListener('pointercancel', onEnd);
      end();
    };
    start();
    handle.addEventListener('pointermove', onMove);
    handle.addEventListener('pointerup', onEnd);
    handle.addEventListener('pointercancel', onEnd);
  });
}

// The first move is one undo step; the record follows every move.
function dragByHead(card, head, id) {
  let from = null;
  let moved = false;
  followPointer(head, {
    start() {
      const ch = recordOf(id);
      from = { x: ch.x, y: ch.y };
      moved = false;
    },
    move(dx, dy) {
      const x = Math.max(MIN_X, Math.round(from.x + dx));
      const y = Math.max(MIN_Y, Math.round(from.y + dy));
      if (!moved) pushUndo();
      moved = true;
      setChart(cur(), id, { x, y });
      card.style.left = x + 'px';
      card.style.top = y + 'px';
    },
    end() {
      if (moved) scheduleSave();
    },
  });
}

function resizeByGrip(card, grip, id) {
  let from = null;
  followPointer(grip, {
    start() {
      const ch = recordOf(id);
      from = { w: ch.w, h: ch.h };
    },
    move(dx, dy) {
      card.style.width = Math.max(MIN_W, Math.round(from.w + dx)) + 'px';
      card.style.height = Math.max(MIN_H, Math.round(from.h + dy)) + 'px';
    },
    end: () => keepSize(card, id),
  });
}

// The size shown is kept when it differs enough from the stored one.
function keepSize(card, id) {
  const ch = recordOf(id);
  if (!ch) return;
  const w = Math.round(parseFloat(card.style.width));
  const h = Math.round(parseFloat(card.style.height));
  if (Math.abs(w - ch.w) <= RESIZE_SLACK && Math.abs(h - ch.h) <= RESIZE_SLACK) return;
  pushUndo();
  setChart(cur(), id, { w, h });
  scheduleSave();
}

// The card is remembered with its parts, which renders write into.
export function chartCard(ch) {
  const card = element('div', 'chart-card');
  card.dataset.id = ch.id;
  const head = element('div', 'chart-head');
  const range = element('span', 'chart-range');
  const select = typeSelector(ch);
  head.append(range, select, closeButton(ch));
  const body = element('div', 'chart-body');
  const canvas = element('canvas');
  body.append(canvas);
  const grip = element('div', 'chart-grip');
  grip.title = t('Redimensionner le graphique');
  card.append(head, body, grip);
  dragByHead(card, head, ch.id);
  resizeByGrip(card, grip, ch.id);
  // The grid never sees a press on a card: the selection stays.
  card.addEventListener('mousedown', (e) => e.stopPropagation());
  cards.set(ch.id, { card, range, select, body, canvas });
  return card;
}

function setIfChanged(target, member, value) {
  if (target[member] !== value) target[member] = value;
}

function placeCard(parts, ch) {
  const style = parts.card.style;
  setIfChanged(style, 'left', ch.x + 'px');
  setIfChanged(style, 'top', ch.y + 'px');
  setIfChanged(style, 'width', ch.w + 'px');
  setIfChanged(style, 'height', ch.h + 'px');
  setIfChanged(parts.range, 'textContent', ch.range);
  setIfChanged(parts.select, 'value', ch.type);
}

function destroyDrawing(id) {
  const drawing = charts.get(id);
  if (drawing) drawing.destroy();
  charts.delete(id);
  drawn.delete(id);
}

function dropCard(id) {
  destroyDrawing(id);
  cards.get(id).card.remove();
  cards.delete(id);
}

function showLibraryMissing({ body }) {
  if (body.classList.contains('chart-msg')) return;
  body.className = 'chart-body chart-msg';
  body.textContent = t(LIBRARY_MISSING);
}

// A drawing is made, given new data, or left alone when neither its data nor
// its settings changed; a change of the library's type needs a new drawing.
// New settings are handed over only when they differ: the library then works
// out every option again, which costs more than the new data.
function draw(parts, ch) {
  const config = chartConfig(ch);
  const seen = { data: JSON.stringify([ch.type, config.data]), look: JSON.stringify(config.options) };
  const before = drawn.get(ch.id);
  let drawing = charts.get(ch.id);
  if (drawing && drawing.config.type !== config.type) {
    destroyDrawing(ch.id);
    drawing = null;
  }
  if (!drawing) {
    charts.set(ch.id, new chartLib(parts.canvas, config));
  } else if (before.data !== seen.data || before.look !== seen.look) {
    drawing.data = config.data;
    if (before.look !== seen.look) drawing.options = config.options;
    drawing.update('none');
  }
  drawn.set(ch.id, seen);
}

export function renderCharts() {
  const grid = layer();
  if (!grid) return;
  const list = cur().charts;
  const ids = new Set(list.map((ch) => ch.id));
  for (const id of [...cards.keys()]) if (!ids.has(id)) dropCard(id);
  for (const ch of list) {
    if (!cards.has(ch.id)) grid.append(chartCard(ch));
    const parts = cards.get(ch.id);
    placeCard(parts, ch);
    if (chartLib) draw(parts, ch);
    else showLibraryMissing(parts);
  }
}

// Every drawing and card goes; the next render builds them again, with the
// texts of the language then in force.
export function removeChartCards() {
  for (const id of [...cards.keys()]) dropCard(id);
}

export function rethemeCharts() {
  forgetThemeTokens();
  for (const id of [...charts.keys()]) destroyDrawing(id);
  renderCharts();
}

// The theme follows the system's appearance unless the root element names one.
export function installCharts() {
  installChartLibrary();
  const dark = window.matchMedia && window.matchMedia('(prefers-color-scheme: dark)');
  if (dark) dark.addEventListener('change', rethemeCharts);
  new MutationObserver(rethemeCharts).observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
}

addRenderLayer({ draw: renderCharts });
onRecalc(rethemeCharts);
