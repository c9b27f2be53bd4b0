// The commands on a whole page: insertion and deletion as one undo step, the
// refusal that changes nothing, hiding and showing, the header-row test and
// the sort writing rows back.
import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';

const TOASTS = new WeakMap();
const toastOf = (p) => TOASTS.get(p)();

// A page over the sheets given as { name: { A1-address: raw or cell } }.
function pageWith(sheets, names = {}) {
  const document = fakeDocument();
  const p = loadPage({ globals: { document } });
  TOASTS.set(p, () => document.getElementById('toast').textContent);
  const records = Object.entries(sheets).map(([name, cells]) => {
    const sheet = p.newSheet(name);
    for (const [a, cell] of Object.entries(cells)) {
      const { r, c } = p.parseA1(a);
      sheet.cells[p.K(r, c)] = typeof cell === 'string' ? { v: cell } : cell;
    }
    return sheet;
  });
  p.wb = { title: 't', sheets: records, active: 0, names };
  p.buildGrid();
  return p;
}

const raw = (p, a, si = p.wb.active) => {
  const { r, c } = p.parseA1(a);
  const cell = p.wb.sheets[si].cells[p.K(r, c)];
  return cell && cell.v;
};
const select = (p, a, b = a) => {
  const [s, e] = [p.parseA1(a), p.parseA1(b)];
  p.setSel(s.r, s.c, e.r, e.c);
};
// Objects of the page's own realm, as plain ones of the test's.
const plain = (x) => JSON.parse(JSON.stringify(x));
const state = (p) => plain({ sheets: p.wb.sheets, names: p.wb.names });

test('an insertion or deletion rewrites every sheet and the names in one undo step', () => {
  const p = pageWith({ Ventes: { A2: '1', A3: '2', B1: '=SOMME(A2:A10)' }, Bilan: { A1: '=Ventes!A3', A2: '=A3' } }, { ZONE: 'Ventes!$A$2:$A$3' });
  const before = state(p);
  select(p, 'C2', 'D3');
  p.doAct('insRow');
  assert.deepStrictEqual([raw(p, 'B1'), raw(p, 'A5'), raw(p, 'A1', 1), raw(p, 'A2', 1), p.wb.names.ZONE],
    ['=SOMME(A4:A12)', '2', '=Ventes!A5', '=A3', 'Ventes!$A$4:$A$5']);
  assert.strictEqual(p.undoStack.length, 1);
  p.doAct('undo');
  assert.deepStrictEqual(state(p), before);
  select(p, 'A1');
  p.doAct('delCol');
  assert.deepStrictEqual([raw(p, 'A1'), raw(p, 'A1', 1)], ['=SOMME(#REF!)', '=#REF!']);
  p.doAct('undo');
  assert.deepStrictEqual(state(p), before);
});

test('an insertion that would push a cell off the grid changes nothing and records nothing', () => {
  const CASES = [
    // [a cell at the far edge, selection, action]
    ['A200', ['B1', 'B200'], 'insRow'],
    ['C200', ['A5'], 'insRow'],
    ['AD3', ['A1'], 'insCol'],
  ];
  for (const [edge, sel, act] of CASES) {
    const p = pageWith({ Ventes: { A1: 'x', [edge]: { v: '', note: 'garde-moi' } } });
    const before = state(p);
    select(p, ...sel);
    p.doAct(act);
    assert.deepStrictEqual(state(p), before, edge);
    assert.strictEqual(p.undoStack.length, 0, edge);
    assert.match(toastOf(p), /Insertion impossible/, edge);
  }
});

