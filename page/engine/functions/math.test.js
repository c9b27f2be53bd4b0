import test from 'node:test';
import assert from 'node:assert';
import { feuilleDeTest, ecarts, environ, E } from './fixture.js';

const { valeur } = feuilleDeTest();

test('sums and products read ranges and direct arguments differently', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=SOMME(B1:B3)', 1],
    ['=SOMME(B1;B2;B3)', 4],
    ['=SOMME("x")', E('#VALEUR!')],
    ['=SOMME(1;"2";VRAI)', 4],
    ['=SOMME()', 0],
    ['=SOMME(;5)', 5],
    ['=SOMME(A1:A200)', 20],
    ['=SOMME(F1:F2)', E('#DIV/0!')],
    ['=SOMME(F2;F3)', E('#N/A')],
    ['=SOMME(AC1:AF3)', 0],
    ['=SOMME(C3:C300)', 7],
    ['=SOMME(A300:A400)', 0],
    ['=PRODUIT(C1:C4)', 24],
    ['=PRODUIT()', 1],
    ['=PRODUIT(B1:B3;"3")', 3],
  ]), []);
});

test('sums of decimals come out as a person adds them', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=SOMME(L1:L10)', 1],
    ['=SOMME(L1:L10)=1', true],
    ['=SOMME(10^16;1;-1E+16)', 1],
    ['=SOMME(0.1;0.2)=0.1+0.2', true],
  ]), []);
});

test('conditional sums', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=SOMME.SI(I1:I6;"Mobilier";J1:J6)', 300],
    ['=SOMME.SI(J1:J6;">=100")', 600],
    ['=SOMME.SI(J1:J6;"<>50")', 640],
    ['=SOMME.SI(I1:I6;"Mob*";J1:J2)', 100],
    ['=SOMME.SI(I1:I6;"?apeterie";J1:J6)', 50],
    ['=SOMME.SI(I1:I6;"Mobilier";A5)', 0],
    ['=SOMME.SI(I1:I6;"rien";J1:J6)', 0],
    ['=SOMME.SI(I1:I6;F1;J1:J6)', E('#DIV/0!')],
    ['=SOMME.SI(I1:I6;I1:I2;J1:J6)', E('#VALEUR!')],
    ['=SOMME.SI(F1:F3;">0")', 5],
    ['=SOMME.SI.ENS(J1:J6;I1:I6;"Mobilier";J1:J6;">150")', 200],
    ['=SOMME.SI.ENS(J1:J6)', 690],
    ['=SOMME.SI.ENS(J1:J6;I1:I6;"<>Mobilier")', 390],
    ['=SOMME.SI.ENS(J1:J6;I1:I6;"Mobilier";J1:J6)', 300],
  ]), []);
});

test('SOMMEPROD multiplies ranges of one shape and refuses others', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=SOMMEPROD(N1:N3;O1:O3)', 32],
    ['=SOMMEPROD(N1:O3)', 21],
    ['=SOMMEPROD(N1:N3;O1:O2)', E('#VALEUR!')],
    ['=SOMMEPROD(N1:N3;N1:O3)', E('#VALEUR!')],
    ['=SOMMEPROD(N1:N3;2)', E('#VALEUR!')],
    ['=SOMMEPROD(A1:A4;C1:C4)', 40],
    ['=SOMMEPROD(F1:F2;C1:C2)', 10],
    ['=SOMMEPROD(3;4)', 12],
    ['=SOMMEPROD()', E('#VALEUR!')],
    ['=SOMMEPROD(F1;1)', E('#DIV/0!')],
  ]), []);
});

