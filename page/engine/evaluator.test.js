// The evaluator on small workbooks built for each case: references, ranges,
// sheets, names, operators, coercions, errors, special forms, cycles, chains
// far deeper than the stack, and the caches that make a render cheap.
import '../test-support/globals.js';
import './functions/index.js';
import test from 'node:test';
import assert from 'node:assert';
import { parseA1 } from './addresses.js';
import { IN_PROGRESS, astCache, caches, cellValue, clearCaches, ctxCell, evalNode, getAst, precedentAttendu, profondeur, rangeCache, rangeVals } from './evaluator.js';
import { FN } from './functions/catalogue.js';
import { setWorkbook, wb } from './open-workbook.js';
import { A1, XErr } from './values.js';

// sheets: { name: { A1: raw, … } } in tab order.
function ouvrir(sheets, names = {}) {
  const liste = Object.entries(sheets).map(([name, cellules]) => {
    const cells = {};
    for (const [a1, v] of Object.entries(cellules)) {
      const { r, c } = parseA1(a1);
      cells[r + ',' + c] = typeof v === 'string' ? { v } : v;
    }
    return { name, cells };
  });
  setWorkbook({ title: 't', sheets: liste, active: 0, names });
  clearCaches();
}

// Errors come back as their code.
function valeur(a1, si = 0) {
  const { r, c } = parseA1(a1);
  const v = cellValue(si, r, c);
  return v instanceof XErr ? v.code : v;
}

const FEUIL1 = {
  A1: '1', A2: '2', A3: '3', A4: '4',
  B1: "'3", B2: 'a', B3: 'VRAI',
  C1: '=1/0', C2: '=NA()', C3: '1,5',
  D1: '=ALEA()', D2: '=ALEA()',
};
const NOMS = {
  DEUX: 'Feuil1!$A$2',
  PLAGE: 'Feuil1!$A$1:$A$3',
  CASSE: '#REF!',
  ICI: '$A$1',
  CONSTANTE: '7',
  FORMULE: 'SOMME(1;2)',
};

