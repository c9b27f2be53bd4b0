// The dispatcher: names of the table run their feature's command or nothing
// until the feature registers; names outside the table are refused. Every
// action and menu the document and the grid's menu name must exist.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { ACTION_NAMES, actionReady, doAct, registerActions } from './actions.js';
import { GRID_MENU } from '../grid/context-menu.js';

const HTML = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'index.html'), 'utf8');

test('an action whose feature is not registered does nothing, without error', () => {
  assert.strictEqual(actionReady('pivot'), false);
  assert.doesNotThrow(() => doAct('pivot'));
  assert.doesNotThrow(() => doAct('dedupe', { dataset: { v: 'x' } }));
});

test('a registered action receives the element’s value and the element', () => {
  const seen = [];
  registerActions({ chart: (v, el) => seen.push([v, el && el.id]) });
  doAct('chart', { id: 'b1', dataset: { v: 'pie' } });
  doAct('chart', { id: 'b2', dataset: {} });
  doAct('chart');
  assert.deepStrictEqual(seen, [['pie', 'b1'], [undefined, 'b2'], [undefined, undefined]]);
  assert.strictEqual(actionReady('chart'), true);
});

test('mistakes in the page are refused loudly', () => {
  const CASES = [
    ['dispatching a name outside the table', () => doAct('chartt'), /unknown action "chartt"/],
    ['registering a name outside the table', () => registerActions({ sortAscending: () => {} }), /unknown action/],
    ['registering a name twice', () => { registerActions({ split: () => {} }); registerActions({ split: () => {} }); }, /registered twice/],
    ['registering something that is not a function', () => registerActions({ validation: 'x' }), /needs a function/],
    ['a name from the prototype', () => doAct('toString'), /unknown action/],
  ];
  for (const [what, run, error] of CASES) assert.throws(run, error, what);
});

test('every action and menu the document names exists', () => {
  const acts = [...HTML.matchAll(/data-act="([^"]*)"/g)].map((m) => m[1]);
  const menus = [...HTML.matchAll(/data-menu="([^"]*)"/g)].map((m) => m[1]);
  const ids = new Set([...HTML.matchAll(/\sid="([^"]*)"/g)].map((m) => m[1]));
  assert.deepStrictEqual(acts.filter((a) => !ACTION_NAMES.includes(a)), []);
  assert.deepStrictEqual(menus.filter((m) => !ids.has(m) || !new RegExp(`id="${m}" class="menu`).test(HTML)), []);
  assert.deepStrictEqual(GRID_MENU.filter((it) => !it.sep && !ACTION_NAMES.includes(it.act)), []);
});

// The menus in the order users know them; a moved or lost entry shows here.
test('the menus hold their entries in order', () => {
  const menu = (id) => {
    const start = HTML.indexOf(`<div id="${id}"`);
    const body = HTML.slice(start, HTML.indexOf('\n</div>', start));
    return [...body.matchAll(/data-act="([^"]*)"(?: data-v="([^"]*)")?|class="msep"/g)].map((m) => (m[1] ? m[1] + (m[2] !== undefined ? ':' + m[2] : '') : '-'));
  };
  const CASES = {
    'm-file': ['new', 'open', 'save', 'saveAs', '-', 'import', 'export', '-', 'langue'],
    'm-color': ['color:', 'color:rouge', 'color:vert', 'color:bleu', 'color:orange', 'color:violet', 'color:gris'],
    'm-fill': ['fill:', 'fill:jaune', 'fill:vert', 'fill:bleu', 'fill:rouge', 'fill:violet', 'fill:gris'],
    'm-paste': ['paste', 'pasteValues', 'pasteFormats', 'pasteTranspose', '-'],
    'm-border': ['borders:bottom', 'borders:top', 'borders:left', 'borders:right', '-', 'borders:all', 'borders:outline', 'borders:outline2', 'borders:bottom2', '-', 'borders:none'],
    'm-valign': ['valign:t', 'valign:m', 'valign:b', '-', 'indent:1', 'indent:-1'],
    'm-merge': ['merge:center', 'merge:plain', 'merge:across', '-', 'unmerge'],
    'm-clear': ['clearAll', 'clearFmt', 'clearContent', 'clearNotes', 'clearLinks'],
    'm-sum': ['autosum:SOMME', 'autosum:MOYENNE', 'autosum:NB', 'autosum:MAX', 'autosum:MIN', '-', 'fx'],
    'm-cf': ['cfAsk:gt', 'cfAsk:lt', 'cfAsk:eq', 'cfAsk:txt', 'cfAsk:top', 'cfAsk:dup', 'cf:neg', '-', 'cf:bars', 'cf:scale', '-', 'cfClear', 'cfClearAll'],
    'm-freeze': ['freezeSel', 'freezeRow', 'freezeCol', '-', 'unfreeze'],
  };
  for (const [id, entries] of Object.entries(CASES)) assert.deepStrictEqual(menu(id), entries, id);
});
