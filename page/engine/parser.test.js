import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { parse } from './parser.js';
import { scan, tokenize, unq } from './tokens.js';
import { A1, XErr } from './values.js';

// A tree written compactly: (op a b), (- a), (% a), NAME(args), @name, _ for a blank.
function ecrire(n) {
  switch (n.k) {
    case 'lit': return typeof n.v === 'string' ? JSON.stringify(n.v) : String(n.v).toUpperCase();
    case 'err': return n.code;
    case 'ref': return (n.sheet === null ? '' : `[${n.sheet}]`) + A1(n.r, n.c);
    case 'range': return (n.sheet === null ? '' : `[${n.sheet}]`) + A1(n.r1, n.c1) + ':' + A1(n.r2, n.c2);
    case 'un': return `(- ${ecrire(n.a)})`;
    case 'pct': return `(% ${ecrire(n.a)})`;
    case 'bin': return `(${n.op} ${ecrire(n.a)} ${ecrire(n.b)})`;
    case 'fn': return `${n.name}(${n.args.map(ecrire).join(' ; ')})`;
    case 'blank': return '_';
    case 'name': return '@' + n.name;
    default: throw new Error('unknown node ' + JSON.stringify(n));
  }
}

function erreurDe(action) {
  try {
    action();
  } catch (e) {
    return e instanceof XErr ? e.code : e;
  }
  return 'no error';
}

test('every kind of token', () => {
  const cas = [
    ['"a""b"', [{ t: 'str', v: 'a"b' }]],
    ['""', [{ t: 'str', v: '' }]],
    ['#REF!', [{ t: 'err', v: '#REF!' }]],
    ['12', [{ t: 'num', v: 12 }]],
    ['1.5', [{ t: 'num', v: 1.5 }]],
    ['.5', [{ t: 'num', v: 0.5 }]],
    ['5.', [{ t: 'num', v: 5 }]],
    ['1e3', [{ t: 'num', v: 1000 }]],
    ['2.5E-2', [{ t: 'num', v: 0.025 }]],
    ['A1', [{ t: 'ref', sheet: null, a: 'A1', b: null }]],
    ['$b$7:c9', [{ t: 'ref', sheet: null, a: '$b$7', b: 'c9' }]],
    ['Ventes!A1', [{ t: 'ref', sheet: 'Ventes', a: 'A1', b: null }]],
    ["'L''été'!A1:B2", [{ t: 'ref', sheet: "L'été", a: 'A1', b: 'B2' }]],
    ["'Écran 27\"'!A1", [{ t: 'ref', sheet: 'Écran 27"', a: 'A1', b: null }]],
    ['Feuil_1.a!ZZ10', [{ t: 'ref', sheet: 'Feuil_1.a', a: 'ZZ10', b: null }]],
    ['somme', [{ t: 'id', v: 'SOMME' }]],
    ['_x.y2', [{ t: 'id', v: '_X.Y2' }]],
    ['étape', [{ t: 'id', v: 'ÉTAPE' }]],
    ['straße', [{ t: 'id', v: 'STRASSE' }]],
    ['A1B', [{ t: 'id', v: 'A1B' }]],
    ['LOG10', [{ t: 'ref', sheet: null, a: 'LOG10', b: null }]],
    ['LOG10(', [{ t: 'id', v: 'LOG10' }, { t: '(' }]],
    ['A1.5', [{ t: 'id', v: 'A1.5' }]],
    ['<=>=<>', [{ t: 'op', v: '<=' }, { t: 'op', v: '>=' }, { t: 'op', v: '<>' }]],
    ['+ - * / ^ & = < > %', ['+', '-', '*', '/', '^', '&', '=', '<', '>', '%'].map((v) => ({ t: 'op', v }))],
    ['(),;', [{ t: '(' }, { t: ')' }, { t: ',' }, { t: ',' }]],
    [' \t\n\u00a0\u202f1', [{ t: 'num', v: 1 }]],
  ];
  // Only the members a case names are compared; positions have a table of their own.
  const membres = (toks, attendu) => toks.map((tk, i) => Object.fromEntries(Object.keys(attendu[i] || tk).map((k) => [k, tk[k]])));
  for (const [src, attendu] of cas) assert.deepStrictEqual(membres(tokenize(src), attendu), attendu, src);
});

