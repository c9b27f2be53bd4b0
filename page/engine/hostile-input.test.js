// Cell contents and addresses come from users and files: the readers and the
// display must answer anything with a value, never with an exception.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { parseA1, parseRange } from './addresses.js';
import { formatValue } from './formats.js';
import { parseDate, parseNum, readLiteral } from './literals.js';
import { A1, K, colIndex, colName } from './values.js';
import { setLang } from '../i18n/lang.js';

// A small seeded generator so that a failure can be replayed.
function generateur(graine) {
  let s = graine >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let x = Math.imul(s ^ (s >>> 15), 1 | s);
    x ^= x + Math.imul(x ^ (x >>> 7), 61 | x);
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
  };
}

const BRIQUES = ['0', '1', '9', ',', '.', ' ', '\u00a0', '\u202f', '-', '+', '$', '€', '%', 'e', 'E', '/', ':', "'",
  '2024', '12', '31', 'A', 'z', '$A', 'VRAI', 'true', '\u0301', '\ud83d\ude00', '\ud800', '#', '!', '=', '(', '\n', '\t'];

function texteAuHasard(aleatoire) {
  const n = Math.floor(aleatoire() * 12);
  let s = '';
  for (let i = 0; i < n; i++) s += BRIQUES[Math.floor(aleatoire() * BRIQUES.length)];
  return s;
}

const VALEURS_ETRANGES = [NaN, Infinity, -Infinity, -0, 1e308, -1e308, 5e-324, 2 ** 53 + 1, null, undefined, true, {}, [], [1, 2],
  { fmt: 'number' }, () => 1, Symbol.iterator, 10n];
const STYLES = [undefined, null, {}, { fmt: 'number', dec: 1e6 }, { fmt: 'number', dec: -3 }, { fmt: 'number', dec: NaN },
  { fmt: 'currency', dec: 2.5 }, { fmt: 'percent', dec: 101 }, { fmt: 'sci', dec: 1000 }, { fmt: 'date' }, { fmt: 'datelong' },
  { fmt: 'time' }, { fmt: 'datetime' }, { fmt: 'text' }, { fmt: 'general', dec: 'x' }, { fmt: {} }, 'number', 12];

const FONCTIONS = { parseNum, parseDate, readLiteral, parseA1, parseRange, colIndex, formatValue, colName, A1, K };
const LECTEURS = ['parseNum', 'parseDate', 'readLiteral', 'parseA1', 'parseRange', 'colIndex'];

test('readers, address functions and the display never throw, whatever they are given', () => {
  const aleatoire = generateur(20240115);
  const entrees = [...VALEURS_ETRANGES, ...Array.from({ length: 3000 }, () => texteAuHasard(aleatoire))];
  const fautes = [];
  const essayer = (nom, args) => {
    try {
      FONCTIONS[nom](...args);
    } catch (e) {
      fautes.push(`${nom}(${args.map((a) => (typeof a === 'symbol' ? 'symbol' : JSON.stringify(a))).join(', ')}): ${e}`);
    }
  };
  for (const langue of ['fr', 'en', 'de']) {
    setLang(langue);
    for (const x of entrees) {
      if (typeof x !== 'symbol') for (const nom of LECTEURS) essayer(nom, [x]);
      const valeur = typeof x === 'string' ? readLiteral(x) : x;
      for (const style of STYLES) essayer('formatValue', [valeur, style]);
      for (const style of STYLES) if (typeof x === 'number') essayer('formatValue', [x * aleatoire() * 1e6, style]);
    }
    for (const n of [NaN, Infinity, -Infinity, -1, 1e300, 2.5, 18278]) {
      essayer('colName', [n]);
      essayer('A1', [n, n]);
      essayer('K', [n, n]);
    }
  }
  setLang('fr');
  assert.deepStrictEqual(fautes.slice(0, 10), []);
});
