'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../test-support/load-page');

const p = loadPage();
const enLangue = p.enLangue;
// Objects made in the page's realm have their own prototypes.
const simple = (x) => JSON.parse(JSON.stringify(x));
const codeLeve = (f) => {
  try { f(); } catch (e) { return e instanceof p.XErr ? e.code : e; }
  return 'nothing raised';
};

test('cell keys come from the shared table inside the grid and are built outside it', () => {
  assert.strictEqual(p.K(0, 0), '0,0');
  assert.strictEqual(p.K(0, 2), '0,2');
  assert.strictEqual(p.K(199, 29), '199,29');
  assert.strictEqual(p.K(200, 0), '200,0');
  assert.strictEqual(p.K(0, 30), '0,30');
  assert.strictEqual(p.K(-1, 3), '-1,3');
});

test('column letters and their inverse', () => {
  for (const [c, lettres] of [[0, 'A'], [25, 'Z'], [26, 'AA'], [29, 'AD'], [51, 'AZ'], [52, 'BA'], [701, 'ZZ'], [702, 'AAA'], [18277, 'ZZZ']]) {
    assert.strictEqual(p.colName(c), lettres, `colName(${c})`);
    assert.strictEqual(p.colIndex(lettres), c, `colIndex(${lettres})`);
    assert.strictEqual(p.colIndex(lettres.toLowerCase()), c, `colIndex(${lettres.toLowerCase()})`);
  }
  assert.strictEqual(p.A1(0, 0), 'A1');
  assert.strictEqual(p.A1(9, 27), 'AB10');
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
    assert.deepStrictEqual(simple(p.parseA1(texte)), attendu, JSON.stringify(texte));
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
    assert.deepStrictEqual(simple(p.parseRange(texte)), attendu, JSON.stringify(texte));
  }
  assert.strictEqual(p.rangeStr({ r1: 2, c1: 2, r2: 2, c2: 2 }), 'C3');
  assert.strictEqual(p.rangeStr(p.parseRange('B5:A1')), 'A1:B5');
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
      assert.strictEqual(enLangue(langue, () => p.errAff(code)), textes[i], `${code} in ${langue}`);
    }
    assert.strictEqual(enLangue(langue, () => p.errAff('constructor')), 'constructor');
  });
  const e = p.err('#REF!');
  assert.ok(e instanceof p.XErr);
  assert.deepStrictEqual(Object.keys(e), ['code']);
});

test('boolean words follow the language', () => {
  for (const [langue, vrai, faux] of [['fr', 'VRAI', 'FAUX'], ['en', 'TRUE', 'FALSE'], ['es', 'VERDADERO', 'FALSO'], ['de', 'WAHR', 'FALSCH'], ['pt', 'VERDADEIRO', 'FALSO']]) {
    assert.deepStrictEqual(enLangue(langue, () => [p.boolAff(true), p.boolAff(false), p.toStr(true)]), [vrai, faux, vrai]);
  }
});

test('toNum', () => {
  for (const [v, attendu] of [
    [null, 0], [undefined, 0], ['', 0], [3.5, 3.5], [true, 1], [false, 0],
    [' 12,5 ', 12.5], ['1 234,5', 1234.5], ['15/01/2024', 45306], ['2024-01-15', 45306], ['5%', 0.05],
  ]) {
    assert.strictEqual(p.toNum(v), attendu, JSON.stringify(v));
  }
  for (const [v, code] of [['10:30', '#VALEUR!'], ['abc', '#VALEUR!'], ['VRAI', '#VALEUR!'], [p.err('#N/A'), '#N/A'], [{ range: true, si: 0, r1: 0, c1: 0, r2: 1, c2: 1 }, '#VALEUR!']]) {
    assert.strictEqual(codeLeve(() => p.toNum(v)), code, JSON.stringify(v));
  }
});

test('toStr and toStrSafe', () => {
  for (const [v, fr, en] of [[null, '', ''], [undefined, '', ''], [1.5, '1,5', '1.5'], ['texte', 'texte', 'texte'], [false, 'FAUX', 'FALSE'], [-0, '0', '0']]) {
    assert.strictEqual(enLangue('fr', () => p.toStr(v)), fr, JSON.stringify(v));
    assert.strictEqual(enLangue('en', () => p.toStr(v)), en, JSON.stringify(v));
  }
  assert.strictEqual(codeLeve(() => p.toStr(p.err('#DIV/0!'))), '#DIV/0!');
  assert.strictEqual(enLangue('de', () => p.toStrSafe(p.err('#DIV/0!'))), '#DIV/0!');
  assert.strictEqual(enLangue('de', () => p.toStrSafe(p.err('#VALEUR!'))), '#VALEUR!');
  assert.strictEqual(p.toStrSafe(2), '2');
});

test('toBool reads the words of every language, whatever the interface', () => {
  for (const langue of ['fr', 'en', 'de']) {
    for (const [v, attendu] of [
      [null, false], [undefined, false], [true, true], [false, false], [0, false], [-2, true], [0.1, true],
      ['wahr', true], ['Vrai', true], ['TRUE', true], ['verdadero', true], ['verdadeiro', true],
      ['faux', false], ['False', false], ['falso', false], ['FALSCH', false],
    ]) {
      assert.strictEqual(enLangue(langue, () => p.toBool(v)), attendu, `${JSON.stringify(v)} in ${langue}`);
    }
  }
  for (const [v, code] of [['1', '#VALEUR!'], ['', '#VALEUR!'], ['oui', '#VALEUR!'], [p.err('#REF!'), '#REF!']]) {
    assert.strictEqual(codeLeve(() => p.toBool(v)), code, JSON.stringify(v));
  }
});

test('cmpVals orders numbers before texts before booleans; empties take the other side’s kind', () => {
  const signe = (a, b) => Math.sign(p.cmpVals(a, b));
  for (const [a, b, attendu] of [
    [null, 0, 0], [null, '', 0], [null, false, 0], [null, null, 0], [undefined, 0, 0],
    [0, null, 0], ['', null, 0], [false, null, 0],
    [null, 1, -1], [null, 'a', -1], [null, true, -1], [1, null, 1],
    ['École', 'ecole', 0], ['a', 'B', -1], ['é', 'f', -1], ['z', 'a', 1],
    [2, '1', -1], ['z', false, -1], [false, true, -1], [true, false, 1], [1e9, 'a', -1],
    [1, 2, -1], [2, 1, 1], [-3, -3, 0],
    [p.err('#N/A'), 5, 0], [p.err('#N/A'), p.err('#REF!'), 0],
  ]) {
    assert.strictEqual(signe(a, b), attendu, `${JSON.stringify(a)} vs ${JSON.stringify(b)}`);
  }
  assert.ok([-1, 0, 1].includes(p.cmpVals('pomme', 'poire')));
  for (const [v, r] of [[3, 0], ['x', 1], [true, 2], [p.err('#N/A'), 0], [undefined, 0]]) assert.strictEqual(p.rank(v), r);
});

test('small helpers', () => {
  assert.strictEqual(p.clamp(5, 0, 3), 3);
  assert.strictEqual(p.clamp(-5, 0, 3), 0);
  assert.strictEqual(p.clamp(2, 0, 3), 2);
  assert.strictEqual(p.esc('<a href="x">Tom & Jerry\'s</a>'), '&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry\'s&lt;/a&gt;');
  assert.strictEqual(p.norm('Élève ÇA Où'), 'eleve ca ou');
  for (let i = 0; i < 50; i++) assert.match(p.uid(), /^[0-9a-z]{1,7}$/);
});