test('rounding halves away from zero, without binary noise', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=ARRONDI(2.675;2)', 2.68],
    ['=ARRONDI(1.005;2)', 1.01],
    ['=ARRONDI(-1.005;2)', -1.01],
    ['=ARRONDI(0.285;2)', 0.29],
    ['=ARRONDI(1.45;1)', 1.5],
    ['=ARRONDI(-2.5;0)', -3],
    ['=ARRONDI(2.5)', 3],
    ['=ARRONDI(1234;-2)', 1200],
    ['=ARRONDI(1250;-2)', 1300],
    ['=ARRONDI(2.675;2.9)', 2.68],
    ['=ARRONDI(123.456;400)', 123.456],
    ['=ARRONDI(5;-400)', 0],
    ['=ARRONDI(1E+20;2)', 1e20],
    ['=ARRONDI("x";2)', E('#VALEUR!')],
    ['=ARRONDI.SUP(2.1;0)', 3],
    ['=ARRONDI.SUP(-2.1;0)', -3],
    ['=ARRONDI.SUP(0.1+0.2;1)', 0.3],
    ['=ARRONDI.SUP(1234;-2)', 1300],
    ['=ARRONDI.INF(2.9;0)', 2],
    ['=ARRONDI.INF(-2.9;0)', -2],
    ['=ARRONDI.INF(0.7*3;1)', 2.1],
    ['=TRONQUE(-2.7)', -2],
    ['=TRONQUE(3.14159;2)', 3.14],
    ['=TRONQUE(4.35*100)', 435],
    ['=ENT(-2.7)', -3],
    ['=ENT(2.7)', 2],
  ]), []);
});

test('multiples of a step', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=PLAFOND(2.1;0.5)', 2.5],
    ['=PLAFOND(2.1)', 3],
    ['=PLAFOND(5;0)', 0],
    ['=PLAFOND(0.25;0.1)', 0.3],
    ['=PLAFOND(-2.1;1)', -2],
    ['=PLAFOND(3;0.1)', 3],
    ['=PLANCHER(5;0)', E('#DIV/0!')],
    ['=PLANCHER(2.9)', 2],
    ['=PLANCHER(-2.1;1)', -3],
    ['=PLANCHER(0.7*3;0.1)', 2.1],
    // a positive number with a negative step has no multiple on the asked side
    ['=PLANCHER(2;-400)', E('#NOMBRE!')],
    ['=PLAFOND(5;-2)', E('#NOMBRE!')],
    ['=PLANCHER(-5;-2)', -4],
    ['=PLAFOND(-5;-2)', -6],
    ['=PLANCHER(0;-2)', 0],
    ['=PLAFOND(-5;2)', -4],
    ['=ARRONDI.AU.MULTIPLE(7;2)', 8],
    ['=ARRONDI.AU.MULTIPLE(-7;2)', E('#NOMBRE!')],
    ['=ARRONDI.AU.MULTIPLE(-7;-2)', -8],
    ['=ARRONDI.AU.MULTIPLE(5;0)', 0],
    ['=ARRONDI.AU.MULTIPLE(0;-2)', 0],
    ['=ARRONDI.AU.MULTIPLE(1.3;0.2)', 1.4],
  ]), []);
});

test('integer arithmetic: remainders, quotients, divisors, factorials', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=MOD(-3;2)', 1],
    ['=MOD(3;-2)', -1],
    ['=MOD(7;3)', 1],
    ['=MOD(5;0)', E('#DIV/0!')],
    ['=QUOTIENT(-7;2)', -3],
    ['=QUOTIENT(7;2)', 3],
    ['=QUOTIENT(1;0)', E('#DIV/0!')],
    ['=QUOTIENT("x";0)', E('#DIV/0!')],
    ['=PGCD(12;18)', 6],
    ['=PGCD(-4)', -4],
    ['=PGCD(-4;6)', 2],
    ['=PGCD(12.7;18.2)', 6],
    ['=PGCD(0;0)', 0],
    ['=PGCD()', E('#VALEUR!')],
    ['=PGCD(A2:A2)', E('#VALEUR!')],
    ['=PGCD(C1:C4;"x")', E('#VALEUR!')],
    ['=PGCD(10^400;2)', E('#NOMBRE!')],
    ['=PPCM(4;6)', 12],
    ['=PPCM(C1:C4)', 12],
    ['=PPCM(0;5)', 0],
    ['=PPCM(-3)', -3],
    ['=PPCM()', E('#VALEUR!')],
    ['=FACT(0)', 1],
    ['=FACT(5)', 120],
    ['=FACT(3.9)', 6],
    ['=FACT(170)', (v) => typeof v === 'number' && v > 7.25e306 && Number.isFinite(v)],
    ['=FACT(171)', E('#NOMBRE!')],
    ['=FACT(-1)', E('#NOMBRE!')],
    ['=COMBIN(5;2)', 10],
    ['=COMBIN(5;0)', 1],
    ['=COMBIN(5;5)', 1],
    ['=COMBIN(49;6)', 13983816],
    ['=COMBIN(5;6)', E('#NOMBRE!')],
    ['=COMBIN(5;-1)', E('#NOMBRE!')],
    ['=COMBIN(2000;1000)', E('#NOMBRE!')],
    ['=COMBIN(1E+300;1E+300)', 1],
    ['=COMBIN(1E+15;1E+15-2)', environ(4.999999999999995e29)],
  ]), []);
});

