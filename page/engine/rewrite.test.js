import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { parse } from './parser.js';
import { normalizeFormula, quoteSheet, refStr, renameSheetRefs, shiftFormula, structuralRefs, transformRefs } from './rewrite.js';
const ECRAN = 'Écran 27"';

test('transformRefs applies what the callback returns', () => {
  const un = { c: 2, r: 4, ac: true, ar: false };
  const deux = { c: 0, r: 0, ac: false, ar: true };
  const cas = [
    ['=a01+1', () => undefined, '=a01+1'],
    ['=Ventes!A1*2', () => null, '=#REF!*2'],
    ["='L''été'!A1:B2", () => null, '=#REF!'],
    ['=A1', () => [un], '=$C5'],
    ['=A1', () => [un, deux], '=$C5:A$1'],
    ['=A1:B2', () => [un], '=$C5'],
    ['=ventes!b2', () => [un], '=ventes!$C5'],
    ["='Ventes 2024'!b2", () => [un], "='Ventes 2024'!$C5"],
    ['=A1', () => [{ c: 0, r: -1, ac: false, ar: false }], '=#REF!'],
    ['=A1:B2', () => [un, { c: -1, r: 0, ac: false, ar: false }], '=#REF!'],
    ['A1:B5', () => [un], '$C5'],
    ["'Ventes'!$E$11", () => [un], "'Ventes'!$C5"],
  ];
  for (const [f, cb, attendu] of cas) assert.strictEqual(transformRefs(f, cb), attendu, f);
});

test('transformRefs finds exactly the references outside texts', () => {
  const cas = [
    ['=A1+"A1"&B$2', [[null, 'A1'], [null, 'B$2']]],
    ['="a""A1"&C3', [[null, 'C3']]],
    ['=SOMME(Ventes!$A$1:b10;1)', [['Ventes', '$A$1:B10']]],
    ["='Feuil A1'!B2", [['Feuil A1', 'B2']]],
    [`='${ECRAN}'!A1&" po"`, [[ECRAN, 'A1']]],
    [`='${ECRAN}'!A1&" B2 "&C3`, [[ECRAN, 'A1'], [null, 'C3']]],
    ["='L''été'!A1", [["L'été", 'A1']]],
    ['=LOG10(100)+TAUX_2024+A1.5+1E5+2.E3+A1B+TAX1', [[null, 'TAX1']]],
    ['=B9:B2', [[null, 'B9:B2']]],
    ['=A1:B2:C3', [[null, 'A1:B2'], [null, 'C3']]],
    ['=$$A1', []],
    ['="unterminated A1', []],
  ];
  for (const [f, attendu] of cas) {
    const vus = [];
    transformRefs(f, (sheet, a, b) => {
      vus.push([sheet, refStr(a) + (b ? ':' + refStr(b) : '')]);
    });
    assert.deepStrictEqual(vus, attendu, f);
  }
});

test('refStr', () => {
  for (const [x, attendu] of [
    [{ c: 0, r: 0, ac: false, ar: false }, 'A1'],
    [{ c: 27, r: 9, ac: true, ar: true }, '$AB$10'],
    [{ c: 29, r: 200, ac: false, ar: true }, 'AD$201'],
  ]) assert.strictEqual(refStr(x), attendu);
});