test('every token knows its place in the text, also in text that does not read', () => {
  const cas = [
    ['=SOMME(A1;B2)', ['op 0-1', 'id 1-6', '( 6-7', 'ref 7-9', ', 9-10', 'ref 10-12', ') 12-13']],
    ['  "a""b" & x', ['str 2-8', 'op 9-10', 'id 11-12']],
    ["='L''été'!A1:$B$2", ['op 0-1', 'ref 1-17']],
    ['=Ventes!ZZZZ1', ['op 0-1', 'sheet 1-8', 'id 8-13']],
    ['="open', ['op 0-1', 'str 1-6']],
    ["='open", ['op 0-1', 'sheet 1-6']],
    ['=$$A1+2', ['op 0-1', 'bad 1-5', 'op 5-6', 'num 6-7']],
    ['=A1?😀', ['op 0-1', 'ref 1-3', 'bad 3-4', 'bad 4-6']],
    ['', []],
  ];
  for (const [src, attendu] of cas) assert.deepStrictEqual(scan(src).map((tk) => `${tk.t} ${tk.start}-${tk.end}`), attendu, src);
  const [, ref] = scan("='L''été'!A1:$B$2");
  assert.deepStrictEqual([ref.sheet, ref.sheetText, ref.a, ref.b, ref.aStart, ref.bStart], ["L'été", "'L''été'", 'A1', '$B$2', 10, 13]);
  assert.deepStrictEqual(scan('="open').map((tk) => tk.open), [undefined, true]);
  assert.deepStrictEqual(scan(',;').map((tk) => tk.v), [',', ';']);
});

// A double quote inside a quoted sheet name must not open a text: every piece
// of formula handling sees the boundaries the scanner gives.
test('quoted sheet names stay whole and texts keep their quotes', () => {
  const cas = [
    [`='Écran 27"'!A1&" po"`, ['=', `'Écran 27"'!A1`, '&', '" po"']],
    ['="a""b"&\'x\'\'y\'!A1', ['=', '"a""b"', '&', "'x''y'!A1"]],
    ['="it\'s"', ['=', '"it\'s"']],
  ];
  for (const [f, attendu] of cas) assert.deepStrictEqual(scan(f).map((tk) => f.slice(tk.start, tk.end)), attendu, f);
});

test('unreadable text raises #NOM?', () => {
  for (const src of ['"abc', '"a""', '#N/A', '#ref!', '#', '!', ':', '[1]', '{1}', "'", "'Ventes'", 'a€', '2024!A1', '😀', 'A1:', '$$A1']) {
    assert.strictEqual(erreurDe(() => parse(src)), '#NOM?', src);
  }
});

test('unq', () => {
  for (const [s, attendu] of [["'Ventes 2024'", 'Ventes 2024'], ["'L''été'", "L'été"], ['Ventes', 'Ventes'], ["''''", "'"]]) {
    assert.strictEqual(unq(s), attendu);
  }
});

test('precedence and associativity', () => {
  const cas = [
    ['-2^2', '(^ (- 2) 2)'],
    ['2^3^2', '(^ (^ 2 3) 2)'],
    ['-5%', '(- (% 5))'],
    ['50%%', '(% (% 50))'],
    ['2^50%', '(^ 2 (% 50))'],
    ['--1', '(- (- 1))'],
    ['+-+1', '(- 1)'],
    ['+A1', 'A1'],
    ['1-2-3', '(- (- 1 2) 3)'],
    ['8/4/2', '(/ (/ 8 4) 2)'],
    ['1+2*3', '(+ 1 (* 2 3))'],
    ['(1+2)*3', '(* (+ 1 2) 3)'],
    ['1+2&3', '(& (+ 1 2) 3)'],
    ['"a"&1=1', '(= (& "a" 1) 1)'],
    ['1<2<3', '(< (< 1 2) 3)'],
    ['1<=2', '(<= 1 2)'],
    ['1<>2>=3', '(>= (<> 1 2) 3)'],
    ['2*-3', '(* 2 (- 3))'],
    ['2^-1', '(^ 2 (- 1))'],
    ['1 + 2 * 3 ', '(+ 1 (* 2 3))'],
    ['-A1:B2%', '(- (% A1:B2))'],
  ];
  for (const [src, attendu] of cas) assert.strictEqual(ecrire(parse(src)), attendu, src);
});