test('powers, roots, logarithms, angles and constants', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=RACINE(16)', 4],
    ['=RACINE(-1)', E('#NOMBRE!')],
    ['=PUISSANCE(2;10)', 1024],
    ['=PUISSANCE(-8;1/3)', E('#NOMBRE!')],
    ['=PUISSANCE(0;0)', 1],
    ['=PUISSANCE(10;400)', E('#NOMBRE!')],
    ['=EXP(0)', 1],
    ['=EXP(1000)', E('#NOMBRE!')],
    ['=SIERREUR(EXP(1000);0)', 0],
    ['=LN(EXP(2))', environ(2)],
    ['=LN(0)', E('#NOMBRE!')],
    ['=LOG10(1000)', 3],
    ['=LOG10(-1)', E('#NOMBRE!')],
    ['=ABS(-3)', 3],
    ['=SIGNE(-5)', -1],
    ['=SIGNE(0)', 0],
    ['=SIGNE("x")', E('#VALEUR!')],
    ['=PI()', Math.PI],
    ['=SIN(0)', 0],
    ['=COS(0)', 1],
    ['=TAN(PI()/4)', environ(1)],
    ['=RADIANS(180)', environ(Math.PI)],
    ['=DEGRES(PI())', environ(180)],
  ]), []);
});

test('random numbers stay in their bounds', () => {
  assert.deepStrictEqual(ecarts(valeur, [
    ['=ALEA()', (v) => v >= 0 && v < 1],
    ['=ALEA.ENTRE.BORNES(1;6)', (v) => Number.isInteger(v) && v >= 1 && v <= 6],
    ['=ALEA.ENTRE.BORNES(1.2;2.8)', 2],
    ['=ALEA.ENTRE.BORNES(1.2;1.8)', E('#NOMBRE!')],
    ['=ALEA.ENTRE.BORNES(-3;-3)', -3],
  ]), []);
});

// A sum filled down from a fixed top carries on from the one above it: the
// values must be those of each sum computed alone, in any order of reading.
test('sums growing down a column equal each sum read alone', async () => {
  const { cellValue, clearCaches } = await import('../evaluator.js');
  const { parseA1 } = await import('../addresses.js');
  const { classeurDeTest } = await import('../../test-support/formules.js');
  const contenu = { A1: '0,1', A2: '1e16', A3: "'x", A5: '-1e16', A6: 'VRAI', A7: '0,2', A9: '=1/0', A10: '3', B1: '1', B2: '2' };
  for (let n = 1; n <= 12; n++) {
    contenu['C' + n] = `=SOMME($A$1:A${n})`;
    contenu['D' + n] = `=MOYENNE($A$1:B${n};1)`;
    contenu['E' + n] = `=SOMME(A$1:A${n};E${n + 1})`;
  }
  Object.assign(contenu, { F5: '=G5', G5: '=SOMME($A$1:A6)+F5' });
  const { valeur } = classeurDeTest({ F: contenu });
  valeur('=0');
  const lire = (a) => {
    const { r, c } = parseA1(a);
    const v = cellValue(0, r, c);
    return v && typeof v === 'object' ? v.code : v;
  };
  const seules = Object.keys(contenu).filter((a) => contenu[a].startsWith('=')).map((a) => (clearCaches(), [a, lire(a)]));
  for (const ordre of [seules, [...seules].reverse()]) {
    clearCaches();
    for (const [a, attendu] of ordre) assert.deepStrictEqual([a, lire(a)], [a, attendu]);
  }
  const attendus = Object.fromEntries(seules);
  assert.deepStrictEqual([attendus.C5, attendus.C8, attendus.C9, attendus.D1, attendus.E1, attendus.F5],
    [0.1, 0.30000000000000004, '#DIV/0!', 0.7000000000000001, '#DIV/0!', '#CIRC!']);
});
