'use strict';
// The application script keeps its modules to itself: of all the names on the
// page's window, only `grivo` is not on a blank page of the same origin in the
// same browser. The configuration and the translations are top-level
// constants of their own script elements, so they are not window members.
const test = require('node:test');
const assert = require('node:assert');
const { ouvrirPage } = require('./harness');

const nomsDeWindow = (page) => page.evaluate(() => Object.getOwnPropertyNames(window));

test('the page adds no name to the window but grivo', async (t) => {
  const { hote, navigateur, page, erreurs, fermer } = await ouvrirPage();
  t.after(fermer);
  await page.waitForSelector('#grid td');
  const vierge = await navigateur.newPage();
  // Same origin, so the same secure-context members; an image runs no script.
  await vierge.goto(new URL(hote.url).origin + '/icon.png');

  const base = new Set(await nomsDeWindow(vierge));
  const ajoutes = (await nomsDeWindow(page)).filter((n) => !base.has(n));
  t.diagnostic(`names added to the window by the page: ${ajoutes.length} (${ajoutes.join(', ')})`);
  assert.deepStrictEqual(ajoutes, ['grivo']);
  assert.deepStrictEqual(await page.evaluate(() => [typeof GRIVO_TRADUCTIONS, 'GRIVO_TRADUCTIONS' in window, 'GRIVO_CONFIG' in window]),
    ['object', false, false]);
  assert.deepStrictEqual(erreurs.map(String), []);
});
