import test from 'node:test';
import assert from 'node:assert';
import { feuilleDeTest, ecarts, E } from './fixture.js';

const { valeur } = feuilleDeTest();

test('ET, OU and OUX skip texts and empty cells inside ranges only', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=ET(G1:G3)', true],
    ['=ET(G1:G4)', false],
    ['=ET(VRAI;"x")', E('#VALEUR!')],
    ['=ET(FAUX;"x")', false],
    ['=ET(VRAI;"wahr";1)', true],
    ['=ET(VRAI;)', false],
    ['=ET(A5:A6)', true],
    ['=ET()', true],
    ['=ET(F1:F2)', E('#DIV/0!')],
    ['=ET(FAUX;F1)', E('#DIV/0!')],
    ['=OU()', false],
    ['=OU(G2:G4)', false],
    ['=OU(VRAI;"x")', true],
    ['=OU(FAUX;"x")', E('#VALEUR!')],
    ['=OU(0;2)', true],
    ['=OUX(VRAI;VRAI;VRAI)', true],
    ['=OUX(VRAI;VRAI)', false],
    ['=OUX(M1:M3)', false],
    ['=OUX(FAUX;"x")', E('#VALEUR!')],
  ]), []);
});

test('NON, VRAI, FAUX and the evaluator’s conditional forms', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=NON(VRAI)', false],
    ['=NON(0)', true],
    ['=NON("faux")', true],
    ['=NON("x")', E('#VALEUR!')],
    ['=NON(C1:C2)', E('#VALEUR!')],
    ['=VRAI()', true],
    ['=FAUX()', false],
    ['=SI(VRAI;1;2)', 1],
    ['=IF(FALSE, 1, 2)', 2],
    ['=SI.CONDITIONS(FAUX;1;VRAI;2)', 2],
    ['=SIERREUR(F1;0)', 0],
    ['=SI.NON.DISP(F3;0)', 0],
    ['=SI.MULTIPLE("b";"A";1;"B";2;0)', 2],
  ]), []);
});
