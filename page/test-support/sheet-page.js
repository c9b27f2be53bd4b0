// A page over one sheet written in A1 terms, for the tests of commands that
// work on the selection: values, styles, notes and other sheet members in,
// the cells read back as { A1: { v, s, note } }.
import { fakeDocument } from './fake-document.js';
import { loadPage } from './load-page.js';

// fixture: { values: { A1: '5' }, styles: { A1: { b: true } }, notes: { A1: 'x' },
// extra: sheet members, sel: 'B2' or 'B2:D4' (anchor first) }; globals: more
// stand-ins of the browser's objects.
export function sheetPage(fixture = {}, globals = {}) {
  const document = fakeDocument();
  const p = loadPage({ globals: { document, ...globals } });
  const sheet = p.newSheet('Essai');
  const cell = (a) => {
    const { r, c } = p.parseA1(a);
    return (sheet.cells[p.K(r, c)] ||= { v: '' });
  };
  for (const [a, v] of Object.entries(fixture.values || {})) cell(a).v = v;
  for (const [a, s] of Object.entries(fixture.styles || {})) cell(a).s = { ...s };
  for (const [a, note] of Object.entries(fixture.notes || {})) cell(a).note = note;
  Object.assign(sheet, fixture.extra || {});
  p.wb = { title: 't', sheets: [sheet], active: 0, names: {} };
  p.buildGrid();
  selectA1(p, fixture.sel || 'A1');
  p.render();
  return { p, document };
}

export function selectA1(p, range) {
  const [a, e = a] = range.split(':').map(p.parseA1);
  p.setSel(a.r, a.c, e.r, e.c);
}

export function cellsOf(p) {
  const out = {};
  for (const [k, cell] of Object.entries(p.cur().cells)) {
    const [r, c] = k.split(',').map(Number);
    out[p.A1(r, c)] = JSON.parse(JSON.stringify(cell));
  }
  return out;
}

export const stylesOf = (p) => Object.fromEntries(Object.entries(cellsOf(p)).map(([a, cell]) => [a, cell.s]));
