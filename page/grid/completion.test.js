// Function completion and the argument hint: which fragment is completed,
// which functions are offered in which order, and which argument is marked.
import '../test-support/globals.js';
import '../engine/functions/index.js';
import test from 'node:test';
import assert from 'node:assert';
import { FBYNAME } from '../engine/functions/catalogue.js';
import { acMatches, enclosingFn, fragmentAt, hintParts } from './completion.js';
import { inLanguage } from '../i18n/lang.js';

test('the fragment before the caret qualifies only as the start of a name', () => {
  const CAS = [
    ['=so', 3, 'so'],
    ['=SOMME(A1;moy', 13, 'moy'],
    ['=1+nb.s', 7, 'nb.s'],
    ['=_x', 3, '_x'],
    ['=année', 6, 'année'],
    ['=somme', 3, 'so'],
    ['=Ventes!so', 10, null],
    ["='Ventes'!so", 12, null],
    ['=$so', 4, null],
    ['=12so', 5, null],
    ['=A12', 4, null],
    ['=ab1', 4, null],
    ['=abcd1', 6, 'abcd1'],
    ['="so', 4, null],
    ['="a b so', 8, null],
    ['="a"&so', 7, 'so'],
    ['=so(', 4, null],
    ['=', 1, null],
  ];
  assert.deepStrictEqual(CAS.map(([text, caret]) => fragmentAt(text, caret)), CAS.map(([, , f]) => f));
});

test('offers: French or English names, accents ignored, shortest first, at most nine', () => {
  const noms = (frag) => acMatches(frag).map((f) => f.fr);
  assert.deepStrictEqual(noms('moy'), ['MOYENNE', 'MOYENNE.SI', 'MOYENNE.SI.ENS']);
  assert.deepStrictEqual(noms('année'), ['ANNEE']);
  assert.deepStrictEqual(noms('ÉQUIV'), ['EQUIV']);
  assert.deepStrictEqual(noms('aver'), ['MOYENNE', 'MOYENNE.SI', 'MOYENNE.SI.ENS']);
  assert.deepStrictEqual(noms('zzz'), []);
  const s = noms('s');
  assert.strictEqual(s.length, 9);
  const longueurs = s.map((n) => n.length);
  assert.deepStrictEqual(longueurs, [...longueurs].sort((a, b) => a - b));
  // Library order among equal lengths: SOMME comes before SOMME.SI.
  assert.deepStrictEqual(noms('somme'), ['SOMME', 'SOMME.SI', 'SOMMEPROD', 'SOMME.SI.ENS']);
});

test('offers are ordered by the name shown in the interface language', () => {
  // NBCAR is LEN in English: the shortest English name comes first there.
  assert.deepStrictEqual(inLanguage('en', () => acMatches('nb').map((f) => f.en)).slice(0, 3), ['LEN', 'COUNT', 'COUNTA']);
  assert.deepStrictEqual(acMatches('count').map((f) => f.fr), ['NB', 'NBVAL', 'NB.SI', 'NB.VIDE', 'NB.SI.ENS']);
});

test('the function around the caret and the arguments before it', () => {
  const CAS = [
    ['=SOMME(', 7, { name: 'SOMME', args: 0 }],
    ['=somme(A1;B2', 12, { name: 'SOMME', args: 1 }],
    ['=SUM(A1,B2,', 11, { name: 'SUM', args: 2 }],
    ['=SI(A1>0;MOYENNE(B1:B3);', 24, { name: 'SI', args: 2 }],
    ['=SI(A1>0;MOYENNE(B1:B3', 22, { name: 'MOYENNE', args: 0 }],
    ['=SI(A1="a;b";', 13, { name: 'SI', args: 1 }],
    ['=SI(A1="(";', 11, { name: 'SI', args: 1 }],
    ['=SOMME (A1;', 11, { name: 'SOMME', args: 1 }],
    ['=NB.SI(A1:A3;', 13, { name: 'NB.SI', args: 1 }],
    ['=(1+2', 5, { name: '', args: 0 }],
    ['=SOMME(A1)', 10, null],
    ['=A1+2', 5, null],
  ];
  for (const [text, pos, attendu] of CAS) {
    assert.deepStrictEqual(enclosingFn(text, pos), attendu, text);
  }
});

test('the hint marks the current argument, the last one past the end', () => {
  const f = (n) => FBYNAME[n];
  const CAS = [
    ['fr', 'SI', 0, ['SI(', 'test', '; valeur_si_vrai; [valeur_si_faux])']],
    ['fr', 'SI', 1, ['SI(test; ', 'valeur_si_vrai', '; [valeur_si_faux])']],
    ['fr', 'SI', 7, ['SI(test; valeur_si_vrai; ', '[valeur_si_faux]', ')']],
    ['fr', 'AUJOURDHUI', 0, ['AUJOURDHUI()', '', '']],
  ];
  for (const [langue, nom, args, attendu] of CAS) {
    assert.deepStrictEqual(inLanguage(langue, () => hintParts(f(nom), args)), attendu, nom + args);
  }
  const en = inLanguage('en', () => hintParts(f('SI'), 1));
  assert.strictEqual(en[0].startsWith('IF('), true);
  assert.ok(en[0].endsWith(', '), en[0]);
});
