import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { GRIVO_CONFIG, LOCAL, STANDALONE } from './host-link.js';

test('served unchanged, the page has no configuration and is not local', () => {
  assert.strictEqual(GRIVO_CONFIG, null);
  assert.strictEqual(LOCAL, false);
  assert.strictEqual(STANDALONE, true);
});
