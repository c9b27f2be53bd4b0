import test from 'node:test';
import assert from 'node:assert';
import { E, classeurDeTest } from '../../test-support/formules.js';
import { ecarts } from './fixture.js';

const FIXTURE = {
  // Sorted keys and their labels, in a column and in a row.
  A1: '10', A2: '20', A3: '30', A4: '40',
  B1: 'a', B2: 'b', B3: 'c', B4: 'd',
  A6: '10', B6: '20', C6: '30', D6: '40',
  A7: 'w', B7: 'x', C7: 'y', D7: 'z',
  // Texts for exact and wildcard matching; E4 holds the text 10, not the number.
  E1: 'Pomme', E2: 'Banane', E3: 'bleuet', E4: "'10",
  F1: '1', F2: '2', F3: '3', F4: '4',
  G1: '=1/0',
  // Descending keys, and keys mixed with a text and an empty cell.
  H1: '40', H2: '30', H3: '20', H4: '10',
  I1: '1', I2: 'x', I4: '5', I5: '9',
  // A found cell holding an error, and one that is empty.
  J1: '1', K1: '=1/0', J2: '2',
};

const CAS = [
  // RECHERCHEV: approximate by default, exact with FAUX or 0.
  ['=RECHERCHEV(25;A1:B4;2)', 'b'],
  ['=RECHERCHEV(25;A1:B4;2;)', 'b'],
  ['=RECHERCHEV(1000;A1:B4;2)', 'd'],
  ['=RECHERCHEV(25;A1:B4;2;FAUX)', E('#N/A')],
  ['=RECHERCHEV(5;A1:B4;2)', E('#N/A')],
  ['=RECHERCHEV(10;A1:B4;3)', E('#REF!')],
  ['=RECHERCHEV(10;A1:B4;0.9)', E('#REF!')],
  // 10^400 raises at its operator, before the lookup reads it as an index.
  ['=RECHERCHEV(10;A1:B4;10^400-10^400)', E('#NOMBRE!')],
  ['=RECHERCHEH(10;A6:D7;10^400-10^400)', E('#NOMBRE!')],
  ['=INDEX(A1:B4;10^400-10^400;1)', E('#NOMBRE!')],
  ['=CHOISIR(10^400-10^400;1)', E('#NOMBRE!')],
  ['=RECHERCHEV(30;A1:B4;1.9;0)', 30],
  ['=RECHERCHEV("ban*";E1:F4;2;FAUX)', 2],
  ['=RECHERCHEV("B?NANE";E1:F4;2;FAUX)', 2],
  ['=RECHERCHEV("POMME";E1:F4;2;0)', 1],
  ['=RECHERCHEV(10;E1:F4;2;FAUX)', E('#N/A')],
  ['=RECHERCHEV("10";E1:F4;2;FAUX)', 4],
  ['=RECHERCHEV(G1;A1:B4;2)', E('#DIV/0!')],
  ['=RECHERCHEV(1;J1:K2;2;0)', E('#DIV/0!')],
  ['=SIERREUR(RECHERCHEV(1;J1:K2;2;0);"trouvé")', 'trouvé'],
  ['=RECHERCHEV(2;J1:K2;2;0)', 0],
  ['=ESTVIDE(RECHERCHEV(2;J1:K2;2;0))', true],
  // RECHERCHEH: the key row is the first row.
  ['=RECHERCHEH(25;A6:D7;2)', 'x'],
  ['=RECHERCHEH(30;A6:D7;2;FAUX)', 'y'],
  ['=RECHERCHEH(30;A6:D7;3)', E('#REF!')],
  ['=RECHERCHEH(5;A6:D7;1)', E('#N/A')],
  // RECHERCHEX: exact only, with an optional fallback.
  ['=RECHERCHEX(30;A1:A4;B1:B4)', 'c'],
  ['=RECHERCHEX(30;A6:D6;A7:D7)', 'y'],
  ['=RECHERCHEX(25;A1:A4;B1:B4)', E('#N/A')],
  ['=RECHERCHEX(25;A1:A4;B1:B4;"aucun")', 'aucun'],
  ['=RECHERCHEX(25;A1:A4;B1:B4;)', 0],
  ['=RECHERCHEX(40;A1:A4;B1:B2)', 0],
  ['=RECHERCHEX("ban*";E1:E4;A1:A4)', 20],
  // INDEX: one index counts along a single row or column.
  ['=INDEX(A6:D6;2)', 20],
  ['=INDEX(A1:A4;2)', 20],
  ['=INDEX(A1:B4;2)', E('#REF!')],
  ['=INDEX(A1:B4;2;2)', 'b'],
  ['=INDEX(A1:B4;2.9;1.2)', 20],
  ['=INDEX(A1:B4;5;1)', E('#REF!')],
  ['=INDEX(A1:B4;0;1)', E('#REF!')],
  ['=INDEX(A1:B4;1;3)', E('#REF!')],
  ['=INDEX(7;1)', 7],
  // EQUIV: 1 ascending (default), 0 exact, -1 descending.
  ['=EQUIV(30;A1:A4;0)', 3],
  ['=EQUIV(35;A1:A4)', 3],
  ['=EQUIV(5;A1:A4)', E('#N/A')],
  ['=EQUIV(25;H1:H4;-1)', 2],
  ['=EQUIV(50;H1:H4;-1)', E('#N/A')],
  ['=EQUIV("BLEU*";E1:E4;0)', 3],
  ['=EQUIV(30;A6:D6;0)', 3],
  ['=EQUIV(6;I1:I5)', 4],
  ['=EQUIV(31;A1:A4;0)', E('#N/A')],
  // CHOISIR: every argument is evaluated, a range passes through.
  ['=CHOISIR(2;10;20;30)', 20],
  ['=CHOISIR(2.7;10;20;30)', 20],
  ['=CHOISIR(4;10;20;30)', E('#VALEUR!')],
  ['=CHOISIR(0;10)', E('#VALEUR!')],
  ['=SOMME(CHOISIR(2;A1:A2;A3:A4))', 70],
  ['=CHOISIR(2;1/0;20)', E('#DIV/0!')],
  // LIGNES and COLONNES count the reference as written.
  ['=LIGNES(A1:C5)', 5],
  ['=COLONNES(A1:C5)', 3],
  ['=LIGNES(A1)', 1],
  ['=COLONNES("x")', 1],
  ['=LIGNES(A150:A300)', 151],
  ['=LIGNE(B5)', 5],
  ['=COLONNE(D2:F9)', 4],
];

test('lookup functions on a fixture sheet', () => {
  const { valeur } = classeurDeTest({ Feuille1: FIXTURE });
  assert.deepStrictEqual(ecarts(valeur, CAS), []);
});
