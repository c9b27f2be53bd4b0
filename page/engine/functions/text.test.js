import test from 'node:test';
import assert from 'node:assert';
import { E, classeurDeTest } from '../../test-support/formules.js';
import { ecarts } from './fixture.js';

const FIXTURE = {
  A1: '1,5', A2: 'VRAI', A3: 'a', A5: 'c',
  B1: "jean-luc d'ARC 2e", B2: 'é', B3: "'1 234,5", B4: "'15/01/2024", B5: '=1/0',
};

// [formula, expected, interface language (French when absent)]
const CAS = [
  // Joining: CONCAT takes ranges cell by cell, CONCATENER one value per argument.
  ['=CONCAT(A1;A2)', '1,5VRAI'],
  ['=CONCAT(A1;A2)', '1.5TRUE', 'en'],
  ['=CONCAT(A3:A5;"-")', 'ac-'],
  ['=CONCAT(A3;B5)', E('#DIV/0!')],
  ['=CONCATENER("a";1;VRAI)', 'a1VRAI'],
  ['=CONCATENER(A3:A5)', E('#VALEUR!')],
  ['=CONCATENER(A3:A3;"b")', 'ab'],
  ['=JOINDRE.TEXTE(", ";VRAI;A3:A5)', 'a, c'],
  ['=JOINDRE.TEXTE(", ";FAUX;A3:A5)', 'a, , c'],
  ['=JOINDRE.TEXTE("-";VRAI;A3:A5;"x";A1)', 'a-c-x-1,5'],
  ['=JOINDRE.TEXTE("-";"oui";A3)', E('#VALEUR!')],
  ['=CONCAT(REPT(REPT("abcd";1000);1000);REPT(REPT("abcd";1000);1000);REPT(REPT("abcd";1000);1000);REPT(REPT("abcd";1000);1000);REPT(REPT("abcd";1000);1000))', E('#VALEUR!')],
  // Lengths count code points; positions count UTF-16 units.
  ['=NBCAR("abc")', 3],
  ['=NBCAR("😀é")', 2],
  ['=NBCAR("e\u0301")', 2],
  ['=NBCAR("👨‍👩‍👧")', 5],
  ['=NBCAR(12.5)', 4],
  ['=NBCAR(A4)', 0],
  ['=GAUCHE("abc")', 'a'],
  ['=GAUCHE("abc";5)', 'abc'],
  ['=GAUCHE("abc";-1)', ''],
  ['=GAUCHE("abc";)', ''],
  ['=GAUCHE("😀x";2)', '😀'],
  ['=DROITE("abc")', 'c'],
  ['=DROITE("abc";2)', 'bc'],
  ['=DROITE("abc";5)', 'abc'],
  ['=DROITE("abc";0.5)', ''],
  ['=STXT("abcdef";3;2)', 'cd'],
  ['=STXT("abcdef";2.9;10)', 'bcdef'],
  ['=STXT("abcdef";0;2)', E('#VALEUR!')],
  ['=STXT(B5;0;2)', E('#VALEUR!')],
  ['=STXT(B5;1;2)', E('#DIV/0!')],
  ['=STXT("abc";5;2)', ''],
  ['=STXT("abc";2;-1)', ''],
  // Case, by the French locale's full mapping.
  ['=MAJUSCULE("straße")', 'STRASSE'],
  ['=MAJUSCULE("élève")', 'ÉLÈVE'],
  ['=MINUSCULE("ÉCOLE")', 'école'],
  ["=NOMPROPRE(B1)", "Jean-Luc D'Arc 2E"],
  ['=NOMPROPRE("ÉLODIE")', 'Élodie'],
  ['=NOMPROPRE("e\u0301cole normale")', 'E\u0301cole Normale'],
  // Spaces: the ends lose every white space, inside only runs of ordinary spaces shrink.
  ['=SUPPRESPACE("  a   b  ")', 'a b'],
  ['=SUPPRESPACE("\u00a0a\tb\n")', 'a\tb'],
  ['=SUBSTITUE("aaa";"aa";"b")', 'ba'],
  ['=SUBSTITUE("aBa";"a";"x")', 'xBx'],
  ['=SUBSTITUE("abc";"B";"x")', 'abc'],
  ['=SUBSTITUE("abc";"";"x")', 'abc'],
  ['=REPT("ab";3)', 'ababab'],
  ['=REPT("a";2.9)', 'aa'],
  ['=REPT("a";-1)', ''],
  ['=NBCAR(REPT("a";2000))', 1000],
  ['=REPT(REPT(REPT("abcd";1000);1000);1000)', E('#VALEUR!')],
  // Searching: TROUVE with case, CHERCHE without, neither with wildcards.
  ['=TROUVE("B";"abc")', E('#VALEUR!')],
  ['=CHERCHE("B";"abc")', 2],
  ['=TROUVE("c";"abcabc";4)', 6],
  ['=TROUVE("a";"abc";0)', 1],
  ['=TROUVE("a";"abc";9)', E('#VALEUR!')],
  ['=TROUVE("";"abc";2)', 2],
  ['=TROUVE("";"abc";9)', 4],
  // 10^400 raises at its operator, before TROUVE reads it as a position.
  ['=TROUVE("";"abc";10^400-10^400)', E('#NOMBRE!')],
  ['=CHERCHE("*";"a*b")', 2],
  ['=CHERCHE("?";"abc")', E('#VALEUR!')],
  ['=CHERCHE("É";"une école")', 5],
  ['=CHERCHE("C";"abcabc";4)', 6],
  ['=CHERCHE("σ";"ΟΔΟΣ")', 4],
  ['=CHERCHE("x";"İx")', 2],
  // TEXTE through the display formats' own format language.
  ['=TEXTE(45306;"jj/mm/aaaa")', '15/01/2024'],
  ['=TEXTE("15/01/2024";"yyyy-mm-dd")', '2024-01-15'],
  ['=TEXTE(0.256;"0 %")', '26 %'],
  ['=TEXTE(0.256;"0 %")', '26%', 'en'],
  ['=TEXTE("abc";"0")', E('#VALEUR!')],
  // CNUM reads a text as a typed number or date.
  ['=CNUM(B3)', 1234.5],
  ['=CNUM(B4)', 45306],
  ['=CNUM("")', 0],
  ['=CNUM(12.5)', 12.5],
  ['=CNUM(1.5E+11)', 150000000000],
  ['=CNUM(VRAI)', E('#VALEUR!')],
  ['=CNUM("abc")', E('#VALEUR!')],
  ['=CNUM("10:30")', E('#VALEUR!')],
  // Code points both ways.
  ['=CODE(B2)', 233],
  ['=CODE("😀")', 128512],
  ['=CODE("")', E('#VALEUR!')],
  ['=CAR(65)', 'A'],
  ['=CAR(128512)', '😀'],
  ['=CAR(0)', '\u0001'],
  ['=CAR(2000000)', '\u{10FFFF}'],
  ['=CAR(10^400-10^400)', E('#NOMBRE!')],
  ['=EXACT("abc";"abc")', true],
  ['=EXACT("abc";"Abc")', false],
  ['=EXACT("é";"e")', false],
  ['=LIEN_HYPERTEXTE("https://exemple.ca";"site")', 'site'],
  ['=LIEN_HYPERTEXTE("https://exemple.ca")', 'https://exemple.ca'],
  ['=LIEN_HYPERTEXTE("https://exemple.ca";)', 'https://exemple.ca'],
  ['=LIEN_HYPERTEXTE("https://exemple.ca";"")', 'https://exemple.ca'],
];

test('text functions on a fixture sheet', () => {
  const { valeur } = classeurDeTest({ Feuille1: FIXTURE });
  assert.deepStrictEqual(ecarts(valeur, CAS), []);
});
