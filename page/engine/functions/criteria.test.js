// Criteria as people write them, in every interface language.
import test from 'node:test';
import assert from 'node:assert';
import { E, ecarts, feuilleDeTest } from './fixture.js';
import { classeurDeTest } from '../../test-support/formules.js';

const { valeur } = feuilleDeTest();
const LANGUES = ['fr', 'en', 'es', 'de', 'pt'];
const partout = (lignes) => lignes.flatMap(([f, v]) => LANGUES.map((l) => [f, v, l]));

test('numbers, operators and wildcards', () => {
  assert.deepStrictEqual(ecarts(valeur, partout([
    ['=NB.SI(A1:A4;10)', 3],
    ['=NB.SI(A1:A4;"10")', 2],
    ['=NB.SI(A1:A4;"<>10")', 2],
    ['=NB.SI(A1:A4;">=10")', 2],
    ['=NB.SI(A1:A4;"=10")', 2],
    ['=NB.SI(A1:A4;"a*")', 1],
    ['=NB.SI(A1:A4;"A?C")', 1],
    ['=NB.SI(E1:E4;"?b")', 1],
    ['=NB.SI(E1:E4;"?B*")', 1],
    ['=NB.SI(E1:E3;"?")', 3],
    ['=NB.SI(A1:A6;"")', 2],
    ['=NB.SI(A1:A6;"<>")', 4],
    ['=NB.SI(A1:A6;A5)', 2],
    ['=NB.SI(E1:E3;"<b")', 1],
    ['=NB.SI(E1:E3;">=b")', 2],
    ['=NB.SI(C1:C4;">"&2.5)', 2],
    ['=NB.SI(C1:C4;"1*")', 1],
    ['=NB.SI(J1:J6;"10%")', 0],
    ['=NB.SI(J1:J6;">1 00")', 2],
    ['=NB.SI(F1:F3;"#N/A")', 1],
    ['=NB.SI(F1:F3;"#DIV/0!")', 1],
    ['=NB.SI(F1:F3;">0")', 1],
    ['=NB.SI(A1:A4;A1:A2)', E('#VALEUR!')],
    ['=NB.SI(A1:A4;F1)', E('#DIV/0!')],
  ])), []);
});

test('boolean criteria match booleans whatever the interface language', () => {
  assert.deepStrictEqual(ecarts(valeur, partout([
    ['=NB.SI(M1:M3;VRAI)', 2],
    ['=NB.SI(M1:M3;"=vrai")', 2],
    ['=NB.SI(M1:M3;"TRUE")', 2],
    ['=NB.SI(M1:M3;"wahr")', 2],
    ['=NB.SI(M1:M3;"VERDADEIRO")', 2],
    ['=NB.SI(M1:M3;"FALSO")', 1],
    ['=NB.SI(M1:M3;"<>FALSE")', 2],
    ['=NB.SI(M1:M3;"V*")', 2],
    ['=NB.SI(M1:M3;"oui")', 0],
  ])), []);
});

test('dates written as text compare as dates', () => {
  assert.deepStrictEqual(ecarts(valeur, partout([
    ['=NB.SI(H1:H4;">=01/01/2024")', 2],
    ['=NB.SI(H1:H4;">=2024-01-01")', 2],
    ['=NB.SI(H1:H4;"15/01/2024")', 1],
    ['=NB.SI(H1:H4;"<2024-01-01")', 1],
    ['=NB.SI(H1:H4;"<>15/01/2024")', 3],
    ['=NB.SI(H1:H4;">="&DATE(2024;1;1))', 2],
    ['=SOMME.SI(H1:H4;">=01/01/2024";C1:C4)', 4],
  ])), []);
});

test('several criteria line up by position from the top-left corner', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=NB.SI.ENS(I1:I6;"Mobilier";J1:J6;">100")', 1],
    ['=NB.SI.ENS(I1:I6;"Mobilier")', 3],
    ['=NB.SI.ENS(C1:D4;">2";C1:C4;">0")', 2],
    ['=NB.SI.ENS(C1:D4;">2";C1:C4;"")', 4],
    ['=NB.SI.ENS(C1:C4;">1";D1:D4;"10")', 1],
    ['=NB.SI.ENS(A1:A6)', 6],
  ]), []);
});

test('English names and separators read the same criteria', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=SUMIF(I1:I6,"Mobilier",J1:J6)', 300, 'en'],
    ['=COUNTIFS(I1:I6,"Mob*",J1:J6,">=100")', 2, 'en'],
    ['=AVERAGEIF(J1:J6,">40")', 162.5, 'en'],
    ['=COUNTIF(M1:M3,"TRUE")', 2, 'en'],
    ['=COUNTIF(H1:H4,">=2024-01-01")', 2, 'en'],
  ]), []);
});

test('the escape "~": the operand is a text taken literally, wildcards only where left unescaped', () => {
  const { valeur: dans } = classeurDeTest({ Feuille1: { A1: 'a*', A2: 'ab', A3: '2', A4: "'2", A5: 'T~', A6: '<5', A7: '3' } });
  assert.deepStrictEqual(ecarts(dans, partout([
    ['=NB.SI(A1:A7;"=~a~*")', 1],
    ['=NB.SI(A1:A7;"=~a*")', 2],
    ['=NB.SI(A1:A7;"=~2")', 1],
    ['=NB.SI(A1:A7;"=2")', 1],
    ['=NB.SI(A1:A7;"=~T~~")', 1],
    ['=NB.SI(A1:A7;"=~<5")', 1],
    ['=NB.SI(A1:A7;"<5")', 2],
    ['=NB.SI(A1:A7;"<>~2")', 6],
    ['=NB.SI(A1:A7;"<~b")', 4],
    ['=NB.SI(A1:A7;"T~")', 1],
  ])), []);
});
