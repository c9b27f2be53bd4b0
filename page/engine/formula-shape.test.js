// Formulas of one shape share one parse: the tree a formula gets through its
// shape must be the tree the parser gives its own text, whatever the text.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { astCache, getAst } from './evaluator.js';
import { formulaShape } from './formula-shape.js';
import { parse } from './parser.js';
import { XErr, colName } from './values.js';
import { alea } from '../test-support/seeded-random.js';

function arbreAttendu(src) {
  try {
    return parse(src);
  } catch (e) {
    return { k: 'err', code: e instanceof XErr ? e.code : '#NOM?' };
  }
}

test('the shape of a formula: its addresses stand out, the rest is kept as written', () => {
  const cas = [
    ['A2*2', '\u0001*2', [1, 0]],
    ['SOMME($A$1:b7)-3', 'SOMME(\u0001:\u0001)-3', [0, 0, 6, 1]],
    ['"A1"&A1', '"A1"&\u0001', [0, 0]],
    ['ABC10+A1B+LOG10(2)+A1.5', '\u0001+A1B+LOG10(2)+A1.5', [9, 730]],
    ['1E5+2EA3', '1E5+2\u0001', [2, 130]],
  ];
  for (const [src, key, corners] of cas) assert.deepStrictEqual(formulaShape(src), { key, corners }, src);
  const sansForme = ['1+2', 'Feuil2!A1', "'Ventes'!A1", 'A1+#REF!', '$$A1', 'A$1$', '"A1', 'A1&"\u0001"&\u0001'];
  for (const src of sansForme) assert.strictEqual(formulaShape(src), null, src);
});

test('formulas filled down share one parse and keep their own references', () => {
  astCache.clear();
  const premier = getAst('=SOMME($A$1:A3)*B3');
  const second = getAst('=SOMME($A$1:A4)*B4');
  assert.deepStrictEqual(second, parse('SOMME($A$1:A4)*B4'));
  assert.notStrictEqual(premier, second);
  assert.deepStrictEqual(getAst('=SOMME($A$1:A3)*B3'), parse('SOMME($A$1:A3)*B3'));
  assert.deepStrictEqual(getAst('=B9:A2'), parse('B9:A2'));
  assert.deepStrictEqual(getAst('=B1:C2'), parse('B1:C2'));
});

// Random texts, then siblings with every address-like word replaced by
// another address, inside texts and sheet names too: the first seeds the
// shape, the sibling must still get its own text's tree.
test('a formula reached through its shape gets the tree of its own text', () => {
  const hasard = alea(14);
  const choix = (liste) => liste[Math.floor(hasard() * liste.length)];
  const adresse = () => (hasard() < 0.3 ? '$' : '') + colName(Math.floor(hasard() * 800)) + (hasard() < 0.3 ? '$' : '') + (1 + Math.floor(hasard() * 300));
  const MORCEAUX = ['A1', 'B$2', '$C3', 'ZZ9', 'a7', 'A1:B2', ':', '+', '-', '*', '&', '%', '^', '=', '<', ' ', '(', ')', ';', ',',
    'SOMME(', 'SI(', 'LOG10(', 'A1(', '"', '"A1"', "'", '!', 'F2!', '#REF!', '$', '1', '2.5', '1E3', 'E', '.', 'é', '_', 'x', '\u00a0', 'VRAI'];
  astCache.clear();
  for (let n = 0; n < 4000; n++) {
    const texte = Array.from({ length: 1 + Math.floor(hasard() * 12) }, () => choix(MORCEAUX)).join('');
    const frere = texte.replace(/\$?[A-Za-z]{1,3}\$?[0-9]+/g, adresse);
    getAst('=' + texte);
    assert.deepStrictEqual(getAst('=' + frere), arbreAttendu(frere), `${texte} → ${frere}`);
  }
});
