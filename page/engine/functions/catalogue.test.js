import test from 'node:test';
import assert from 'node:assert';
import { C_DATE, C_FIN, C_INFO, C_LOG, C_LOOK, C_MATH, C_STAT, C_TXT, FBYNAME, FLIST, FN, FR2EN, ORDRE_CATALOGUE } from './catalogue.js';
import { XErr } from '../values.js';
import { feuilleDeTest } from './fixture.js';

const { valeur } = feuilleDeTest();
const CODES = ['#NOM?', '#VALEUR!', '#NOMBRE!', '#DIV/0!', '#REF!', '#N/A', '#CIRC!'];
// Taken unevaluated by the evaluator, so they have no entry among the implementations.
const FORMES_SPECIALES = ['IF', 'IFS', 'IFERROR', 'IFNA', 'SWITCH', 'ROW', 'COLUMN', 'OFFSET', 'INDIRECT', 'ISERROR', 'ISNA'];
const PAR_CATEGORIE = [
  ['Mathématiques', 34], ['Statistiques', 21], ['Conditions et logique', 11], ['Recherche', 12],
  ['Texte', 21], ['Date et heure', 17], ['Finance', 3], ['Information', 6],
];

test('the catalogue holds every function once, in catalogue order', () => {
  const flist = FLIST;
  assert.deepStrictEqual([...flist.map((f) => f.en)], [...ORDRE_CATALOGUE]);
  const categories = [...new Set(flist.map((f) => f.cat))];
  assert.deepStrictEqual(categories, PAR_CATEGORIE.map(([c]) => c));
  assert.deepStrictEqual(categories, [C_MATH, C_STAT, C_LOG, C_LOOK, C_TXT, C_DATE, C_FIN, C_INFO]);
  assert.deepStrictEqual(PAR_CATEGORIE.map(([c]) => flist.filter((f) => f.cat === c).length), PAR_CATEGORIE.map(([, n]) => n));
});

test('each entry is found by both names and carries its signature', () => {
  const fautes = [];
  const anglais = new Set(FLIST.map((f) => f.en));
  for (const f of FLIST) {
    if (FBYNAME[f.fr] !== f || FBYNAME[f.en] !== f || FR2EN[f.fr] !== f.en) fautes.push(`${f.fr}: names`);
    if (f.fr !== f.en && anglais.has(f.fr)) fautes.push(`${f.fr}: French name of one, English name of another`);
    if (!f.sig.startsWith(f.fr + '(') || !f.sig.endsWith(')')) fautes.push(`${f.fr}: signature ${f.sig}`);
    if (FORMES_SPECIALES.includes(f.en) === (typeof FN[f.en] === 'function')) fautes.push(`${f.en}: implementation`);
  }
  assert.deepStrictEqual(fautes, []);
});

test('a name that is no function is unknown, even one of the object model', () => {
  assert.deepStrictEqual(['=CONSTRUCTOR()', '=__PROTO__()', '=TOSTRING(1)'].map((f) => valeur(f)), [
    { erreur: '#NOM?' }, { erreur: '#NOM?' }, { erreur: '#NOM?' },
  ]);
});

// Argument kinds as a user can write them; null leaves the parameter out.
const GENRES = {
  vide: '',
  celluleVide: 'A5',
  texte: '"x"',
  texteNombre: 'A4',
  texteDate: '"15/01/2024"',
  nombre: '2',
  negatif: '-1.5',
  zero: '0',
  enorme: '1E+300',
  booleen: 'VRAI',
  erreur: 'F1',
  plageErreurs: 'F1:F3',
  uneCellule: 'C1:C1',
  plage: 'C1:D4',
  plageMelangee: 'A1:B4',
  horsGrille: 'AC198:AF203',
  sousLaGrille: 'A250:B260',
};

function argumentsAEssayer() {
  const listes = [[]];
  for (let n = 1; n <= 4; n++) {
    for (const g of Object.values(GENRES)) {
      listes.push(Array(n).fill(g));
      for (let i = 0; i < n; i++) listes.push(Array.from({ length: n }, (_, j) => (j === i ? g : '2')));
    }
  }
  return listes;
}

test('every function, given any kind of argument, gives a value or one of the seven errors', () => {
  // Watch the implementations themselves: the evaluator would turn a script
  // failure into "#VALEUR!" and hide it.
  const fautesDesImplementations = [];
  let enCours = '';
  for (const cle of Object.keys(FN)) {
    const f = FN[cle];
    FN[cle] = function (...args) {
      let r;
      try {
        r = f(...args);
      } catch (e) {
        if (!(e instanceof XErr) || !CODES.includes(e.code)) fautesDesImplementations.push(enCours + ' threw ' + (e && e.stack || e));
        throw e;
      }
      if (r === undefined || Number.isNaN(r)) fautesDesImplementations.push(enCours + ' returned ' + r);
      return r;
    };
  }
  const fautes = [];
  // The interface language turns with every formula, so each one's paths
  // through texts, booleans and criteria are walked in all five.
  const langues = ['fr', 'en', 'es', 'de', 'pt'];
  let tour = 0;
  for (const f of FLIST) {
    for (const args of argumentsAEssayer()) {
      const formule = `=${f.fr}(${args.join(';')})`;
      const langue = langues[tour++ % langues.length];
      enCours = `${formule} [${langue}]`;
      let v;
      try {
        v = valeur(formule, langue);
      } catch (e) {
        fautes.push(`${formule} threw ${e && e.stack}`);
        continue;
      }
      const bon = (typeof v === 'number' && Number.isFinite(v)) || typeof v === 'string' || typeof v === 'boolean'
        || (v && typeof v === 'object' && CODES.includes(v.erreur));
      if (!bon) fautes.push(`${formule} → ${String(v)}`);
    }
  }
  fautes.push(...fautesDesImplementations);
  assert.deepStrictEqual([...new Set(fautes)].slice(0, 40), []);
});
