'use strict';
// The function dialog and the hints show each function's category and
// description through the translation table: a key that differs by one
// character from the catalogue's text would show French in every language.
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../../test-support/load-page');

test('every catalogued function has its category and description in the four other languages', () => {
  const p = loadPage();
  const table = p.GRIVO_TRADUCTIONS;
  const manquants = [];
  for (const f of p.FLIST) {
    for (const cle of [f.cat, f.desc]) {
      const entree = table[cle];
      if (!Array.isArray(entree) || entree.length !== 4 || entree.some((x) => typeof x !== 'string' || !x)) {
        manquants.push(`${f.fr}: ${cle}`);
      }
    }
  }
  assert.deepStrictEqual(manquants, []);
});

test('every function that the evaluator does not run itself has an implementation', () => {
  const p = loadPage();
  const SPECIALES = ['IF', 'IFS', 'IFERROR', 'IFNA', 'SWITCH', 'ROW', 'COLUMN', 'OFFSET', 'INDIRECT', 'ISERROR', 'ISNA'];
  const sans = Array.from(p.FLIST).filter((f) => !SPECIALES.includes(f.en) && typeof p.FN[f.en] !== 'function').map((f) => f.en);
  assert.deepStrictEqual(sans, []);
  assert.strictEqual(p.FLIST.length, 125);
});
