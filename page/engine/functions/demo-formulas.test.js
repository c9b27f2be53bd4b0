// The demonstration workbook is the first thing a person sees: its formulas
// must show values, with the same results in every interface language.
import '../../test-support/globals.js';
import './index.js';
import test from 'node:test';
import assert from 'node:assert';
import { parseA1 } from '../addresses.js';
import { cellValue, clearCaches } from '../evaluator.js';
import { setWorkbook } from '../open-workbook.js';
import { A1 } from '../values.js';
import { sampleWorkbook } from '../../grid/demo.js';
import { inLanguage } from '../../i18n/lang.js';

const ATTENDUS = [
  // sheet index, address, value
  [0, 'D11', 109], [0, 'E11', 15606.95], [0, 'I2', 10494.95], [0, 'J2', 3], [0, 'I3', 3927], [0, 'J3', 3],
  [0, 'I4', 1185], [0, 'J4', 2], [0, 'I7', 1950.86875], [0, 'I8', 174.475],
  [1, 'E2', 12750], [1, 'F4', -1450], [1, 'E10', 7615],
];

for (const langue of ['fr', 'en', 'es', 'de', 'pt']) {
  test(`demonstration workbook in ${langue}: every formula shows a value`, () => inLanguage(langue, () => {
    const demo = sampleWorkbook();
    setWorkbook(demo);
    clearCaches();
    const fautes = [];
    demo.sheets.forEach((sh, si) => {
      for (const [cle, cell] of Object.entries(sh.cells)) {
        if (!cell.v.startsWith('=')) continue;
        const [r, c] = cle.split(',').map(Number);
        const v = cellValue(si, r, c);
        if (v && typeof v === 'object') fautes.push(`${sh.name}!${A1(r, c)} ${cell.v} → ${v.code}`);
      }
    });
    for (const [si, adresse, attendu] of ATTENDUS) {
      const { r, c } = parseA1(adresse);
      const v = cellValue(si, r, c);
      if (typeof v !== 'number' || Math.abs(v - attendu) > 1e-9) fautes.push(`${si}!${adresse} → ${v}, expected ${attendu}`);
    }
    const parts = cellValue(0, 10, 5);
    if (Math.abs(parts - 1) > 1e-12) fautes.push(`shares add up to ${parts}`);
    assert.deepStrictEqual(fautes, []);
  }));
}
