import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { parseA1, parseRange } from './addresses.js';
import { cmpVals, rank, toBool, toNum, toStr, toStrSafe } from './coerce.js';
import { A1, K, XErr, boolAff, clamp, colIndex, colName, err, errAff, esc, isFormula, norm, rangeStr, uid } from './values.js';
import { inLanguage } from '../i18n/lang.js';

const codeLeve = (f) => {
  try { f(); } catch (e) { return e instanceof XErr ? e.code : e; }
  return 'nothing raised';
};

test('cell keys come from the shared table inside the grid and are built outside it', () => {
  assert.strictEqual(K(0, 0), '0,0');
  assert.strictEqual(K(0, 2), '0,2');
  assert.strictEqual(K(199, 29), '199,29');
  assert.strictEqual(K(200, 0), '200,0');
  assert.strictEqual(K(0, 30), '0,30');
  assert.strictEqual(K(-1, 3), '-1,3');
});

test('column letters and their inverse', () => {
  for (const [c, lettres] of [[0, 'A'], [25, 'Z'], [26, 'AA'], [29, 'AD'], [51, 'AZ'], [52, 'BA'], [701, 'ZZ'], [702, 'AAA'], [18277, 'ZZZ']]) {
    assert.strictEqual(colName(c), lettres, `colName(${c})`);
    assert.strictEqual(colIndex(lettres), c, `colIndex(${lettres})`);
    assert.strictEqual(colIndex(lettres.toLowerCase()), c, `colIndex(${lettres.toLowerCase()})`);
  }
  assert.strictEqual(A1(0, 0), 'A1');
  assert.strictEqual(A1(9, 27), 'AB10');
});

test('parseA1 accepts one to three letters, optional dollars and digits, without bounds', () => {
  for (const [texte, attendu] of [
    [' b7 ', { r: 6, c: 1 }],
    ['$C$3', { r: 2, c: 2 }],
    ['C$3', { r: 2, c: 2 }],
    ['$c3', { r: 2, c: 2 }],
    ['A0', { r: -1, c: 0 }],
    ['ZZZ999', { r: 998, c: 18277 }],
    ['ABCD1', null], ['A1B', null], ['A', null], ['1', null], ['', null], ['$$A1', null],
    ['A 1', null], ['A1:B2', null], ['Ventes!A1', null], ['É1', null],
  ]) {
    assert.deepStrictEqual(parseA1(texte), attendu, JSON.stringify(texte));
  }
});

test('parseRange normalises corners and refuses sheet prefixes', () => {
  for (const [texte, attendu] of [
    ['B5:A1', { r1: 0, c1: 0, r2: 4, c2: 1 }],
    ['A1:', { r1: 0, c1: 0, r2: 0, c2: 0 }],
    ['C3', { r1: 2, c1: 2, r2: 2, c2: 2 }],
    ['A5:C1', { r1: 0, c1: 0, r2: 4, c2: 2 }],
    ['A1:B2:Z9', { r1: 0, c1: 0, r2: 1, c2: 1 }],
    ['Ventes!A1', null], ['', null], [null, null], [undefined, null], ['A1:B', null], [':A1', null],
  ]) {
    assert.deepStrictEqual(parseRange(texte), attendu, JSON.stringify(texte));
  }
  assert.strictEqual(rangeStr({ r1: 2, c1: 2, r2: 2, c2: 2 }), 'C3');
  assert.strictEqual(rangeStr(parseRange('B5:A1')), 'A1:B5');
});

test('errors show in the language of the interface, French when a language has none', () => {
  const lignes = [
    ['#NOM?', ['#NOM?', '#NAME?', '#¿NOMBRE?', '#NAME?', '#NOME?']],
    ['#VALEUR!', ['#VALEUR!', '#VALUE!', '#¡VALOR!', '#WERT!', '#VALOR!']],
    ['#NOMBRE!', ['#NOMBRE!', '#NUM!', '#¡NUM!', '#ZAHL!', '#NÚM!']],
    ['#DIV/0!', ['#DIV/0!', '#DIV/0!', '#¡DIV/0!', '#DIV/0!', '#DIV/0!']],
    ['#REF!', ['#REF!', '#REF!', '#¡REF!', '#BEZUG!', '#REF!']],
    ['#N/A', ['#N/A', '#N/A', '#N/A', '#NV', '#N/D']],
    ['#CIRC!', ['#CIRC!', '#CIRC!', '#¡CIRC!', '#ZIRK!', '#CIRC!']],
  ];
  ['fr', 'en', 'es', 'de', 'pt'].forEach((langue, i) => {
    for (const [code, textes] of lignes) {
      assert.strictEqual(inLanguage(langue, () => errAff(code)), textes[i], `${code} in ${langue}`);
    }
    assert.strictEqual(inLanguage(langue, () => errAff('constructor')), 'constructor');
  });
  const e = err('#REF!');
  assert.ok(e instanceof XErr);
  assert.deepStrictEqual(Object.keys(e), ['code']);
});

test('boolean words follow the language', () => {
  for (const [langue, vrai, faux] of [['fr', 'VRAI', 'FAUX'], ['en', 'TRUE', 'FALSE'], ['es', 'VERDADERO', 'FALSO'], ['de', 'WAHR', 'FALSCH'], ['pt', 'VERDADEIRO', 'FALSO']]) {
    assert.deepStrictEqual(inLanguage(langue, () => [boolAff(true), boolAff(false), toStr(true)]), [vrai, faux, vrai]);
  }
});

