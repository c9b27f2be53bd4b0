// Sheet and defined-name rules, and renaming a sheet across a whole workbook.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { setWorkbook, wb } from '../engine/open-workbook.js';
import { normalizeWorkbook } from '../grid/workbook.js';
import { renameSheetEverywhere } from './sheet-edits.js';
import {
  MSG_NAME_INVALID, MSG_NAME_IS_FUNCTION, MSG_REF_INVALID, absRange, checkDefinedName, looksLikeName, readArea,
  splitSheetRef, uniqueName, validName,
} from './sheet-names.js';

function workbook(sheets, names = {}, active = 0) {
  setWorkbook(normalizeWorkbook({ title: 'T', sheets, names, active }));
}

const named = (...names) => names.map((name) => ({ name, cells: {} }));

test('uniqueName takes the first free number, ignoring case, within 31 characters', () => {
  const cas = [
    [['Feuille 2'], 'feuille 2', 'feuille 2 (2)'],
    [['Ventes', 'Ventes (2)'], 'Ventes', 'Ventes (3)'],
    [['Ventes'], 'Budget', 'Budget'],
    [['A'.repeat(31)], 'A'.repeat(31), 'A'.repeat(27) + ' (2)'],
  ];
  for (const [names, base, expected] of cas) {
    workbook(named(...names));
    assert.strictEqual(uniqueName(base), expected, base);
  }
});

test('validName refuses, first failure first', () => {
  workbook(named('Ventes', 'Budget'));
  const cas = [
    ['   ', 0, 'Le nom ne peut pas être vide.'],
    ['x'.repeat(32), 0, 'Le nom doit faire 31 caractères au maximum.'],
    [' ' + 'x'.repeat(31) + ' ', 0, null],
    ...['[', ']', ':', '*', '?', '/', '\\', '!'].map((ch) => ['a' + ch, 0, 'Le nom ne peut pas contenir : [ ] : * ? / \\ !']),
    ['budget', 0, 'Une autre feuille porte déjà ce nom.'],
    ['BUDGET', 1, null],
    ["L'été \"27\"", 0, null],
    ['<b>x</b>', 0, 'Le nom ne peut pas contenir : [ ] : * ? / \\ !'],
  ];
  for (const [n, i, expected] of cas) assert.strictEqual(validName(n, i), expected, n);
});

test('renaming rewrites every prefix naming the sheet, and nothing else', () => {
  // [old name, new name, formula before, formula after]
  const cas = [
    ['Ventes', 'Ventes T1', '=Ventes!B2+ventes!B3', "='Ventes T1'!B2+'Ventes T1'!B3"],
    ['Ventes', 'Ventes T1', '=SOMME(Ventes!A1:A3)&"Ventes!B2"', "=SOMME('Ventes T1'!A1:A3)&\"Ventes!B2\""],
    ['Ventes', 'B12', '=Ventes!A1', "='B12'!A1"],
    ['Ventes', "L'été", '=Ventes!A1', "='L''été'!A1"],
    ["L'été", 'Été', "='L''été'!A1*2", '=Été!A1*2'],
    ['Ventes', 'Écran 27"', '=Ventes!A1&" po"', `='Écran 27"'!A1&" po"`],
    ['Écran 27"', 'Écran', `='Écran 27"'!A1&" B2 "`, '=Écran!A1&" B2 "'],
    ['Ventes', 'Chiffres', '=Budget!A1+A1+Ventes2!A1', '=Budget!A1+A1+Ventes2!A1'],
    ['Ventes', 'Chiffres', '=#REF!+Ventes!A1', '=#REF!+Chiffres!A1'],
    ['ventes', 'Ventes', '=ventes!A1', '=Ventes!A1'],
  ];
  for (const [from, to, before, after] of cas) {
    workbook([{ name: from, cells: { '0,0': { v: before } } }, { name: 'Autre', cells: { '0,0': { v: before }, '1,0': { v: 'Ventes!A1' } } }]);
    renameSheetEverywhere(0, to);
    assert.strictEqual(wb.sheets[0].name, to);
    assert.strictEqual(wb.sheets[0].cells['0,0'].v, after, `own sheet: ${before}`);
    assert.strictEqual(wb.sheets[1].cells['0,0'].v, after, `other sheet: ${before}`);
    assert.strictEqual(wb.sheets[1].cells['1,0'].v, 'Ventes!A1', 'a text that is no formula stays');
  }
});

