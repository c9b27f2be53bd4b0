'use strict';
// Checks over the page's scripts as a whole: they share one global scope, so a
// name declared twice at top level would silently replace (or break) another.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { scriptsDeLaPage } = require('./test-support/load-page');
const { assembler } = require('./assemble');

const DECLARATION = /^(?:async\s+)?(?:function\*?|const|let|var|class)\s+([A-Za-z_$][\w$]*)/;

test('no top-level name is declared in two scripts', () => {
  const vu = new Map();
  const doubles = [];
  for (const f of ['i18n/translations.js', ...scriptsDeLaPage()]) {
    for (const ligne of fs.readFileSync(path.join(__dirname, f), 'utf8').split('\n')) {
      const m = DECLARATION.exec(ligne);
      if (!m) continue;
      if (vu.has(m[1]) && vu.get(m[1]) !== f) doubles.push(`${m[1]}: ${vu.get(m[1])} and ${f}`);
      vu.set(m[1], f);
    }
  }
  assert.deepStrictEqual(doubles, []);
});

test('the assembled document holds the configuration marker once', () => {
  const doc = assembler();
  assert.strictEqual(doc.split('/*GRIVO_CONFIG*/null').length, 2);
  assert.ok(doc.indexOf('/*GRIVO_TRADUCTIONS*/') < doc.indexOf('Chart.js'));
  assert.ok(doc.indexOf('Chart.js') < doc.indexOf('const GRIVO_CONFIG'));
});
