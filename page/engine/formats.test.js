import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { DAYS, MONTHS, MONTHS_S, nomsDates } from './dates.js';
import { FORMATEURS_NOMBRE, decSep, dtfLong, fmtGeneral, formatValue, nf, pctAff } from './formats.js';
import { textFmt } from './text-format.js';
import { XErr, err } from './values.js';
import { inLanguage } from '../i18n/lang.js';
import { FORMAT_VALUE, LANGUES_CAS, TEXT_FMT } from './formats.cases.js';

test('formatValue for each format key in each language', () => {
  for (const [v, style, ...attendus] of FORMAT_VALUE) {
    LANGUES_CAS.forEach((langue, i) => {
      assert.strictEqual(inLanguage(langue, () => formatValue(v, style)), attendus[i], `${v} ${JSON.stringify(style)} in ${langue}`);
    });
  }
});

test('textFmt in each language', () => {
  for (const [v, format, ...attendus] of TEXT_FMT) {
    LANGUES_CAS.forEach((langue, i) => {
      assert.strictEqual(inLanguage(langue, () => textFmt(v, format)), attendus[i], `${v} ${format} in ${langue}`);
    });
  }
});

test('fmtGeneral: plain integers, exponents at the extremes, 11 significant digits', () => {
  for (const [v, fr, en] of [
    [1234567, '1234567', '1234567'], [0, '0', '0'], [-0, '0', '0'], [-42, '-42', '-42'],
    [0.1 + 0.2, '0,3', '0.3'], [1 / 3, '0,33333333333', '0.33333333333'], [-2 / 3, '-0,66666666667', '-0.66666666667'],
    [123456789012.5, '1,23457e+11', '1.23457e+11'], [1.5e11, '150000000000', '150000000000'], [1e12, '1000000000000', '1000000000000'],
    [150000000000.5, '1,5e+11', '1.5e+11'], [1e12 + 0.5, '1e+12', '1e+12'],
    [1e15, '1e+15', '1e+15'], [999999999999999, '999999999999999', '999999999999999'], [-1e16, '-1e+16', '-1e+16'],
    [2.5e-10, '2,5e-10', '2.5e-10'], [1e-9, '1e-9', '1e-9'], [1.5e-7, '1,5e-7', '1.5e-7'], [0.000123, '0,000123', '0.000123'],
    [99999999999.5, '100000000000', '100000000000'], [12345.678901234, '12345,678901', '12345.678901'],
    [NaN, '#NOMBRE!', '#NUM!'], [Infinity, '#NOMBRE!', '#NUM!'], [-Infinity, '#NOMBRE!', '#NUM!'],
  ]) {
    assert.strictEqual(inLanguage('fr', () => fmtGeneral(v)), fr, `${v} in fr`);
    assert.strictEqual(inLanguage('en', () => fmtGeneral(v)), en, `${v} in en`);
  }
});

test('formatValue of empty, errors, texts and odd values', () => {
  for (const [v, style, fr, de] of [
    [null, { fmt: 'number' }, '', ''], [undefined, undefined, '', ''],
    [err('#VALEUR!'), { fmt: 'number' }, '#VALEUR!', '#WERT!'], [err('#N/A'), undefined, '#N/A', '#NV'],
    ['', { fmt: 'date' }, '', ''], [' a ', undefined, ' a ', ' a '], [false, undefined, 'FAUX', 'FALSCH'],
    [NaN, { fmt: 'number' }, '#NOMBRE!', '#ZAHL!'], [Infinity, { fmt: 'time' }, '#NOMBRE!', '#ZAHL!'],
    [2.5, { fmt: 'sci', dec: -1 }, '2,5', '2,5'], [2.5, { fmt: 'currency', dec: 'x' }, '2,5', '2,5'],
    [{}, undefined, '', ''], [0.5, { fmt: 'time', dec: 3 }, '12:00', '12:00'], [0.5, 7, '0,5', '0,5'],
    [-1.25, { fmt: 'time' }, '18:00', '18:00'], [0.9999999, { fmt: 'time' }, '00:00', '00:00'],
    [45306, { fmt: 'datetime' }, '2024-01-15 00:00', '2024-01-15 00:00'], [-0.5, { fmt: 'datetime' }, '1899-12-29 12:00', '1899-12-29 12:00'],
  ]) {
    assert.strictEqual(inLanguage('fr', () => formatValue(v, style)), fr, `${String(v)} ${JSON.stringify(style)} in fr`);
    assert.strictEqual(inLanguage('de', () => formatValue(v, style)), de, `${String(v)} ${JSON.stringify(style)} in de`);
  }
});

test('textFmt raises #VALEUR! for a value that is no number', () => {
  for (const [v, format] of [['abc', '0,00'], ['abc', 'jj/mm/aaaa'], [err('#N/A'), '0']]) {
    const code = (() => { try { textFmt(v, format); } catch (e) { return e.code; } return 'nothing raised'; })();
    assert.strictEqual(code, v instanceof XErr ? '#N/A' : '#VALEUR!', `${v} ${format}`);
  }
});

test('language pieces of display', () => {
  for (const [langue, sep, pct] of [['fr', ',', '5 %'], ['en', '.', '5%'], ['es', ',', '5 %'], ['de', ',', '5 %'], ['pt', ',', '5%']]) {
    assert.deepStrictEqual(inLanguage(langue, () => [decSep(), pctAff('5')]), [sep, pct], langue);
  }
});

test('month and day names: the fixed French lists, locale lists kept per language', () => {
  const fr = inLanguage('fr', () => nomsDates());
  assert.strictEqual(fr.m, MONTHS);
  assert.strictEqual(fr.s, MONTHS_S);
  assert.strictEqual(fr.d, DAYS);
  for (const [langue, janvier, court, lundi, dimanche] of [
    ['en', 'January', 'Jan', 'Monday', 'Sunday'], ['es', 'enero', 'ene', 'lunes', 'domingo'],
    ['de', 'Januar', 'Jan', 'Montag', 'Sonntag'], ['pt', 'janeiro', 'jan.', 'segunda-feira', 'domingo'],
  ]) {
    const noms = inLanguage(langue, () => nomsDates());
    assert.deepStrictEqual([noms.m[0], noms.s[0], noms.d[0], noms.d[6], noms.m.length, noms.d.length], [janvier, court, lundi, dimanche, 12, 7], langue);
    assert.strictEqual(inLanguage(langue, () => nomsDates()), noms, `${langue} lists are built once`);
  }
});

test('formatters are made once per language and options, then reused', () => {
  const a = inLanguage('de', () => nf('essai', { maximumFractionDigits: 1 }));
  assert.strictEqual(inLanguage('de', () => nf('essai', { maximumFractionDigits: 1 })), a);
  assert.notStrictEqual(inLanguage('fr', () => nf('essai', { maximumFractionDigits: 1 })), a);
  assert.strictEqual(inLanguage('pt', () => dtfLong()), inLanguage('pt', () => dtfLong()));
  const avant = FORMATEURS_NOMBRE.size;
  inLanguage('es', () => { for (let i = 0; i < 100; i++) formatValue(i + 0.5, { fmt: 'currency', dec: 7 }); });
  assert.strictEqual(FORMATEURS_NOMBRE.size, avant + 1);
});