const CAS = [
  // references and ranges
  ['=E1', 0],
  ['=A1', 1],
  ['=A1:A3', '#VALEUR!'],
  ['=A1:A1', 1],
  ['=Autre!A1', 10],
  ['=autre!A1+A1', 11],
  ["='Ventes 2024'!A1", 20],
  ['=Disparue!A1', '#REF!'],
  ['=SOMME(Autre!A1:A3)', 60],
  ['=ZZZ999', 0],
  // operators and coercions
  ['=1/0', '#DIV/0!'],
  ['=(-8)^(1/3)', '#NOMBRE!'],
  ['=10^400', '#NOMBRE!'],
  // a result that is not finite raises at the operator, where the error tests see it
  ['=1/10^400', '#NOMBRE!'],
  ['=1E+300*1E+300', '#NOMBRE!'],
  ['=-1E+308-1E+308', '#NOMBRE!'],
  ['=1E+308/1E-10', '#NOMBRE!'],
  ['=0^-1', '#NOMBRE!'],
  ['=SIERREUR(0^-1;"x")', 'x'],
  ['=ESTERREUR(0^-1)', true],
  ['=SIERREUR(10^400;1)', 1],
  ['=ESTERREUR(1E+300*1E+300)', true],
  ['=0^0', 1],
  ['=VRAI+1', 2],
  ['=B1+1', 4],
  ['=B2+1', '#VALEUR!'],
  ['=B3*2', 2],
  ['=B2*2', '#VALEUR!'],
  ['=-2^2', 4],
  ['=2^3^2', 64],
  ['=50%%', 0.005],
  ['=-E1', 0],
  ['="x"&C3', 'x1,5'],
  ['="x"&VRAI', 'xVRAI'],
  ['="École"="ecole"', true],
  ['=2<"1"', true],
  ['="z"<FAUX', true],
  ['=E1=0', true],
  ['=E1=""', true],
  ['=1<2<3', false],
  ['=A1<>A2', true],
  ['=A3>=3', true],
  // errors travel
  ['=C1', '#DIV/0!'],
  ['=C1+1', '#DIV/0!'],
  ['=C1+B2', '#DIV/0!'],
  ['=B2+C1', '#DIV/0!'],
  ['=B2&C1', '#DIV/0!'],
  ['=C2&"x"', '#N/A'],
  ['=#REF!+1', '#REF!'],
  ['=SOMME(', '#NOM?'],
  ['=1 2', '#NOM?'],
  ['=INCONNUE(1)', '#NOM?'],
  ['=SOMME(A1:C1)', '#DIV/0!'],
  // defined names
  ['=DEUX*2', 4],
  ['=deux*2', 4],
  ['=SOMME(PLAGE)', 6],
  ['=CASSE', '#REF!'],
  ['=FORMULE', '#REF!'],
  ['=CONSTANTE+1', 8],
  ['=ICI', 1],
  ['=NOMINCONNU', '#NOM?'],
  ['=PLAGE', '#VALEUR!'],
  // special forms
  ['=LIGNE()', 7],
  ['=COLONNE()', 8],
  ['=ROW(B5)', 5],
  ['=COLONNE(D2:F9)', 4],
  ['=LIGNE(INDIRECT("B5"))', '#VALEUR!'],
  ['=LIGNE(INDIRECT("B5:B5"))', 5],
  ['=LIGNE(PLAGE)', 1],
  ['=LIGNE(DEUX)', '#VALEUR!'],
  ['=LIGNE(1)', '#VALEUR!'],
  ['=SOMME(DECALER(A1;1;0;2;1))', 5],
  ['=SOMME(DECALER(A1;0;0;4))', 10],
  ['=SOMME(OFFSET(A1:A2;1;0))', 5],
  ['=DECALER(A1;-1;0)', '#REF!'],
  ['=DECALER(A1;0;0;0;1)', '#REF!'],
  ['=DECALER(A1;2;0)', 3],
  ['=COLONNE(DECALER(A1;0;2))', 3],
  ['=SOMME(DECALER(A1;199;0;5;1))', 0],
  ['=INDIRECT("A"&3)', 3],
  ['=INDIRECT("Autre!A2")', 20],
  ['=SOMME(INDIRECT("PLAGE"))', 6],
  ['=INDIRECT("")', '#REF!'],
  ['=INDIRECT("1+1")', '#REF!'],
  ['=INDIRECT("A1:")', '#REF!'],
  ['=SI.MULTIPLE("b";"A";1;"B";2;0)', 2],
  ['=SI.MULTIPLE(3;1;10;2;20)', '#N/A'],
  ['=SI.MULTIPLE(3;1;10;99)', 99],
  ['=SI.MULTIPLE(1;"1";10;1;20)', 20],
  ['=SI.MULTIPLE(1;1;"ok";C1)', 'ok'],
  ['=SI.MULTIPLE(C1;1;2)', '#DIV/0!'],
  ['=SI("oui";1;2)', '#VALEUR!'],
  ['=SI(FAUX;1)', false],
  ['=SI(VRAI)', true],
  ['=SI(VRAI;;2)', 0],
  ['=SI(A1>0;"o";C1)', 'o'],
  ['=SI()', '#VALEUR!'],
  ['=SOMME(SI(A1>0;A1:A3;A2:A4))', 6],
  ['=SOMME(SI(A1>5;A1:A3;A2:A4))', 9],
  ['=SI.CONDITIONS(A1>5;"a";A1>0;"b";C1;"c")', 'b'],
  ['=SI.CONDITIONS(FAUX;1)', '#N/A'],
  ['=SI.CONDITIONS(FAUX;1;VRAI)', '#N/A'],
  ['=SIERREUR(C1;0)', 0],
  ['=SIERREUR(A1;0)', 1],
  ['=SIERREUR(E1;0)', 0],
  ['=SIERREUR(1/0)', 0],
  ['=SIERREUR(A1:A3;"plage")', 'plage'],
  ['=ESTERREUR(A1:A3)', true],
  ['=ESTNA(C2)', true],
  ['=ESTNA(C1)', false],
  ['=ESTERREUR(C1)', true],
  ['=ESTERREUR(A1)', false],
  ['=SI.NON.DISP(1/0;0)', '#DIV/0!'],
  ['=SI.NON.DISP(C2;"rien")', 'rien'],
  ['=IFERROR(INCONNUE();5)', 5],
  ['=SOMME(SIERREUR(C1;A1:A3))', 6],
  ['=D1=D1', true],
  ['=D1=D2', false],
];

