import test from 'node:test';
import assert from 'node:assert';
import { E, classeurDeTest } from '../../test-support/formules.js';
import { ecarts } from './fixture.js';

// Money received is positive, money paid out negative; amounts to the cent.
const CAS = [
  ['=ARRONDI(VPM(0.05/12;360;200000);2)', -1073.64],
  ['=ARRONDI(VPM(0.05/12;360;200000;0;1);2)', -1069.19],
  ['=ARRONDI(VPM(0.05/12;60;0;-10000);2)', 147.05],
  ['=VPM(0;10;1000)', -100],
  ['=VPM(0;10;1000;-500)', -50],
  ['=VPM(0.05;0;100)', E('#NOMBRE!')],
  ['=VPM("x";10;100)', E('#VALEUR!')],
  ['=ARRONDI(VC(0.05;10;-100);2)', 1257.79],
  ['=ARRONDI(VC(0.05;10;-100;-1000);2)', 2886.68],
  ['=ARRONDI(VC(0.05;10;-100;0;1);2)', 1320.68],
  ['=VC(0;10;-100;-1000)', 2000],
  ['=ARRONDI(VA(0.05;10;-100);2)', 772.17],
  ['=ARRONDI(VA(0.05;10;-100;0;1);2)', 810.78],
  ['=ARRONDI(VA(0.05;10;0;1000);2)', -613.91],
  ['=VA(0;10;-100;1000)', 0],
  ['=VA(-1;10;-100)', E('#NOMBRE!')],
  ['=VC(-2;0.5;1)', E('#NOMBRE!')],
  ['=VC(0.05;100000;-1)', E('#NOMBRE!')],
];

test('finance functions', () => {
  const { valeur } = classeurDeTest({ Feuille1: {} });
  assert.deepStrictEqual(ecarts(valeur, CAS), []);
});