test('toNum', () => {
  for (const [v, attendu] of [
    [null, 0], [undefined, 0], ['', 0], [3.5, 3.5], [true, 1], [false, 0],
    [' 12,5 ', 12.5], ['1 234,5', 1234.5], ['15/01/2024', 45306], ['2024-01-15', 45306], ['5%', 0.05],
  ]) {
    assert.strictEqual(toNum(v), attendu, JSON.stringify(v));
  }
  for (const [v, code] of [['10:30', '#VALEUR!'], ['abc', '#VALEUR!'], ['VRAI', '#VALEUR!'], [err('#N/A'), '#N/A'], [{ range: true, si: 0, r1: 0, c1: 0, r2: 1, c2: 1 }, '#VALEUR!']]) {
    assert.strictEqual(codeLeve(() => toNum(v)), code, JSON.stringify(v));
  }
});

test('toStr and toStrSafe', () => {
  for (const [v, fr, en] of [[null, '', ''], [undefined, '', ''], [1.5, '1,5', '1.5'], ['texte', 'texte', 'texte'], [false, 'FAUX', 'FALSE'], [-0, '0', '0']]) {
    assert.strictEqual(inLanguage('fr', () => toStr(v)), fr, JSON.stringify(v));
    assert.strictEqual(inLanguage('en', () => toStr(v)), en, JSON.stringify(v));
  }
  assert.strictEqual(codeLeve(() => toStr(err('#DIV/0!'))), '#DIV/0!');
  assert.strictEqual(inLanguage('de', () => toStrSafe(err('#DIV/0!'))), '#DIV/0!');
  assert.strictEqual(inLanguage('de', () => toStrSafe(err('#VALEUR!'))), '#VALEUR!');
  assert.strictEqual(toStrSafe(2), '2');
});

test('toBool reads the words of every language, whatever the interface', () => {
  for (const langue of ['fr', 'en', 'de']) {
    for (const [v, attendu] of [
      [null, false], [undefined, false], [true, true], [false, false], [0, false], [-2, true], [0.1, true],
      ['wahr', true], ['Vrai', true], ['TRUE', true], ['verdadero', true], ['verdadeiro', true],
      ['faux', false], ['False', false], ['falso', false], ['FALSCH', false],
    ]) {
      assert.strictEqual(inLanguage(langue, () => toBool(v)), attendu, `${JSON.stringify(v)} in ${langue}`);
    }
  }
  for (const [v, code] of [['1', '#VALEUR!'], ['', '#VALEUR!'], ['oui', '#VALEUR!'], [err('#REF!'), '#REF!']]) {
    assert.strictEqual(codeLeve(() => toBool(v)), code, JSON.stringify(v));
  }
});

test('cmpVals orders numbers before texts before booleans; empties take the other side’s kind', () => {
  const signe = (a, b) => Math.sign(cmpVals(a, b));
  for (const [a, b, attendu] of [
    [null, 0, 0], [null, '', 0], [null, false, 0], [null, null, 0], [undefined, 0, 0],
    [0, null, 0], ['', null, 0], [false, null, 0],
    [null, 1, -1], [null, 'a', -1], [null, true, -1], [1, null, 1],
    ['École', 'ecole', 0], ['a', 'B', -1], ['é', 'f', -1], ['z', 'a', 1],
    [2, '1', -1], ['z', false, -1], [false, true, -1], [true, false, 1], [1e9, 'a', -1],
    [1, 2, -1], [2, 1, 1], [-3, -3, 0],
    [err('#N/A'), 5, 0], [err('#N/A'), err('#REF!'), 0],
  ]) {
    assert.strictEqual(signe(a, b), attendu, `${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
  }
  assert.ok([-1, 0, 1].includes(cmpVals('pomme', 'poire')));
  for (const [v, r] of [[3, 0], ['x', 1], [true, 2], [err('#N/A'), 0], [undefined, 0]]) assert.strictEqual(rank(v), r);
});

test('small helpers', () => {
  assert.strictEqual(clamp(5, 0, 3), 3);
  assert.strictEqual(clamp(-5, 0, 3), 0);
  assert.strictEqual(clamp(2, 0, 3), 2);
  assert.strictEqual(esc('<a href="x">Tom & Jerry\'s</a>'), '&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry\'s&lt;/a&gt;');
  assert.strictEqual(norm('Élève ÇA Où'), 'eleve ca ou');
  for (let i = 0; i < 50; i++) assert.match(uid(), /^[0-9a-z]{1,7}$/);
});

test('a cell is a formula when its text starts with "=" and its format is not text', () => {
  const CAS = [
    [{ v: '=1+1' }, true],
    [{ v: '=1+1', s: { b: true, fmt: 'number' } }, true],
    [{ v: '=1+1', s: { fmt: 'text' } }, false],
    [{ v: '=' }, false],
    [{ v: ' =1' }, false],
    [{ v: "'=1" }, false],
    [{ v: '' }, false],
    [undefined, false],
  ];
  for (const [cell, attendu] of CAS) assert.strictEqual(isFormula(cell), attendu, JSON.stringify(cell));
});
