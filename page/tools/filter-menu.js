// The menu of a filtered column: sorting the filter's block by the column,
// and a box per value of the column (with its row count and a search) that
// chooses which rows show. A press on a header's button opens it.

import { wb } from '../engine/open-workbook.js';
import { LANG, LOCALES } from '../i18n/lang.js';
import { t } from '../i18n/language.js';
import { registerCellPress } from '../grid/mouse.js';
import { onSelChange } from '../grid/render.js';
import { selectCell } from '../grid/selection-state.js';
import { focusGrid } from '../grid/table.js';
import { cur } from '../grid/workbook.js';
import { closeMenus, openMenu, zoomF } from '../shell/controls.js';
import { EMPTY_KEY, filterAff, filterRect, filterText, lastDataRow, setHiddenKeys } from './auto-filter.js';
import { sortSel } from './sort.js';

const MENU_W = 270;
const MENU_GAP = 2;
const BUTTON_ZONE = 24;

// The values of column c over the filter's data rows: [{ key, label, count }],
// ordered by label (digit runs as numbers), the empty ones last.
export function filterEntries(si, g, c) {
  const byKey = new Map();
  for (let r = g.r1 + 1; r <= lastDataRow(g); r++) {
    const key = filterText(si, r, c);
    const seen = byKey.get(key);
    if (seen) seen.count++;
    else byKey.set(key, { key, label: filterAff(si, r, c), count: 1 });
  }
  const collator = new Intl.Collator(LOCALES[LANG], { numeric: true });
  return [...byKey.values()].sort((a, b) => {
    if ((a.key === EMPTY_KEY) !== (b.key === EMPTY_KEY)) return a.key === EMPTY_KEY ? 1 : -1;
    return collator.compare(a.label, b.label);
  });
}

function element(tag, cls, text) {
  const el = document.createElement(tag);
  if (cls) el.className = cls;
  if (text !== undefined) el.textContent = text;
  return el;
}

function button(label, cls, run) {
  const b = element('button', cls, t(label));
  b.type = 'button';
  b.addEventListener('click', run);
  return b;
}

// One line of the list: a box and its label, with the count in muted text.
function boxLine(label, count, checked) {
  const line = element('label', 'fm-item');
  const box = document.createElement('input');
  box.type = 'checkbox';
  box.checked = checked;
  line.append(box, element('span', '', label));
  if (count !== undefined) line.append(element('span', 'muted', ` (${count})`));
  return { line, box };
}

function syncAll(all, items) {
  const ticked = items.filter((it) => it.box.checked).length;
  all.checked = ticked === items.length;
  all.indeterminate = ticked > 0 && ticked < items.length;
}

function buildList(entries, hidden) {
  const list = element('div', 'fm-list');
  const all = boxLine(t('(Tout sélectionner)'), undefined, true);
  all.line.classList.add('fm-all');
  list.append(all.line);
  const items = entries.map((en) => ({ ...en, ...boxLine(en.label, en.count, !hidden.has(en.key)) }));
  for (const it of items) {
    list.append(it.line);
    it.box.addEventListener('change', () => syncAll(all.box, items));
  }
  syncAll(all.box, items);
  // Only the lines the search shows follow the box that ticks them all.
  all.box.addEventListener('change', () => {
    for (const it of items) if (!it.line.hidden) it.box.checked = all.box.checked;
    syncAll(all.box, items);
  });
  return { list, items };
}

function searchField(items) {
  const field = element('input', 'fm-search');
  field.type = 'text';
  field.placeholder = t('Rechercher');
  field.autocomplete = 'off';
  field.addEventListener('input', () => {
    const q = field.value.toLowerCase();
    for (const it of items) it.line.hidden = !!q && !it.label.toLowerCase().includes(q);
  });
  return field;
}

function finish(run) {
  closeMenus();
  run();
  focusGrid();
}

export function openFilterMenu(c, td) {
  const sheet = cur();
  const g = filterRect(sheet);
  if (!g) return;
  const hidden = new Set((sheet.filter.hide || {})[c] || []);
  const { list, items } = buildList(filterEntries(wb.active, g, c), hidden);
  const sort = (asc) => () => finish(() => sortSel(asc, { g, key: c, header: true }));
  const ok = () => finish(() => {
    const keys = items.filter((it) => !it.box.checked).map((it) => it.key);
    setHiddenKeys(c, keys);
  });
  const actions = element('div', 'fm-actions');
  actions.append(
    button('Effacer le filtre', 'btn', () => finish(() => setHiddenKeys(c, null))),
    button('OK', 'btn primary', ok),
  );
  const menu = document.getElementById('fmenu');
  menu.replaceChildren(
    button('Trier de A à Z', 'mi', sort(true)),
    button('Trier de Z à A', 'mi', sort(false)),
    element('div', 'msep'),
    searchField(items),
    list,
    actions,
  );
  const box = td.getBoundingClientRect();
  openMenu(menu, box.right - MENU_W, box.bottom + MENU_GAP);
}

// A left press on the right part of a header cell of the filter.
function pressFilterButton(e, td, r, c) {
  if (e.button !== 0 || !td.classList.contains('fhead')) return false;
  const box = td.getBoundingClientRect();
  if (e.clientX < box.right - BUTTON_ZONE * zoomF()) return false;
  selectCell(r, c);
  onSelChange();
  openFilterMenu(c, td);
  return true;
}

registerCellPress(pressFilterButton);
