import test from 'node:test';
import assert from 'node:assert';
import { E, classeurDeTest } from '../../test-support/formules.js';
import { ecarts } from './fixture.js';

// A1 stays empty; A2 holds only an apostrophe (the empty text).
const FIXTURE = { A2: "'", A3: '=""', A4: '=1/0', A5: '5', A6: 'x', A7: '=A1', A8: "'5" };

const CAS = [
  ['=ESTVIDE(A1)', true],
  ['=ESTVIDE(A1:A1)', true],
  ['=ESTVIDE(;)', true],
  ['=ESTVIDE()', false],
  ['=ESTVIDE(A2)', false],
  ['=ESTVIDE(A3)', false],
  ['=ESTVIDE(A4)', false],
  ['=ESTVIDE(A7)', false],
  ['=ESTVIDE(A1:A2)', E('#VALEUR!')],
  ['=ESTNUM(A5)', true],
  ['=ESTNUM(A8)', false],
  ['=ESTNUM(A4)', false],
  ['=ESTNUM(A4:A4)', false],
  ['=ESTNUM(1/0)', E('#DIV/0!')],
  ['=ESTNUM()', false],
  ['=ESTTEXTE(A2)', true],
  ['=ESTTEXTE(A3)', true],
  ['=ESTTEXTE(A6)', true],
  ['=ESTTEXTE(A1)', false],
  ['=ESTTEXTE(A5)', false],
  ['=ESTERREUR(A4)', true],
  ['=ESTNA(NA())', true],
  ['=NA()', E('#N/A')],
];

test('information functions on a fixture sheet', () => {
  const { valeur } = classeurDeTest({ Feuille1: FIXTURE });
  assert.deepStrictEqual(ecarts(valeur, CAS), []);
});
