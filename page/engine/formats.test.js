'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../test-support/load-page');
const { LANGUES_CAS, FORMAT_VALUE, TEXT_FMT } = require('./formats.cases');

const p = loadPage();
const enLangue = p.enLangue;

test('formatValue for each format key in each language', () => {
  for (const [v, style, ...attendus] of FORMAT_VALUE) {
    LANGUES_CAS.forEach((langue, i) => {
      assert.strictEqual(enLangue(langue, () => p.formatValue(v, style)), attendus[i], `${v} ${JSON.stringify(style)} in ${langue}`);
    });
  }
});

test('textFmt in each language', () => {
  for (const [v, format, ...attendus] of TEXT_FMT) {
    LANGUES_CAS.forEach((langue, i) => {
      assert.strictEqual(enLangue(langue, () => p.textFmt(v, format)), attendus[i], `${v} ${format} in ${langue}`);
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
    assert.strictEqual(enLangue('fr', () => p.fmtGeneral(v)), fr, `${v} in fr`);
    assert.strictEqual(enLangue('en', () => p.fmtGeneral(v)), en, `${v} in en`);
  }
});

test('formatValue of empty, errors, texts and odd values', () => {
  for (const [v, style, fr, de] of [
    [null, { fmt: 'number' }, '', ''], [undefined, undefined, '', ''],
    [p.err('#VALEUR!'), { fmt: 'number' }, '#VALEUR!', '#WERT!'], [p.err('#N/A'), undefined, '#N/A', '#NV'],
    ['', { fmt: 'date' }, '', ''], [' a ', undefined, ' a ', ' a '], [false, undefined, 'FAUX', 'FALSCH'],
    [NaN, { fmt: 'number' }, '#NOMBRE!', '#ZAHL!'], [Infinity, { fmt: 'time' }, '#NOMBRE!', '#ZAHL!'],
    [2.5, { fmt: 'sci', dec: -1 }, '2,5', '2,5'], [2.5, { fmt: 'currency', dec: 'x' }, '2,5', '2,5'],
    [{}, undefined, '', ''], [0.5, { fmt: 'time', dec: 3 }, '12:00', '12:00'], [0.5, 7, '0,5', '0,5'],
    [-1.25, { fmt: 'time' }, '18:00', '18:00'], [0.9999999, { fmt: 'time' }, '00:00', '00:00'],
    [45306, { fmt: 'datetime' }, '2024-01-15 00:00', '2024-01-15 00:00'], [-0.5, { fmt: 'datetime' }, '1899-12-29 12:00', '1899-12-29 12:00'],
  ]) {
    assert.strictEqual(enLangue('fr', () => p.formatValue(v, style)), fr, `${String(v)} ${JSON.stringify(style)} in fr`);
    assert.strictEqual(enLangue('de', () => p.formatValue(v, style)), de, `${String(v)} ${JSON.stringify(style)} in de`);
  }
});

test('textFmt raises #VALEUR! for a value that is no number', () => {
  for (const [v, format] of [['abc', '0,00'], ['abc', 'jj/mm/aaaa'], [p.err('#N/A'), '0']]) {
    const code = (() => { try { p.textFmt(v, format); } catch (e) { return e.code; } return 'nothing raised'; })();
    assert.strictEqual(code, v instanceof p.XErr ? '#N/A' : '#VALEUR!', `${v} ${format}`);
  }
});

test('language pieces of display', () => {
  for (const [langue, sep, pct] of [['fr', ',', '5 %'], ['en', '.', '5%'], ['es', ',', '5 %'], ['de', ',', '5 %'], ['pt', ',', '5%']]) {
    assert.deepStrictEqual(enLangue(langue, () => [p.decSep(), p.pctAff('5')]), [sep, pct], langue);
  }
});

test('month and day names: the fixed French lists, locale lists kept per language', () => {
  const fr = enLangue('fr', () => p.nomsDates());
  assert.strictEqual(fr.m, p.MONTHS);
  assert.strictEqual(fr.s, p.MONTHS_S);
  assert.strictEqual(fr.d, p.DAYS);
  for (const [langue, janvier, court, lundi, dimanche] of [
    ['en', 'January', 'Jan', 'Monday', 'Sunday'], ['es', 'enero', 'ene', 'lunes', 'domingo'],
    ['de', 'Januar', 'Jan', 'Montag', 'Sonntag'], ['pt', 'janeiro', 'jan.', 'segunda-feira', 'domingo'],
  ]) {
    const noms = enLangue(langue, () => p.nomsDates());
    assert.deepStrictEqual([noms.m[0], noms.s[0], noms.d[0], noms.d[6], noms.m.length, noms.d.length], [janvier, court, lundi, dimanche, 12, 7], langue);
    assert.strictEqual(enLangue(langue, () => p.nomsDates()), noms, `${langue} lists are built once`);
  }
});

test('formatters are made once per language and options, then reused', () => {
  const a = enLangue('de', () => p.nf('essai', { maximumFractionDigits: 1 }));
  assert.strictEqual(enLangue('de', () => p.nf('essai', { maximumFractionDigits: 1 })), a);
  assert.notStrictEqual(enLangue('fr', () => p.nf('essai', { maximumFractionDigits: 1 })), a);
  assert.strictEqual(enLangue('pt', () => p.dtfLong()), enLangue('pt', () => p.dtfLong()));
  const avant = p.FORMATEURS_NOMBRE.size;
  enLangue('es', () => { for (let i = 0; i < 100; i++) p.formatValue(i + 0.5, { fmt: 'currency', dec: 7 }); });
  assert.strictEqual(p.FORMATEURS_NOMBRE.size, avant + 1);
});
