'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { loadPage } = require('../test-support/load-page');

test('served unchanged, the page has no configuration and is not local', () => {
  const p = loadPage();
  assert.strictEqual(p.GRIVO_CONFIG, null);
  assert.strictEqual(p.LOCAL, false);
  assert.strictEqual(p.STANDALONE, true);
});
