// The sheet tabs as drawn: one button per sheet in workbook order, the active
// one marked and kept in view. Sheet names are shown as text, never markup.

import { wb } from '../engine/open-workbook.js';

function tabButton(sheet, i) {
  const b = document.createElement('button');
  b.type = 'button';
  b.className = i === wb.active ? 'tab on' : 'tab';
  b.dataset.i = String(i);
  b.textContent = sheet.name;
  // A long name is cut on the tab; the tooltip shows it whole.
  b.title = sheet.name;
  return b;
}

// Scrolls the strip sideways, only as far as needed.
function keepInView(strip, tab) {
  const s = strip.getBoundingClientRect();
  const b = tab.getBoundingClientRect();
  if (b.left < s.left) strip.scrollLeft -= s.left - b.left;
  else if (b.right > s.right) strip.scrollLeft += b.right - s.right;
}

export function renderTabs() {
  const strip = document.getElementById('tabs');
  strip.replaceChildren(...wb.sheets.map(tabButton));
  const active = strip.children[wb.active];
  if (active) keepInView(strip, active);
}

export function tabElement(i) {
  return document.getElementById('tabs').children[i] || null;
}