test('hiding rows moves the active cell below them; showing from a single cell shows everything', () => {
  const p = pageWith({ Ventes: {} });
  select(p, 'C3', 'C5');
  p.doAct('hideRows');
  assert.deepStrictEqual(plain(p.cur().hiddenRows), { 2: true, 3: true, 4: true });
  assert.deepStrictEqual([p.sel.ar, p.sel.ac], [5, 2]);
  select(p, 'A199', 'A200');
  p.doAct('hideRows');
  assert.deepStrictEqual([p.sel.ar, p.sel.ac], [199, 0]);
  select(p, 'B2', 'C2');
  p.doAct('hideCols');
  assert.deepStrictEqual(plain([p.cur().hiddenCols, p.sel.ac]), [{ 1: true, 2: true }, 3]);
  select(p, 'A1', 'A4');
  p.doAct('unhide');
  assert.deepStrictEqual(plain([p.cur().hiddenRows, p.cur().hiddenCols]), [{ 4: true, 198: true, 199: true }, { 1: true, 2: true }]);
  select(p, 'A1');
  p.doAct('unhide');
  assert.deepStrictEqual(plain([p.cur().hiddenRows, p.cur().hiddenCols]), [{}, {}]);
  assert.strictEqual(p.undoStack.length, 5);
});

test('the header-row test', () => {
  const CASES = [
    // [first row, second row, header]
    [['Nom', 'Âge'], ['Ana', '31'], true],
    [['Nom', ''], ['Ana', '31'], true],
    [['Nom', 'Ville'], ['Ana', 'Lyon'], false],
    [[{ v: 'Nom', s: { b: true } }, 'Ville'], ['Ana', 'Lyon'], true],
    [['Nom', { v: 'Ville', s: { b: true } }], ['Ana', 'Lyon'], false],
    [[{ v: 'Nom', s: { b: true } }, ''], ['Ana', 'Lyon'], false],
    [['12', 'Ville'], ['3', '4'], false],
    [['=1+1', 'x'], ['3', '4'], false],
    [['="Nom"', 'x'], ['3', '4'], true],
  ];
  for (const [first, second, header] of CASES) {
    const p = pageWith({ F: { A1: first[0], B1: first[1], A2: second[0], B2: second[1], A3: 'z', B3: '1' } });
    p.render();
    assert.strictEqual(p.hasHeaderRow({ r1: 0, c1: 0, r2: 2, c2: 1 }), header, JSON.stringify([first, second]));
  }
});

test('the sort moves whole rows, shifts their formulas, keeps the header and reports it', () => {
  const p = pageWith({ F: {
    A1: { v: 'Nom', s: { b: true } }, B1: 'Val',
    A2: 'c', B2: '=C2*2', C2: '5',
    A3: 'a', B3: '=$C$2*2',
    A4: { v: '', note: 'note de A4' }, B4: { v: '=A1', s: { fmt: 'text' } },
    A5: 'B',
  } });
  select(p, 'A3');
  p.doAct('sortAsc');
  const col = (a) => ['1', '2', '3', '4', '5'].map((r) => raw(p, a + r));
  assert.deepStrictEqual(col('A'), ['Nom', 'a', 'B', 'c', '']);
  assert.deepStrictEqual(col('B'), ['Val', '=$C$2*2', undefined, '=C4*2', '=A1']);
  assert.strictEqual(p.cur().cells['4,0'].note, 'note de A4');
  assert.strictEqual(p.cur().cells['4,1'].s.fmt, 'text');
  assert.deepStrictEqual(plain(p.selRect()), { r1: 0, c1: 0, r2: 4, c2: 2 });
  assert.strictEqual(toastOf(p), 'Plage A1:C5 triée de A à Z sur la colonne A. En-tête conservé.');
  assert.strictEqual(p.undoStack.length, 1);
});

test('the sort refuses a single row and records nothing; given options win', () => {
  const p = pageWith({ F: { A1: '3', B1: '1', A2: '2', A3: '1' } });
  select(p, 'A1', 'B1');
  p.doAct('sortDesc');
  assert.strictEqual(p.undoStack.length, 0);
  assert.strictEqual(toastOf(p), 'Sélectionne au moins deux lignes à trier.');
  select(p, 'C9');
  p.sortSel(true, { g: { r1: 0, c1: 0, r2: 2, c2: 0 }, key: 0, header: false });
  assert.deepStrictEqual(['A1', 'A2', 'A3'].map((a) => raw(p, a)), ['1', '2', '3']);
  assert.deepStrictEqual([p.sel.ar, p.sel.ac], [8, 2]);
});
