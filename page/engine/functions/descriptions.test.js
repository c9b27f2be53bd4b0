// The function dialog and the hints show each function's category and
// description through the translation table: a key that differs by one
// character from the catalogue's text would show French in every language.
import '../../test-support/globals.js';
import './index.js';
import test from 'node:test';
import assert from 'node:assert';
import { FLIST } from './catalogue.js';

test('every catalogued function has its category and description in the four other languages', () => {
  const table = GRIVO_TRADUCTIONS;
  const manquants = [];
  for (const f of FLIST) {
    for (const cle of [f.cat, f.desc]) {
      const entree = table[cle];
      if (!Array.isArray(entree) || entree.length !== 4 || entree.some((x) => typeof x !== 'string' || !x)) {
        manquants.push(`${f.fr}: ${cle}`);
      }
    }
  }
  assert.deepStrictEqual(manquants, []);
});