test('formulas give their values, errors travel and special forms read positions', () => {
  const fautes = [];
  for (const [formule, attendu] of CAS) {
    ouvrir({
      Feuil1: { ...FEUIL1, H7: formule },
      Autre: { A1: '10', A2: '20', A3: '30' },
      'Ventes 2024': { A1: '20' },
    }, NOMS);
    const v = valeur('H7');
    if (!Object.is(v, attendu) && v !== attendu) fautes.push(`${formule}: ${JSON.stringify(v)} instead of ${JSON.stringify(attendu)}`);
  }
  assert.deepStrictEqual(fautes, []);
});

test('raw contents that are no formula', () => {
  ouvrir({ Feuil1: { A1: '=', A2: { v: '=1+1', s: { fmt: 'text' } }, A3: '', A4: "'=1+1", A5: { v: '', s: { b: true } } } });
  assert.strictEqual(valeur('A1'), '=');
  assert.strictEqual(valeur('A2'), '=1+1');
  assert.strictEqual(valeur('A3'), null);
  assert.strictEqual(valeur('A4'), '=1+1');
  assert.strictEqual(valeur('A5'), null);
  assert.strictEqual(cellValue(5, 0, 0).code, '#REF!');
});

test('a name without sheet refers to the sheet of the formula that uses it', () => {
  ouvrir({ Feuil1: { A1: '1', B1: '=ICI' }, Autre: { A1: '5', B1: '=ICI*2' } }, { ICI: '$A$1' });
  assert.strictEqual(valeur('B1', 0), 1);
  assert.strictEqual(valeur('B1', 1), 10);
});

test('ctxCell is the cell being computed and is restored afterwards', () => {
  ouvrir({ Feuil1: { A1: '=LIGNE()+B9', B9: '=COLONNE()*100' } });
  assert.strictEqual(valeur('A1'), 201);
  assert.strictEqual(ctxCell, null);
  assert.strictEqual(evalNode(getAst('=1+1'), 0), 2);
  assert.throws(() => evalNode(getAst('=LIGNE()'), 0), (e) => e.code === '#VALEUR!');
});

test('cycles give "#CIRC!" only to the cells that cannot be computed', async (t) => {
  const cas = [
    ['itself', { A1: '=A1+1' }, ['A1'], { A1: '#CIRC!' }],
    ['two cells', { A1: '=B1+1', B1: '=A1+1' }, ['A1', 'B1'], { A1: '#CIRC!', B1: '#CIRC!' }],
    ['three cells', { A1: '=B1', B1: '=C1', C1: '=A1', D1: '=C1+1' }, ['A1', 'D1'], { A1: '#CIRC!', B1: '#CIRC!', C1: '#CIRC!', D1: '#CIRC!' }],
    ['through a range', { A1: '=SOMME(A2:A20)', A2: '5', A20: '=A1' }, ['A1'], { A1: '#CIRC!', A20: '#CIRC!' }],
    ['a count that skips the error', { A1: '1', A2: '2', A3: '3', A4: 'x', A5: '=NB(A1:A5)' }, ['A5'], { A5: 3 }],
    ['a sum that raises it', { A1: '1', A2: '2', A3: '3', A4: '4', A5: '=SOMME(A1:A5)' }, ['A5'], { A5: '#CIRC!' }],
    ['a tolerant function', { A1: '=SIERREUR(B1;0)', B1: '=A1+1' }, ['A1', 'B1'], { A1: 0, B1: '#CIRC!' }],
    ['a branch not taken is no cycle', { A1: '=SI(VRAI;1;B1)', B1: '=A1+1' }, ['A1', 'B1'], { A1: 1, B1: 2 }],
    ['across sheets', { A1: '=Autre!A1' }, ['A1'], { A1: '#CIRC!' }],
  ];
  for (const [nom, cellules, ordre, attendu] of cas) {
    await t.test(nom, () => {
      ouvrir({ Feuil1: cellules, Autre: { A1: '=Feuil1!A1*2' } });
      for (const a of ordre) valeur(a);
      for (const [a, v] of Object.entries(attendu)) assert.strictEqual(valeur(a), v, a);
    });
  }
});

