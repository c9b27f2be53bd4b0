import test from 'node:test';
import assert from 'node:assert';
import { feuilleDeTest, ecarts, environ, E } from './fixture.js';

const { valeur } = feuilleDeTest();

test('averages, medians and extremes over numbers only', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=MOYENNE(A1:A3)', 10],
    ['=MOYENNE(B1;B2;B3)', environ(4 / 3)],
    ['=MOYENNE(A5:A6)', E('#DIV/0!')],
    ['=MOYENNE(F1:F2)', E('#DIV/0!')],
    ['=MOYENNE(F2:F3)', E('#N/A')],
    ['=MIN(A5:A6)', 0],
    ['=MAX(A5:A6)', 0],
    ['=MIN(D1:D4)', 5],
    ['=MAX(D1:D4)', 20],
    ['=MIN(-1;"2")', -1],
    ['=MAX(D1:D4;"x")', E('#VALEUR!')],
    ['=MEDIANE(A5:A6)', E('#NOMBRE!')],
    ['=MEDIANE(C1:C4)', 2.5],
    ['=MEDIANE(3;1;2)', 2],
    ['=MOYENNE.SI(I1:I6;"Mobilier";J1:J6)', 150],
    ['=MOYENNE.SI(I1:I6;"rien";J1:J6)', E('#DIV/0!')],
    ['=MOYENNE.SI(J1:J6;"<100")', 45],
    ['=MOYENNE.SI.ENS(J1:J6;I1:I6;"Mobilier")', 150],
    ['=MOYENNE.SI.ENS(J1:J6;I1:I6;"rien")', E('#DIV/0!')],
    ['=MAX.SI.ENS(J1:J6;I1:I6;"<>Mobilier")', 300],
    ['=MIN.SI.ENS(J1:J6;I1:I6;"<>Mobilier")', 40],
    ['=MIN.SI.ENS(J1:J6;I1:I6;"zzz")', 0],
  ]), []);
});

test('k-th values, ranks, mode and percentiles', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=GRANDE.VALEUR(D1:D4;1)', 20],
    ['=GRANDE.VALEUR(D1:D4;2)', 10],
    ['=GRANDE.VALEUR(D1:D4;5)', E('#NOMBRE!')],
    ['=GRANDE.VALEUR(D1:D4;0)', E('#NOMBRE!')],
    ['=PETITE.VALEUR(D1:D4;1)', 5],
    ['=PETITE.VALEUR(D1:D4;2.9)', 10],
    ['=RANG(10;D1:D4)', 2],
    ['=RANG(D3;D1:D4)', 2],
    ['=RANG(20;D1:D4)', 1],
    ['=RANG(5;D1:D4;0)', 4],
    ['=RANG(10;D1:D4;1)', 2],
    ['=RANG(7;D1:D4)', E('#N/A')],
    ['=MODE(1;2;2;1)', 2],
    ['=MODE(1;2;3)', E('#N/A')],
    ['=MODE(D1:D4)', 10],
    ['=CENTILE(C1:C4;0.5)', 2.5],
    ['=CENTILE(C1:C4;0)', 1],
    ['=CENTILE(C1:C4;1.1)', E('#NOMBRE!')],
    ['=CENTILE(A5:A6;0.5)', E('#NOMBRE!')],
    ['=QUARTILE(C1:C4;1)', 1.75],
    ['=QUARTILE(C1:C4;2)', 2.5],
    ['=QUARTILE(C1:C4;4)', 4],
    ['=QUARTILE(C1:C4;5)', E('#NOMBRE!')],
    ['=QUARTILE(C1:C4;-1)', E('#NOMBRE!')],
  ]), []);
});

test('counting: numbers, non-empty and empty cells', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=NB(A1:A4)', 2],
    ['=NB(A4)', 1],
    ['=NB(A4:A4)', 0],
    ['=NB(1;"2";"x";VRAI)', 2],
    ['=NB(F1:F3)', 1],
    ['=NB(F1)', 0],
    ['=NB()', 0],
    ['=NBVAL(A1:A6)', 4],
    ['=NBVAL(F1:F3)', 3],
    ['=NBVAL(;)', 0],
    ['=NBVAL("")', 0],
    ['=NB.VIDE(A1:A6)', 2],
    ['=NB.VIDE(G1:G4)', 1],
  ]), []);
});

test('spread of a sample, also of large nearly equal numbers', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=VAR(K1:K4)', 30],
    ['=VAR(K5:K8)', 30],
    ['=ECARTYPE(K5:K8)', Math.sqrt(30)],
    ['=VAR(C1:C4)', environ(5 / 3)],
    ['=ECARTYPE(C1:C4)', environ(Math.sqrt(5 / 3))],
    ['=VAR(5;5;5)', 0],
    ['=VAR(1)', E('#DIV/0!')],
    ['=ECARTYPE(A5:A6)', E('#DIV/0!')],
    ['=VAR(F1:F2)', E('#DIV/0!')],
  ]), []);
});
