// The series a fill continues, by table: what each source gives at the
// offsets asked, or no series at all.
import './../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { seriesOf } from './fill-series.js';
import { setLang } from '../i18n/lang.js';

// [source texts, offsets, expected texts; null: no series]
const CASES = [
  [['1', '3'], [2, 3, 4, -1, -2], ['5', '7', '9', '-1', '-3']],
  [['0.1', '0.2'], [2, 3, 9], ['0.3', '0.4', '1']],
  [['10', '7', '4'], [3, 4], ['1', '-2']],
  [['1,5', '2,5'], [2], ['3.5']],
  [['5'], [1], null],
  [['2024-01-31'], [1, 2, -31], ['2024-02-01', '2024-02-02', '2023-12-31']],
  [['31/01/2024'], [1, 2], ['2024-02-01', '2024-02-02']],
  [['2024-01-01', '2024-01-08'], [2, 3], ['2024-01-15', '2024-01-22']],
  [['2024-03-31', '2024-04-01'], [1, 2], ['2024-04-01', '2024-04-02']],
  [['Janvier'], [1, 2, 11, 12], ['Février', 'Mars', 'Décembre', 'Janvier']],
  [['janv.'], [1, 11], ['févr.', 'déc.']],
  [['lundi', 'mercredi'], [2, 3, 4], ['vendredi', 'dimanche', 'mardi']],
  [['Lundi'], [-1], ['Dimanche']],
  [['Trimestre 1'], [1, 2], ['Trimestre 2', 'Trimestre 3']],
  [['A007'], [1], ['A8']],
  [['-5'], [1, 2], ['-6', '-7']],
  [['1.5'], [1, 2], ['1.6', '1.7']],
  [['Item 1', 'Item 2'], [2], null],
  [['=A1*2'], [1], null],
  [['1', ''], [2], null],
  [[], [1], null],
  [['bonjour'], [1], null],
  [['1', 'x'], [2], null],
];

test('series of numbers, dates, French month and day names and numbered labels', () => {
  setLang('fr');
  for (const [vals, ks, expected] of CASES) {
    const series = seriesOf(vals);
    if (expected === null) { assert.strictEqual(series, null, vals.join('|')); continue; }
    assert.deepStrictEqual(ks.map(series), expected, vals.join('|'));
  }
});

// The interface language adds its own names; French ones work in every language.
const LOCAL_CASES = [
  ['en', ['January'], [1, 12], ['February', 'January']],
  ['en', ['monday', 'wednesday'], [2], ['friday']],
  ['en', ['Jan'], [1], ['Feb']],
  ['es', ['Enero'], [1], ['Febrero']],
  ['es', ['lunes'], [6], ['domingo']],
  ['de', ['März'], [1], ['April']],
  ['de', ['Montag'], [1], ['Dienstag']],
  ['pt', ['janeiro'], [1], ['fevereiro']],
  ['pt', ['Segunda-feira'], [1], ['Terça-feira']],
  ['de', ['mars'], [1], ['avril']],
];

test('month and day names of the interface language', () => {
  try {
    for (const [lang, vals, ks, expected] of LOCAL_CASES) {
      setLang(lang);
      assert.deepStrictEqual(ks.map(seriesOf(vals)), expected, lang + ' ' + vals.join('|'));
    }
    setLang('fr');
    assert.strictEqual(seriesOf(['January']), null, 'English names are not series in French');
  } finally {
    setLang('fr');
  }
});