// Every cell of a sheet (reading order) refers to the one before it.
function chaine(lignes, premier, lien) {
  const cellules = {};
  let avant = null;
  for (let r = 0; r < lignes; r++) {
    for (let c = 0; c < 30; c++) {
      const a1 = A1(r, c);
      cellules[a1] = avant ? lien(avant) : premier;
      avant = a1;
    }
  }
  return cellules;
}

test('a chain through every cell of a sheet computes its true value', async (t) => {
  // Rows of 30 links; the shorter chains still run several times past the depth limit.
  const cas = [
    ['additions', (a) => `=${a}+1`, 200],
    ['through a function and a range', (a) => `=SOMME(${a}:${a})+1`, 20],
    ['through a tolerant function', (a) => `=SIERREUR(${a}+1;-1)`, 20],
    ['through INDIRECT', (a) => `=INDIRECT("${a}")+1`, 20],
    ['through nested calls', (a) => `=SIERREUR(SOMME(INDEX(${a}:${a};1;1));0)+MAX(0;SI(VRAI;1;0))`, 20],
  ];
  for (const [nom, lien, lignes] of cas) {
    await t.test(nom, () => {
      ouvrir({ Feuil1: chaine(lignes, '1', lien) });
      assert.strictEqual(valeur(A1(lignes - 1, 29)), lignes * 30);
      assert.strictEqual(valeur('A20'), 571);
      assert.deepStrictEqual([profondeur, precedentAttendu], [0, null]);
    });
  }
});

test('a chain spread over five sheets computes its true value', () => {
  const sheets = {};
  for (let k = 1; k <= 5; k++) {
    const c = chaine(40, k === 1 ? '1' : `=F${k - 1}!AD40+1`, (a) => `=${a}+1`);
    sheets['F' + k] = c;
  }
  ouvrir(sheets);
  assert.strictEqual(valeur('AD40', 4), 6000);
});

test('a long cycle is still a cycle, whichever cell is asked first', async (t) => {
  for (const depart of ['AD50', 'A1', 'P25']) {
    await t.test(depart, () => {
      ouvrir({ Feuil1: chaine(50, '=AD50+1', (a) => `=${a}+1`) });
      assert.strictEqual(valeur(depart), '#CIRC!');
      assert.strictEqual(valeur('A1'), '#CIRC!');
      assert.strictEqual(valeur('AD50'), '#CIRC!');
      assert.strictEqual(profondeur, 0);
    });
  }
});

test('a formula nested deeper than the stack gives "#CIRC!", also when reached through a chain', () => {
  const profonde = '=1' + '+1'.repeat(60000);
  const cellules = chaine(20, profonde, (a) => `=${a}+1`);
  ouvrir({ Feuil1: cellules });
  assert.strictEqual(valeur('AD20'), '#CIRC!');
  assert.strictEqual(valeur('A1'), '#CIRC!');
  assert.deepStrictEqual([profondeur, precedentAttendu, ctxCell], [0, null, null]);
  ouvrir({ Feuil1: { A1: '=1' + '+1'.repeat(50), B1: '=A1*2' } });
  assert.strictEqual(valeur('B1'), 102);
});

