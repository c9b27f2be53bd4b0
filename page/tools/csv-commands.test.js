import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { sheetPage } from '../test-support/sheet-page.js';

const values = { A1: 'Nom', B1: 'a;b', A2: '0.5', B2: '45658', C2: 'say "hi"', A3: '=A2*2' };
const styles = { A2: { fmt: 'percent' }, B2: { fmt: 'date' }, D5: { b: true } };

test('the export writes numbers per language, dates as shown and quotes what needs it', () => {
  const { p } = sheetPage({ values, styles });
  for (const [lang, half] of [['fr', '0,5'], ['en', '0.5']]) {
    p.LANG = lang;
    const date = p.formatValue(45658, { fmt: 'date' });
    assert.match(date, /2025/);
    const text = `Nom;"a;b";\n${half};${date};"say ""hi"""\n1;;`;
    const got = p.sheetCSV();
    assert.deepStrictEqual([got.text, got.rows], [text, 3], lang);
  }
});

test('a sheet with styles only has nothing to export', () => {
  const { p } = sheetPage({ styles: { B2: { b: true } } });
  assert.strictEqual(p.sheetCSV(), null);
});

test('the import message tells the limits the file went past', () => {
  const { p } = sheetPage();
  p.LANG = 'fr';
  const row = (n) => Array.from({ length: n }, () => 'x');
  const cases = [
    [[row(2), row(2)], '2 lignes importées dans « S ».'],
    [Array.from({ length: 201 }, () => row(1)), '200 lignes importées dans « S ». Limite de 200 lignes.'],
    [[row(31)], '1 lignes importées dans « S ». Limite de 30 colonnes.'],
  ];
  for (const [rows, msg] of cases) assert.strictEqual(p.importMessage(rows, 'S'), msg);
});