test('shiftFormula moves relative rows and columns', () => {
  const cas = [
    ['=A1+$B$2+B$3', 1, 1, '=B2+$B$2+C$3'],
    ['=$A1+A$1', 2, 3, '=$A3+D$1'],
    ['=A1', -1, 0, '=#REF!'],
    ['=B1', 0, -2, '=#REF!'],
    ['=$A$1', -5, -5, '=$A$1'],
    ['=Ventes!A1:B2', -1, 0, '=#REF!'],
    ['=Ventes!A2:B3', -1, 0, '=Ventes!A1:B2'],
    ["='Ventes 2024'!B3", 1, 0, "='Ventes 2024'!B4"],
    ['=A200', 1, 0, '=A201'],
    ['=AD1', 0, 1, '=AE1'],
    ['=ZZZ1+ZZY1', 0, 1, '=#REF!+ZZZ1'],
    ['=SOMME(A1:$A$5)', 2, 0, '=SOMME(A3:$A$5)'],
    ['=B9:B2', 1, 0, '=B10:B3'],
    ['="A1"&A1', 1, 0, '="A1"&A2'],
    ['=a1', 0, 0, '=a1'],
    ['=TAUX2024*A1', 1, 0, '=TAUX2024*A2'],
    ['=A99999999999999999999+A1', 1, 0, '=A99999999999999999999+A2'],
  ];
  for (const [f, dr, dc, attendu] of cas) assert.strictEqual(shiftFormula(f, dr, dc), attendu, `${f} ${dr},${dc}`);
});

test('normalizeFormula', () => {
  const cas = [
    ['=somme(a1:b02', '=SOMME(A1:B2)'],
    ['=si(a1>0;1', '=SI(A1>0;1)'],
    ['=si(a1>0;"(";1', '=SI(A1>0;"(";1)'],
    ['=si(a1>0;"ab', '=SI(A1>0;"ab'],
    ['=si(a1>0;"a""b"', '=SI(A1>0;"a""b")'],
    ['=somme (1)', '=SOMME (1)'],
    ['="somme(a1)"', '="somme(a1)"'],
    ['=ventes!a1+taux', '=ventes!A1+taux'],
    ['=log10(a$01)', '=LOG10(A$1)'],
    ['=mÉdiane(x', '=MÉDIANE(x)'],
    ['=1)', '=1)'],
    ["='Ventes (2024'!a1", "='Ventes (2024'!A1"],
    ["='ventes(x)'!a1", "='ventes(x)'!A1"],
    [`=somme('${ECRAN}'!a1`, `=SOMME('${ECRAN}'!A1)`],
    [`=somme('${ECRAN}'!a1;"x`, `=SOMME('${ECRAN}'!A1;"x`],
    ['=', '='],
  ];
  for (const [f, attendu] of cas) {
    assert.strictEqual(normalizeFormula(f), attendu, f);
    assert.strictEqual(normalizeFormula(attendu), attendu, 'again ' + attendu);
  }
});

test('quoteSheet', () => {
  const cas = [
    ['Ventes', 'Ventes'], ['Feuil1', 'Feuil1'], ['Été_2024.v2', 'Été_2024.v2'], ['_x', '_x'],
    ['Ventes 2024', "'Ventes 2024'"], ['TVA1', "'TVA1'"], ['AB12', "'AB12'"], ["L'été", "'L''été'"],
    ['2024', "'2024'"], [ECRAN, `'${ECRAN}'`], ['a-b', "'a-b'"],
  ];
  for (const [n, attendu] of cas) {
    assert.strictEqual(quoteSheet(n), attendu, n);
    // Whatever the name, the prefix reads back as that sheet.
    assert.strictEqual(parse(attendu + '!A1').sheet, n, n);
  }
});