test('a deep chain that ends in a short cycle leaves the cells above it in error', () => {
  const cellules = chaine(100, '=B1', (a) => `=${a}+1`);
  ouvrir({ Feuil1: cellules });
  assert.strictEqual(valeur('AD100'), '#CIRC!');
  assert.strictEqual(valeur('C1'), '#CIRC!');
});

// A function of the catalogue that counts its calls.
let appels = 0;
FN.COMPTEUR = () => ++appels;

test('each cell is computed once until the caches are cleared', () => {
  const cellules = { A1: '=COMPTEUR()' };
  for (let r = 2; r <= 40; r++) cellules['A' + r] = `=A1+A${r - 1}`;
  ouvrir({ Feuil1: cellules });
  appels = 0;
  assert.strictEqual(valeur('A40'), 40);
  assert.strictEqual(valeur('A2'), 2);
  assert.strictEqual(appels, 1);
  clearCaches();
  assert.strictEqual(valeur('A40'), 80);
  assert.strictEqual(appels, 2);
});

test('a big range is read once and shared; small ranges and ranges crossing a cycle are not kept', () => {
  const cellules = {};
  for (let r = 1; r <= 200; r++) cellules['A' + r] = String(r);
  for (let r = 1; r <= 20; r++) cellules['B' + r] = '=SOMME(A1:A200)';
  cellules.C1 = '=SOMME(A1:A15)';
  cellules.D1 = '=SOMME(D1:D30)';
  ouvrir({ Feuil1: cellules });
  // Every read of a cell's value looks its contents up once: count those lookups.
  let lus = 0;
  const feuille = wb.sheets[0];
  feuille.cells = new Proxy(feuille.cells, {
    get(contenu, cle) {
      lus++;
      return contenu[cle];
    },
  });
  for (let r = 1; r <= 20; r++) assert.strictEqual(valeur('B' + r), 20100);
  assert.strictEqual(lus, 20 + 200);
  assert.strictEqual(rangeCache.size, 1);
  valeur('C1');
  assert.strictEqual(rangeCache.size, 1);
  assert.strictEqual(valeur('D1'), '#CIRC!');
  assert.strictEqual(rangeCache.size, 1);
  assert.strictEqual(rangeVals({ range: true, si: 0, r1: 0, c1: 0, r2: 199, c2: 0 }), rangeVals({ range: true, si: 0, r1: 0, c1: 0, r2: 5000, c2: 0 }));
});

test('rangeVals cuts the far corner to the grid', () => {
  ouvrir({ Feuil1: { AD200: '7' } });
  const lire = (g) => JSON.stringify(rangeVals({ range: true, si: 0, ...g }));
  assert.strictEqual(lire({ r1: 199, c1: 29, r2: 500, c2: 500 }), '[[7]]');
  assert.strictEqual(lire({ r1: 250, c1: 0, r2: 260, c2: 1 }), '[[null]]');
  assert.strictEqual(lire({ r1: 0, c1: 40, r2: 1, c2: 41 }), '[[],[]]');
});

test('the tree cache parses each text once and is emptied past 50,000 trees', () => {
  astCache.clear();
  const a = getAst('=1+1');
  assert.strictEqual(getAst('=1+1'), a);
  assert.strictEqual(getAst('=1+').k, 'err');
  assert.strictEqual(getAst('=1+').code, '#NOM?');
  for (let i = 0; i <= 50000; i++) getAst('=' + i);
  assert.ok(astCache.size <= 50001);
  getAst('=A1');
  assert.ok(astCache.size < 10);
});

test('an in-progress mark never outlives an evaluation', () => {
  ouvrir({ Feuil1: chaine(50, '=AD50', (a) => `=${a}`) });
  valeur('P25');
  const marques = [...caches[0].values()].filter((v) => v === IN_PROGRESS).length;
  assert.strictEqual(marques, 0);
});