test('renaming rewrites defined names, leaves the others and text-formatted cells', () => {
  workbook(
    [{ name: 'Ventes', cells: { '0,0': { v: '=Ventes!A1', s: { fmt: 'text' } } } }, { name: 'Budget', cells: {} }],
    { TOTAL: 'Ventes!$E$11', AILLEURS: 'Budget!$A$1', CITE: "'Ventes'!$A$1:$B$2", PERDU: 'Ancienne!$A$1' },
  );
  renameSheetEverywhere(0, 'Ventes T1');
  assert.deepStrictEqual({ ...wb.names }, {
    TOTAL: "'Ventes T1'!$E$11", AILLEURS: 'Budget!$A$1', CITE: "'Ventes T1'!$A$1:$B$2", PERDU: 'Ancienne!$A$1',
  });
  assert.strictEqual(wb.sheets[0].cells['0,0'].v, '=Ventes!A1');
});

test('checkDefinedName: the stored form, or the message that refuses', () => {
  workbook(named('Ventes T1', 'Budget'));
  const cas = [
    ['taux', 'Budget!$B$2', { name: 'TAUX', ref: 'Budget!$B$2' }],
    ['  Marge_2.a ', '=$C$4:$D$9', { name: 'MARGE_2.A', ref: "'Ventes T1'!$C$4:$D$9" }],
    ['_x', "'Ventes T1'!B2", { name: '_X', ref: "'Ventes T1'!B2" }],
    ['SOMME', 'A1', { error: MSG_NAME_IS_FUNCTION }],
    ['sum', 'A1', { error: MSG_NAME_IS_FUNCTION }],
    ['A1', 'A1', { error: MSG_NAME_INVALID }],
    ['abc12', 'A1', { error: MSG_NAME_INVALID }],
    ['vrai', 'A1', { error: MSG_NAME_INVALID }],
    ['FALSE', 'A1', { error: MSG_NAME_INVALID }],
    ['Total ventes', 'A1', { error: MSG_NAME_INVALID }],
    ['1TOTAL', 'A1', { error: MSG_NAME_INVALID }],
    ['', 'A1', { error: MSG_NAME_INVALID }],
    ['prix', '42', { error: MSG_REF_INVALID }],
    ['prix', '=A1+1', { error: MSG_REF_INVALID }],
    ['prix', 'SOMME(A1:A3)', { error: MSG_REF_INVALID }],
    ['prix', 'TOTAL', { error: MSG_REF_INVALID }],
    ['prix', '', { error: MSG_REF_INVALID }],
  ];
  for (const [n, ref, expected] of cas) assert.deepStrictEqual({ ...checkDefinedName(n, ref) }, expected, `${n} → ${ref}`);
});

test('addresses and names as the name box reads them', () => {
  const g = (r1, c1, r2, c2) => ({ r1, c1, r2, c2 });
  const areas = [
    ['c3', g(2, 2, 2, 2)], ['C10:A1', g(0, 0, 9, 2)], ['$B$2:$D$4', g(1, 1, 3, 3)], ['AD200', g(199, 29, 199, 29)],
    ['A1:C999', null], ['AE1', null], ['A0', null], ['A1:B2:C3', null], ['', null], ['taux', null],
  ];
  for (const [text, expected] of areas) assert.deepStrictEqual(readArea(text), expected, text);
  for (const [text, expected] of [['taux', true], ['_x.1', true], ['c3', false], ['$C$3', false], ['A1:B2', false], ['Ventes!A1', false]]) {
    assert.strictEqual(looksLikeName(text), expected, text);
  }
  const splits = [
    ['A1', { sheet: null, sheetText: null, address: 'A1' }],
    ['Ventes!B2', { sheet: 'Ventes', sheetText: 'Ventes', address: 'B2' }],
    ["'L''été'!B2", { sheet: "L'été", sheetText: "'L''été'", address: 'B2' }],
    ["'a!b'!C1", { sheet: 'a!b', sheetText: "'a!b'", address: 'C1' }],
  ];
  for (const [text, expected] of splits) assert.deepStrictEqual(splitSheetRef(text), expected, text);
  assert.strictEqual(absRange(g(3, 2, 3, 2)), '$C$4');
  assert.strictEqual(absRange(g(0, 0, 9, 29)), '$A$1:$AD$10');
});