test('inserting and deleting rows and columns', () => {
  const sup = (at, n) => ({ axis: 'r', at, n, del: true, sheet: 'Ventes' });
  const ins = (at, n) => ({ axis: 'r', at, n, del: false, sheet: 'Ventes' });
  const col = (at, n, del) => ({ axis: 'c', at, n, del, sheet: 'Ventes' });
  const cas = [
    // deleting rows 3 and 4
    ['=SOMME(A1:A10)', sup(2, 2), true, '=SOMME(A1:A8)'],
    ['=A3', sup(2, 2), true, '=#REF!'],
    ['=A5', sup(2, 2), true, '=A3'],
    ['=A2', sup(2, 2), true, '=A2'],
    ['=SOMME(A3:A4)', sup(2, 2), true, '=SOMME(#REF!)'],
    ['=SOMME(A4:A9)', sup(2, 2), true, '=SOMME(A3:A7)'],
    ['=SOMME(A1:A3)', sup(2, 2), true, '=SOMME(A1:A2)'],
    ['=SOMME(B9:B2)', sup(2, 2), true, '=SOMME(B2:B7)'],
    ['=SOMME(B9:B2)', sup(19, 1), true, '=SOMME(B2:B9)'],
    ['=SOMME($B$9:B2)', sup(0, 1), true, '=SOMME(B1:$B$8)'],
    ['=$A$5+A$6', sup(2, 2), true, '=$A$3+A$4'],
    ['=Autre!A5', sup(2, 2), true, '=Autre!A5'],
    ['=VENTES!A5+ventes!A3', sup(2, 2), false, '=VENTES!A3+#REF!'],
    ['=A5', sup(2, 2), false, '=A5'],
    ["='Ventes'!$A$5", sup(2, 2), false, "='Ventes'!$A$3"],
    ['="A5"&A5', sup(2, 2), true, '="A5"&A3'],
    // inserting two rows at row 5
    ['=SOMME(A1:A10)', ins(4, 2), true, '=SOMME(A1:A12)'],
    ['=SOMME(A5:A10)', ins(4, 2), true, '=SOMME(A7:A12)'],
    ['=SOMME(A1:A4)', ins(4, 2), true, '=SOMME(A1:A4)'],
    ['=SOMME(A1:A5)', ins(4, 2), true, '=SOMME(A1:A7)'],
    ['=A200', ins(0, 1), true, '=A201'],
    ['=Autre!A5', ins(0, 1), true, '=Autre!A5'],
    // columns
    ['=SOMME(B1:E1)', col(1, 1, true), true, '=SOMME(B1:D1)'],
    ['=C1+A1', col(2, 1, true), true, '=#REF!+A1'],
    ['=SOMME(B1:E1)', col(0, 2, false), true, '=SOMME(D1:G1)'],
    ['=B5:A9', col(0, 1, true), true, '=A9:A5'],
    ['=A9:B5', col(0, 1, true), true, '=A9:A5'],
    [`='${ECRAN}'!A5&" po"`, { ...sup(0, 1), sheet: ECRAN }, false, `='${ECRAN}'!A4&" po"`],
  ];
  for (const [f, e, surActive, attendu] of cas) {
    assert.strictEqual(structuralRefs(f, e, surActive), attendu, `${f} ${JSON.stringify(e)}`);
  }
});

test('renaming a sheet rewrites its prefixes only', () => {
  const cas = [
    ['=Ventes!A1+ventes!B2:C3', 'Ventes', 'Ventes 2024', "='Ventes 2024'!A1+'Ventes 2024'!B2:C3"],
    ["='Ventes'!A1&\"Ventes!A1\"", 'VENTES', 'Achats', '=Achats!A1&"Ventes!A1"'],
    ["='L''été'!A1", "l'été", 'Hiver', '=Hiver!A1'],
    ['=Ventes2!A1+xVentes!A1', 'Ventes', 'X', '=Ventes2!A1+xVentes!A1'],
    [`='${ECRAN}'!A1&" po"`, ECRAN, 'Écran 32"', `='Écran 32"'!A1&" po"`],
    [`=Ventes!A1&" po"&'${ECRAN}'!B1`, 'Ventes', "L'été", `='L''été'!A1&" po"&'${ECRAN}'!B1`],
    ['=SIERREUR(#REF!;REF!A1)', 'REF', 'Refs', '=SIERREUR(#REF!;Refs!A1)'],
    ["'Ventes'!$E$11", 'Ventes', 'AB12', "'AB12'!$E$11"],
  ];
  for (const [f, ancien, nouveau, attendu] of cas) assert.strictEqual(renameSheetRefs(f, ancien, nouveau), attendu, f);
});

