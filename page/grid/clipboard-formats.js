// The two forms cells take on the system clipboard, so that other programs
// read them and they read other programs' cells: tab-separated text (a field
// holding a tab, a line break or a double quote between double quotes, inner
// quotes doubled) and an HTML table. Pasted HTML is only ever read as text by
// this scanner: nothing of it reaches the document.

import { esc } from '../engine/values.js';

const NEEDS_QUOTES = /[\t\n\r"]/;

function tsvField(text) {
  return NEEDS_QUOTES.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
}

// rows: arrays of cell texts.
export function writeTsv(rows) {
  return rows.map((row) => row.map(tsvField).join('\t')).join('\n');
}

// A quoted field runs to the quote that is followed by a tab, a line break or
// the end; a quote that is not, is taken as it stands (a lone quote in
// another program's text).
function quotedField(text, i) {
  let out = '';
  let j = i + 1;
  for (;;) {
    const q = text.indexOf('"', j);
    if (q < 0) return null;
    if (text[q + 1] === '"') { out += text.slice(j, q + 1); j = q + 2; continue; }
    const next = text[q + 1];
    if (next === undefined || next === '\t' || next === '\n') return { value: out + text.slice(j, q), end: q + 1 };
    return null;
  }
}

function plainField(text, i) {
  let end = i;
  while (end < text.length && text[end] !== '\t' && text[end] !== '\n') end++;
  return { value: text.slice(i, end), end };
}

// Rows of cell texts; carriage returns are dropped, and a last empty line
// (the line break most programs end with) does not count.
export function readTsv(raw) {
  const text = String(raw).replace(/\r/g, '');
  const rows = [];
  let row = [];
  let i = 0;
  for (;;) {
    const field = (text[i] === '"' && quotedField(text, i)) || plainField(text, i);
    row.push(field.value);
    i = field.end;
    if (text[i] === '\t') { i++; continue; }
    rows.push(row);
    if (i >= text.length) break;
    row = [];
    i++;
  }
  if (rows.length > 1 && rows[rows.length - 1].length === 1 && rows[rows.length - 1][0] === '') rows.pop();
  return rows;
}

// ---- HTML

// cells: rows of { text, css } where css is a list of [property, value]
// declarations; every text and value is escaped.
export function writeHtmlTable(cells) {
  const cell = (c) => {
    const style = c.css.length ? ' style="' + esc(c.css.map(([p, v]) => p + ':' + v).join(';')) + '"' : '';
    return '<td' + style + '>' + esc(c.text).replace(/\n/g, '<br>') + '</td>';
  };
  const rows = cells.map((row) => '<tr>' + row.map(cell).join('') + '</tr>').join('');
  return '<table><tbody>' + rows + '</tbody></table>';
}

const NAMED_ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'", nbsp: ' ' };

function decodeEntities(s) {
  return s.replace(/&(#x[0-9a-f]+|#\d+|[a-z]+);/gi, (all, name) => {
    if (name[0] !== '#') return NAMED_ENTITIES[name.toLowerCase()] ?? all;
    const code = name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
    return code > 0 && code <= 0x10ffff ? String.fromCodePoint(code) : all;
  });
}

// Tags, comments and text in document order; the content of script, style
// and similar elements is skipped whole.
const RE_TOKEN = /<!--[\s\S]*?-->|<(\/?)([a-zA-Z][\w:-]*)([^>]*)>|([^<]+)|</g;
const SKIPPED = new Set(['script', 'style', 'head', 'title', 'template', 'noscript', 'textarea']);

function attribute(attrs, name) {
  const m = new RegExp('\\b' + name + '\\s*=\\s*(?:"([^"]*)"|\'([^\']*)\'|([^\\s>]+))', 'i').exec(attrs);
  return m ? m[1] ?? m[2] ?? m[3] : null;
}

// Other programs never span more than the grid; a larger figure is a mistake.
const MAX_SPAN = 1000;
const span = (attrs, name) => Math.max(1, Math.min(MAX_SPAN, parseInt(attribute(attrs, name), 10) || 1));

// The text of a cell as the browser shows it: runs of white space as one
// space, a line break where blocks and <br> break it (several together as
// one), trimmed.
function cellText(parts) {
  const text = parts.join('').replace(/[ \t\r\n\f]+/g, ' ').replace(/ ?\u0000[ \u0000]*/g, '\n');
  return decodeEntities(text).trim().replace(/\u00a0/g, ' ');
}

// A cell of span rows × cols at row r takes the first free column of that
// row; the places it covers stay empty.
function place(grid, r, cols, rows, text) {
  while (grid.length < r + rows) grid.push([]);
  let c = 0;
  while (grid[r][c] !== undefined) c++;
  for (let i = 0; i < rows; i++) for (let j = 0; j < cols; j++) grid[r + i][c + j] = i || j ? '' : text;
}

// The first table of a pasted HTML text as rows of cell texts, or null when
// it holds none. Tables nested in a cell give their text to that cell.
export function readHtmlTable(html) {
  const grid = [];
  let depth = 0;
  let r = -1;
  let open = null;
  let skipping = null;
  let seen = false;
  const close = () => {
    if (open) place(grid, Math.max(r, 0), open.cols, open.rows, cellText(open.parts));
    open = null;
  };
  for (const m of String(html).matchAll(RE_TOKEN)) {
    const [all, slash, rawName, attrs] = m;
    const text = m[4] ?? (all === '<' ? '<' : undefined);
    const name = rawName ? rawName.toLowerCase() : null;
    if (skipping) { if (slash && name === skipping) skipping = null; continue; }
    if (name && !slash && SKIPPED.has(name)) { skipping = name; continue; }
    if (name === 'table') {
      if (!slash && depth === 0 && seen) break;
      depth += slash ? -1 : 1;
      seen = true;
      if (depth === 0) { close(); break; }
      if (depth > 1 && open) open.parts.push('\u0000');
      continue;
    }
    if (depth !== 1) { if (open && depth > 1) open.parts.push(text !== undefined ? text : blockBreak(name)); continue; }
    if (name === 'tr') { close(); if (!slash) { r++; while (grid.length <= r) grid.push([]); } continue; }
    if ((name === 'td' || name === 'th') && !slash) {
      close();
      if (r < 0) { r = 0; grid.push([]); }
      open = { parts: [], cols: span(attrs, 'colspan'), rows: span(attrs, 'rowspan') };
      continue;
    }
    if ((name === 'td' || name === 'th') && slash) { close(); continue; }
    if (open) open.parts.push(text !== undefined ? text : blockBreak(name));
  }
  close();
  if (!seen) return null;
  return grid.map((row) => Array.from(row, (x) => x ?? ''));
}

// <br>, paragraphs and blocks break lines inside a cell; other markup adds
// nothing.
const BREAKING = new Set(['br', 'p', 'div', 'li', 'tr']);
function blockBreak(name) {
  return BREAKING.has(name) ? '\u0000' : '';
}
