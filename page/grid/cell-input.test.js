// Typed input: the two cell mutators and the automatic display formats.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { setWorkbook, wb } from '../engine/open-workbook.js';
import { applyInput, decimalsIn, formatAuto } from './cell-input.js';
import { setRaw, setStyleRaw } from './mutations.js';
import { newSheet, normalizeSheet } from './workbook.js';

const simple = (x) => (x === undefined ? undefined : JSON.parse(JSON.stringify(x)));

function feuille(cells = {}) {
  return normalizeSheet(JSON.parse(JSON.stringify({ name: 'F', cells })));
}

test('automatic format of typed text', () => {
  const CAS = [
    ['12,5 %', { fmt: 'percent', dec: 1 }],
    ['3.125%', { fmt: 'percent', dec: 3 }],
    ['12%', { fmt: 'percent', dec: 0 }],
    ['12 % ', { fmt: 'percent', dec: 0 }],
    ['-4,25%', { fmt: 'percent', dec: 2 }],
    ['45 $', { fmt: 'currency' }],
    ['$1,234.50', { fmt: 'currency' }],
    ['9:30', { fmt: 'time' }],
    [' 23:59:59 ', { fmt: 'time' }],
    ['2024-02-29', { fmt: 'date' }],
    ['29/02/2024', { fmt: 'date' }],
    ['=AUJOURDHUI()', { fmt: 'date' }],
    ['=TODAY()', { fmt: 'date' }],
    ['= DATE(2024;1;1)', { fmt: 'date' }],
    ['=MOIS.DECALER(A1;2)', { fmt: 'date' }],
    ['=eomonth(A1,0)', { fmt: 'date' }],
    ['=FIN.MOIS(A1;0)', { fmt: 'date' }],
    ['=MAINTENANT()', { fmt: 'datetime' }],
    ['=NOW()', { fmt: 'datetime' }],
    ['=TEMPS(9;30;0)', { fmt: 'time' }],
    ['=TIME(9,30,0)', { fmt: 'time' }],
    // Not the first function, or another function sharing a prefix.
    ['=1+DATE(2024;1;1)', null],
    ['=DATEDIF(A1;A2;"d")', null],
    ['=DATEVALEUR', null],
    ['=SOMME(A1:A3)', null],
    ['12', null],
    ['abc', null],
    ['', null],
    ['12 %%', null],
    ['$ abc', null],
    ['99:99x', null],
    ['31/02/2024x', null],
  ];
  const faux = CAS.filter(([v, attendu]) => JSON.stringify(simple(formatAuto(v))) !== JSON.stringify(attendu))
    .map(([v, attendu]) => `${JSON.stringify(v)}: ${JSON.stringify(simple(formatAuto(v)))} instead of ${JSON.stringify(attendu)}`);
  assert.deepStrictEqual(faux, []);
});

test('decimals written in a typed number', () => {
  const CAS = [['12,5 %', 1], ['3.125%', 3], ['12%', 0], ['0,50', 2], ['7', 0], ['1,5 % ', 1], ['1.5x', 0], ['', 0]];
  assert.deepStrictEqual(CAS.map(([v]) => decimalsIn(v)), CAS.map(([, n]) => n));
});

test('applyInput: stored text, normalised formulas and formats that never replace an existing one', () => {
  const CAS = [
    // [cell before, typed, cell after]
    [undefined, '12,5 %', { v: '12,5 %', s: { fmt: 'percent', dec: 1 } }],
    [undefined, '  texte  ', { v: '  texte  ' }],
    [undefined, '=aujourdhui()', { v: '=AUJOURDHUI()', s: { fmt: 'date' } }],
    [undefined, '=somme(a01:b2', { v: '=SOMME(A1:B2)' }],
    [undefined, '=', { v: '=' }],
    [{ v: '', s: { fmt: 'date' } }, '45000', { v: '45000', s: { fmt: 'date' } }],
    [{ v: '1', s: { fmt: 'number', b: true } }, '12 %', { v: '12 %', s: { fmt: 'number', b: true } }],
    [{ v: '9:30', s: { fmt: 'time' } }, 'x', { v: 'x', s: { fmt: 'time' } }],
    [{ v: 'x', s: { b: true } }, '9:30', { v: '9:30', s: { b: true, fmt: 'time' } }],
    [{ v: 'x' }, '', undefined],
    [{ v: 'x', note: 'n' }, '', { v: '', note: 'n' }],
    [undefined, '', undefined],
    // a cell formatted as text keeps a formula-looking text as typed
    [{ v: '', s: { fmt: 'text' } }, '=somme(a01:b2', { v: '=somme(a01:b2', s: { fmt: 'text' } }],
    [{ v: '', s: { fmt: 'text' } }, '=aujourdhui()', { v: '=aujourdhui()', s: { fmt: 'text' } }],
  ];
  for (const [avant, tape, apres] of CAS) {
    const s = feuille(avant ? { '0,0': avant } : {});
    applyInput(0, 0, tape, s);
    assert.deepStrictEqual(simple(s.cells['0,0']), apres, JSON.stringify([avant, tape]));
  }
});

test('setStyleRaw merges, removes cleared members and drops a cell left empty', () => {
  const CAS = [
    [undefined, { b: true }, { v: '', s: { b: true } }],
    [{ v: 'x', s: { b: true, i: true } }, { b: false, fs: 14 }, { v: 'x', s: { i: true, fs: 14 } }],
    [{ v: 'x', s: { b: true } }, { b: null }, { v: 'x' }],
    [{ v: '', s: { b: true } }, { b: '' }, undefined],
    [{ v: '', s: { b: true }, note: 'n' }, { b: undefined }, { v: '', note: 'n' }],
    [undefined, { b: false }, undefined],
    [{ v: '5', s: { fmt: 'percent' } }, { dec: 0 }, { v: '5', s: { fmt: 'percent', dec: 0 } }],
  ];
  for (const [avant, patch, apres] of CAS) {
    const s = feuille(avant ? { '0,0': avant } : {});
    setStyleRaw(s, 0, 0, patch);
    assert.deepStrictEqual(simple(s.cells['0,0']), apres, JSON.stringify([avant, patch]));
  }
});

test('setRaw creates, changes and removes cells; an empty text creates nothing', () => {
  const s = feuille({ '0,0': { v: 'a', s: { b: true } } });
  setRaw(1, 1, '', s);
  assert.strictEqual(s.cells['1,1'], undefined);
  setRaw(1, 1, 'b', s);
  setRaw(0, 0, '', s);
  assert.deepStrictEqual(simple(s.cells), { '0,0': { v: '', s: { b: true } }, '1,1': { v: 'b' } });
  setRaw(1, 1, '', s);
  assert.deepStrictEqual(Object.keys(s.cells), ['0,0']);
});

test('setRaw and applyInput default to the active sheet', () => {
  setWorkbook({ title: 't', sheets: [newSheet('A'), newSheet('B')], active: 1, names: {} });
  applyInput(2, 3, '45 $');
  setRaw(0, 0, 'x');
  assert.deepStrictEqual(simple(wb.sheets.map((s) => s.cells)), [{}, { '0,0': { v: 'x' }, '2,3': { v: '45 $', s: { fmt: 'currency' } } }]);
});