test('primaries: literals, references, calls and names', () => {
  const cas = [
    ['"a""b"', '"a\\"b"'],
    ['vrai', 'TRUE'],
    ['True', 'TRUE'],
    ['FAUX', 'FALSE'],
    ['false', 'FALSE'],
    ['VRAI()', 'VRAI()'],
    ['#REF!+1', '(+ #REF! 1)'],
    ['SOMME(A1:B2)', 'SOMME(A1:B2)'],
    ['sum(a1:b2)', 'SUM(A1:B2)'],
    ['B5:A1', 'A1:B5'],
    ['$C$3', 'C3'],
    ["'Ventes 2024'!B2:A1", '[Ventes 2024]A1:B2'],
    ["'L''été'!A1", "[L'été]A1"],
    ['Ventes!A1:B2+Autre!C3', '(+ [Ventes]A1:B2 [Autre]C3)'],
    ['SOMME(Ventes!A1:A3;Autre!B1:B3)', 'SOMME([Ventes]A1:A3 ; [Autre]B1:B3)'],
    ['LOG10(100)', 'LOG10(100)'],
    ['A1(1)', 'A1(1)'],
    ['TAX1', 'TAX1'],
    ['TAUX2024', '@TAUX2024'],
    ['A1B', '@A1B'],
    ['TAUX_TVA*2', '(* @TAUX_TVA 2)'],
    ['F()', 'F()'],
    ['F(;)', 'F(_ ; _)'],
    ['F(1;)', 'F(1 ; _)'],
    ['F(1,2;3)', 'F(1 ; 2 ; 3)'],
    ['SOMME(1;;2)', 'SOMME(1 ; _ ; 2)'],
    ['ARRONDI(2,5;0)', 'ARRONDI(2 ; 5 ; 0)'],
    ['SI(A1>0 ; "oui" , "non")', 'SI((> A1 0) ; "oui" ; "non")'],
    ['SI.NON.DISP(F(G(1)))', 'SI.NON.DISP(F(G(1)))'],
    ['MÉDIANE(1)', 'MÉDIANE(1)'],
    ['((1))', '1'],
  ];
  for (const [src, attendu] of cas) assert.strictEqual(ecrire(parse(src)), attendu, src);
});

// The evaluator walks these exact shapes.
test('node fields', () => {
  const cas = [
    ['1', { k: 'lit', v: 1 }],
    ['#REF!', { k: 'err', code: '#REF!' }],
    ['Feuil2!$B$3', { k: 'ref', sheet: 'Feuil2', r: 2, c: 1 }],
    ['C4:A1', { k: 'range', sheet: null, r1: 0, c1: 0, r2: 3, c2: 2 }],
    ['-x', { k: 'un', a: { k: 'name', name: 'X' } }],
    ['1%', { k: 'pct', a: { k: 'lit', v: 1 } }],
    ['1&""', { k: 'bin', op: '&', a: { k: 'lit', v: 1 }, b: { k: 'lit', v: '' } }],
    ['f(;true)', { k: 'fn', name: 'F', args: [{ k: 'blank' }, { k: 'lit', v: true }] }],
  ];
  for (const [src, attendu] of cas) assert.deepStrictEqual(parse(src), attendu, src);
});

test('syntax errors raise #NOM?', () => {
  const cas = [
    '', ' ', '1 2', 'A1 B1', '1+', '*1', '(1', '1)', '()', 'F(1 2)', 'F(1', 'F(;', 'SOMME(', 'Somme( A1 : B2 )',
    '=1', '1=', '2,5*2', '#N/A', '"abc', 'A1:', 'Ventes!A1:Ventes!B2', 'Ventes!', '%1', '1(2)', '"a"(1)',
  ];
  for (const src of cas) assert.strictEqual(erreurDe(() => parse(src)), '#NOM?', JSON.stringify(src));
});

test('nesting far beyond any real formula is refused, not overflowed', () => {
  const n = 20000;
  const cas = [
    '('.repeat(n) + '1' + ')'.repeat(n),
    '-'.repeat(n) + '1',
    '+'.repeat(n) + '1',
    '1' + '%'.repeat(n),
    'F('.repeat(n) + ')'.repeat(n),
    'SI(1;'.repeat(n) + '0' + ')'.repeat(n),
    '('.repeat(n),
  ];
  for (const src of cas) assert.strictEqual(erreurDe(() => parse(src)), '#NOM?', src.slice(0, 12));
  // Real formulas nest a few dozen levels and read fine.
  assert.strictEqual(ecrire(parse('('.repeat(60) + '-1' + ')'.repeat(60))), '(- 1)');
  assert.strictEqual(parse('SI(1;'.repeat(60) + '0' + ')'.repeat(60)).k, 'fn');
  // Long chains of operators are loops, not nesting.
  assert.strictEqual(parse(Array(20000).fill('A1').join('+')).k, 'bin');
});
