'use strict';
// The demonstration workbook is the first thing a person sees: its formulas
// must show values, with the same results in every interface language.
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../test-support/load-page');

const ATTENDUS = [
  // sheet index, address, value
  [0, 'D11', 109], [0, 'E11', 15606.95], [0, 'I2', 10494.95], [0, 'J2', 3], [0, 'I3', 3927], [0, 'J3', 3],
  [0, 'I4', 1185], [0, 'J4', 2], [0, 'I7', 1950.86875], [0, 'I8', 174.475],
  [1, 'E2', 12750], [1, 'F4', -1450], [1, 'E10', 7615],
];

for (const langue of ['fr', 'en', 'es', 'de', 'pt']) {
  test(`demonstration workbook in ${langue}: every formula shows a value`, () => {
    const p = loadPage({ storage: { 'grivo-langue': langue } });
    p.eval('wb = sampleWorkbook(); clearCaches();');
    const fautes = [];
    p.wb.sheets.forEach((sh, si) => {
      for (const [cle, cell] of Object.entries(sh.cells)) {
        if (!cell.v.startsWith('=')) continue;
        const [r, c] = cle.split(',').map(Number);
        const v = p.cellValue(si, r, c);
        if (v && typeof v === 'object') fautes.push(`${sh.name}!${p.A1(r, c)} ${cell.v} → ${v.code}`);
      }
    });
    for (const [si, adresse, attendu] of ATTENDUS) {
      const { r, c } = p.parseA1(adresse);
      const v = p.cellValue(si, r, c);
      if (typeof v !== 'number' || Math.abs(v - attendu) > 1e-9) fautes.push(`${si}!${adresse} → ${v}, expected ${attendu}`);
    }
    const parts = p.cellValue(0, 10, 5);
    if (Math.abs(parts - 1) > 1e-12) fautes.push(`shares add up to ${parts}`);
    assert.deepStrictEqual(fautes, []);
  });
}
