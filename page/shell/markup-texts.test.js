// The fixed French text of the document is translated in place: every text
// and every translated attribute of the markup needs an entry in the table.
import test from 'node:test';
import assert from 'node:assert';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const HTML = fs.readFileSync(path.join(ICI, 'index.html'), 'utf8');
const TABLE = fs.readFileSync(path.join(ICI, '../i18n/translations.js'), 'utf8');

function translationKeys() {
  const context = vm.createContext({});
  vm.runInContext(TABLE + '\nthis.table = GRIVO_TRADUCTIONS;', context);
  return new Set(Object.keys(context.table));
}

// The body without scripts, styles and the parts marked as not to translate.
function translatedBody() {
  const body = HTML.slice(HTML.indexOf('<body>'));
  return body
    .replace(/<(script|style)[^>]*>[\s\S]*?<\/\1>/g, '')
    .replace(/<(select|span)[^>]*translate="no"[^>]*>[\s\S]*?<\/\1>/g, '');
}

const HAS_LETTER = /\p{L}/u;
const decode = (s) => s.replace(/&amp;/g, '&').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"');

function markupTexts() {
  const body = translatedBody();
  const texts = [...body.matchAll(/>([^<]+)</g)].map((m) => m[1].trim());
  const attrs = [...body.matchAll(/\s(?:title|aria-label|placeholder)="([^"]*)"/g)].map((m) => m[1]);
  return [...new Set([...texts, ...attrs].map(decode).filter((s) => HAS_LETTER.test(s)))];
}

test('every text of the document has a translation', () => {
  const keys = translationKeys();
  assert.deepStrictEqual(markupTexts().filter((s) => !keys.has(s)), []);
});
