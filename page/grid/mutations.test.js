// The mutators and the history built on their marks: a snapshot that
// serialises only what was marked must equal one made from scratch, after any
// sequence of commands, undos and redos.
import test from 'node:test';
import assert from 'node:assert';
import { fakeDocument } from '../test-support/fake-document.js';
import { loadPage } from '../test-support/load-page.js';

// The refresh after a restore normalises the sheets, as the page's own does.
function page() {
  const p = loadPage({ globals: { document: fakeDocument() } });
  p.setSheetChangeRefresh(() => p.wb.sheets.forEach(p.normalizeSheet));
  return p;
}

function workbook(p) {
  const w = { title: 'Essai', sheets: [p.newSheet('A'), p.newSheet('B')], active: 0, names: { TOTAL: 'A!$B$2' } };
  for (let r = 0; r < 200; r += 7) for (let c = 0; c < 30; c += 4) p.setRaw(r, c, `${r}/${c}`, w.sheets[r % 2]);
  return w;
}

// A page whose every snapshot is made from scratch: each workbook it is given
// is a new record, of which it has serialised nothing.
const reference = page();

function fullSnapshot(w) {
  reference.wb = JSON.parse(JSON.stringify(w));
  return JSON.stringify(reference.snapshot());
}

// A small pseudo-random generator, so that a failing sequence can be replayed.
function generator(seed) {
  let s = seed;
  return () => {
    s = (s + 0x6d2b79f5) | 0;
    let t = Math.imul(s ^ (s >>> 15), 1 | s);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Half the cells fall in a small corner, so that cells are often changed again.
function cellPicker(rnd) {
  const int = (n) => Math.floor(rnd() * n);
  const corner = () => rnd() < 0.5;
  return () => (corner() ? [int(10), int(5)] : [int(200), int(30)]);
}

const TEXTS = ['', '', 'x', '42', '=A1+1', '12 %', '2024-02-29', 'texte'];
const PATCHES = [{ b: true }, { b: false }, { fmt: 'currency', dec: 2 }, { fmt: null }, { bg: 'jaune', i: true }, { bg: '' }];
const MEMBERS = [
  ['freeze', () => ({ r: 1, c: 2 })],
  ['cf', () => [{ range: 'A1:A3', type: 'neg' }]],
  ['charts', () => [{ id: 'c1', type: 'bar', range: 'A1:B2', x: 5, y: 30, w: 200, h: 100 }]],
  ['merges', () => ['A1:B1']],
  ['filter', () => ({ range: 'A1:B3', hide: {} })],
  ['sel', () => ({ ar: 1, ac: 1, er: 2, ec: 3 })],
  ['noGrid', () => true],
  ['noGrid', () => undefined],
];
const MAX_SHEETS = 5;
const ENTRIES = [['colW', 30, 77], ['rowH', 200, 40], ['hiddenRows', 200, true], ['hiddenCols', 30, true]];

// Each change, made on a sheet chosen by the caller, through the mutators only.
function changes(p, rnd, pick) {
  const one = (list) => list[Math.floor(rnd() * list.length)];
  const removed = [];
  let made = 0;
  return [
    (sh) => { const [r, c] = pick(); p.setRaw(r, c, one(TEXTS), sh); },
    (sh) => { const [r, c] = pick(); p.applyInput(r, c, one(TEXTS), sh); },
    (sh) => { const [r, c] = pick(); p.setStyleRaw(sh, r, c, one(PATCHES)); },
    (sh) => { const [r, c] = pick(); p.putCell(sh, r, c, one(TEXTS), rnd() < 0.5 ? one(PATCHES) : null); },
    (sh) => { const [r, c] = pick(); p.setNote(sh, r, c, one(['', 'note'])); },
    (sh) => { const [k, n, v] = one(ENTRIES); p.setSheetEntry(sh, k, Math.floor(rnd() * n), rnd() < 0.7 ? v : undefined); },
    (sh) => { const [k, value] = one(MEMBERS); p.setSheetMember(sh, k, value()); },
    (sh) => { p.setSheetMember(sh, 'name', sh.name + '+'); },
    () => { p.setName(one(['TAUX', 'TOTAL', 'BASE']), rnd() < 0.7 ? 'A!$C$' + Math.floor(rnd() * 9 + 1) : null); },
    () => {
      if (p.wb.sheets.length < MAX_SHEETS) p.insertSheet(p.newSheet('N' + made++), Math.floor(rnd() * (p.wb.sheets.length + 1)));
    },
    () => { if (p.wb.sheets.length < MAX_SHEETS) p.insertSheet(removed.pop() || p.newSheet('R' + made++)); },
    () => {
      if (p.wb.sheets.length < 2) return;
      removed.push(p.wb.sheets[Math.floor(rnd() * p.wb.sheets.length)]);
      p.removeSheet(p.wb.sheets.indexOf(removed.at(-1)));
      p.setActive(Math.min(p.wb.active, p.wb.sheets.length - 1));
    },
    () => { p.moveSheetTo(Math.floor(rnd() * p.wb.sheets.length), Math.floor(rnd() * p.wb.sheets.length)); },
    () => {
      const sh = p.newSheet('P' + made++);
      p.setRaw(0, 0, 'remplacée', sh);
      p.replaceSheet(Math.floor(rnd() * p.wb.sheets.length), sh);
    },
    () => { p.setActive(Math.floor(rnd() * p.wb.sheets.length)); },
    () => { if (rnd() < 0.2) p.replaceWithEmptyWorkbook(); },
  ];
}

// One run: commands (one undo step each, of one to three changes), undos,
// redos, title changes (no step) and bare snapshots, checked at every step
// against snapshots made from scratch and against the states the run went
// through.
function run(seed, steps) {
  const rnd = generator(seed);
  const p = page();
  p.wb = workbook(p);
  const all = changes(p, rnd, cellPicker(rnd));
  const undone = [];
  const redone = [];
  for (let step = 0; step < steps; step++) {
    const where = `seed ${seed}, step ${step}`;
    const before = fullSnapshot(p.wb);
    const x = rnd();
    if (x < 0.15) {
      assert.strictEqual(p.stepBack(), undone.length > 0, where);
      if (!undone.length) continue;
      assert.strictEqual(JSON.stringify(p.redoStack.at(-1)), before, `${where}: snapshot before the undo`);
      redone.push(before);
      assert.strictEqual(fullSnapshot(p.wb), undone.pop(), `${where}: undo`);
    } else if (x < 0.25) {
      assert.strictEqual(p.stepForward(), redone.length > 0, where);
      if (!redone.length) continue;
      assert.strictEqual(JSON.stringify(p.undoStack.at(-1)), before, `${where}: snapshot before the redo`);
      undone.push(before);
      assert.strictEqual(fullSnapshot(p.wb), redone.pop(), `${where}: redo`);
    } else if (x < 0.3) {
      p.setTitle('Titre ' + step);
    } else if (x < 0.35) {
      assert.strictEqual(JSON.stringify(p.snapshot()), before, `${where}: snapshot`);
    } else {
      p.pushUndo();
      assert.strictEqual(JSON.stringify(p.undoStack.at(-1)), before, `${where}: snapshot before the command`);
      undone.push(before);
      if (undone.length > 120) undone.shift();
      redone.length = 0;
      for (let n = 1 + Math.floor(rnd() * 3); n > 0; n--) {
        const change = all[Math.floor(rnd() * all.length)];
        change(p.wb.sheets[Math.floor(rnd() * p.wb.sheets.length)]);
      }
    }
  }
}

test('after any sequence of commands, undos and redos, each snapshot equals one made from scratch', () => {
  for (const seed of [1, 2, 3, 4]) run(seed, 400);
});

function fullSheet(p) {
  const sh = p.newSheet('A');
  for (let r = 0; r < 200; r++) for (let c = 0; c < 30; c++) p.setRaw(r, c, String(r * 30 + c), sh);
  return sh;
}

test('adding or deleting a cell anywhere in a full sheet changes only the chunk of its address', () => {
  const p = page();
  p.wb = { title: 'G', sheets: [fullSheet(p)], active: 0, names: {} };
  const sh = p.wb.sheets[0];
  p.putCell(sh, 50, 3, '');
  let before = p.snapshot().sheets[0].c;
  for (const [label, change] of [
    ['an added cell', () => p.setRaw(50, 3, 'nouvelle', sh)],
    ['a deleted cell', () => p.putCell(sh, 120, 9, '')],
  ]) {
    change();
    const after = p.snapshot().sheets[0].c;
    assert.strictEqual(after.length, before.length, label);
    assert.strictEqual(after.filter((text, n) => text !== before[n]).length, 1, label);
    before = after;
  }
});

test('a step that changes nothing shares the whole previous snapshot', () => {
  const p = page();
  p.wb = workbook(p);
  const a = p.snapshot();
  p.setRaw(0, 0, p.wb.sheets[0].cells['0,0'].v, p.wb.sheets[0]);
  const b = p.snapshot();
  assert.ok(b.sheets.every((e, i) => e === a.sheets[i]));
  assert.strictEqual(b.names, a.names);
});

test('the cell and sheet mutators', () => {
  const p = page();
  const sh = p.newSheet('A');
  p.setRaw(0, 0, 'a', sh);
  p.setNote(sh, 0, 0, 'n');
  p.setStyleRaw(sh, 0, 0, { b: true });
  p.putCell(sh, 0, 0, 'b', { i: true });
  assert.strictEqual(JSON.stringify(sh.cells['0,0']), '{"v":"b","s":{"i":true}}', 'a put cell drops the note and the old style');
  p.putCell(sh, 0, 0, '', null);
  p.setNote(sh, 1, 1, 'seule');
  p.setNote(sh, 1, 1, '');
  assert.strictEqual(JSON.stringify(sh.cells), '{}', 'empty cells are deleted');
  p.setSheetEntry(sh, 'colW', 2, 50);
  p.setSheetEntry(sh, 'colW', 2, undefined);
  p.setSheetMember(sh, 'noGrid', true);
  p.setSheetMember(sh, 'noGrid', undefined);
  assert.strictEqual(JSON.stringify([sh.colW, 'noGrid' in sh]), '[{},false]');
  for (const [r, c] of [[200, 0], [0, 30], [-1, 0], [1.5, 0]]) {
    assert.throws(() => p.setRaw(r, c, 'x', sh), /no cell at row/);
  }
  assert.throws(() => p.setSheetMember(sh, 'cells', {}), /cell mutators/);
  assert.strictEqual(JSON.stringify(sh.cells), '{}');
});
