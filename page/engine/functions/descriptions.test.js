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
