// The page's import graph: layers only point down, and no module reaches
// itself through its imports.
import test from 'node:test';
import assert from 'node:assert';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const PAGE = path.dirname(fileURLToPath(import.meta.url));

// From the bottom up; a module may import its own layer and those below.
// The engine may use the interface language, never the other way round.
const LAYERS = ['i18n', 'engine', 'shell', 'grid', 'tools', 'host-link', 'start-up'];
const IMPORT = /^\s*(?:import|export)\s[^'"]*?from\s*['"]([^'"]+)['"]|^\s*import\s*['"]([^'"]+)['"]/gm;
// What only the tests read: the tests themselves and the fixtures they share.
const TEST_ONLY = /\.test\.js$|^fixture\.js$|\.cases\.js$/;
// Scripts of the document that are no modules: the builder and the translation table.
const NOT_MODULES = ['assemble.js', 'translations.js'];

function modules(dir = PAGE) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return e.name === 'test-support' ? [] : modules(p);
    return e.name.endsWith('.js') && !TEST_ONLY.test(e.name) && !NOT_MODULES.includes(e.name) ? [p] : [];
  });
}

function layerOf(file) {
  const top = path.relative(PAGE, file).split(path.sep)[0];
  return LAYERS.includes(top) ? top : 'start-up';
}

function importsOf(file) {
  const src = fs.readFileSync(file, 'utf8');
  return [...src.matchAll(IMPORT)]
    .map((m) => m[1] || m[2])
    .filter((specifier) => specifier.startsWith('.'))
    .map((specifier) => path.resolve(path.dirname(file), specifier));
}

const graph = new Map(modules().map((f) => [f, importsOf(f)]));
const rel = (f) => path.relative(PAGE, f);

test('every import points at a module of the page', () => {
  const missing = [...graph].flatMap(([f, deps]) => deps.filter((d) => !graph.has(d)).map((d) => `${rel(f)} → ${rel(d)}`));
  assert.deepStrictEqual(missing, []);
});

test('imports never point up a layer', () => {
  const up = [...graph].flatMap(([f, deps]) => deps
    .filter((d) => LAYERS.indexOf(layerOf(d)) > LAYERS.indexOf(layerOf(f)))
    .map((d) => `${rel(f)} (${layerOf(f)}) → ${rel(d)} (${layerOf(d)})`));
  assert.deepStrictEqual(up, []);
});

test('no module imports itself through others', () => {
  const cycles = [];
  const state = new Map();
  const stack = [];
  const visit = (f) => {
    state.set(f, 'open');
    stack.push(f);
    for (const d of graph.get(f) || []) {
      if (state.get(d) === 'open') cycles.push([...stack.slice(stack.indexOf(d)), d].map(rel).join(' → '));
      else if (!state.has(d)) visit(d);
    }
    stack.pop();
    state.set(f, 'done');
  };
  for (const f of graph.keys()) if (!state.has(f)) visit(f);
  assert.deepStrictEqual(cycles, []);
});

test('the list of modules names every module of the page', () => {
  const listed = importsOf(path.join(PAGE, 'modules.js'));
  const expected = [...graph.keys()].filter((f) => layerOf(f) !== 'start-up' && !f.endsWith(path.join('functions', 'index.js')));
  assert.deepStrictEqual([...listed].sort().map(rel), expected.sort().map(rel));
});
