// Checks over the page as a whole: the one diagnostic surface gathers every
// module's exported names, so a name exported by two modules would hide one
// of them; and the assembled document keeps the order its scripts rely on.
import './test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { application, assembler } from './assemble.js';
import { MODULES } from './modules.js';
import { surface } from './surface.js';

const SCRIPT = /<script\b[^>]*>([\s\S]*?)<\/script>/gi;

test('the diagnostic surface builds from every module, no name exported twice', () => {
  const grivo = surface(MODULES);
  const noms = Object.values(MODULES).flatMap((ns) => Object.keys(ns));
  assert.deepStrictEqual(Object.keys(grivo).sort(), [...noms].sort());
  assert.throws(() => surface({ a: { x: 1 }, b: { x: 2 } }), /x is exported by both a and b/);
});

test('the assembled document holds the configuration marker once, in its own script before the application', () => {
  const doc = assembler();
  assert.strictEqual(doc.split('/*GRIVO_CONFIG*/null').length, 2);
  const scripts = [...doc.matchAll(SCRIPT)].map((m) => m[1].trim());
  assert.strictEqual(scripts.length, 3);
  assert.ok(scripts[0].startsWith('const GRIVO_TRADUCTIONS = /*GRIVO_TRADUCTIONS*/'));
  assert.strictEqual(scripts[1], 'const GRIVO_CONFIG = /*GRIVO_CONFIG*/null;');
  assert.strictEqual(scripts[2], application().trim());
});

test('every action of the table has its command once the whole page is loaded', () => {
  const grivo = surface(MODULES);
  assert.deepStrictEqual(grivo.ACTION_NAMES.filter((a) => !grivo.actionReady(a)), []);
});
