import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { GRIVO_CONFIG, LOCAL } from './host-link.js';
import { STANDALONE } from '../tools/file-state.js';

test('served unchanged, the page has no configuration and is not local', () => {
  assert.strictEqual(GRIVO_CONFIG, null);
  assert.strictEqual(LOCAL, false);
  assert.strictEqual(STANDALONE, true);
});
