// What the page's modules expect of the browser when Node imports them: the
// translation table and the host configuration as the document declares
// them, a local storage in memory, the browser's languages and a window.
// Imported first by a test, before any module of the page.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';

const PAGE = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');

export function memoireLocale(initial = {}) {
  const m = new Map(Object.entries(initial));
  return {
    getItem: (k) => (m.has(String(k)) ? m.get(String(k)) : null),
    setItem: (k, v) => { m.set(String(k), String(v)); },
    removeItem: (k) => { m.delete(String(k)); },
    clear: () => m.clear(),
    key: (i) => [...m.keys()][i] ?? null,
    get length() { return m.size; },
  };
}

export const TRADUCTIONS_SOURCE = fs.readFileSync(path.join(PAGE, 'i18n/translations.js'), 'utf8');

// A module runs once per process, so these are declared once.
vm.runInThisContext(TRADUCTIONS_SOURCE + '\nconst GRIVO_CONFIG = null;', { filename: 'i18n/translations.js' });
globalThis.localStorage = memoireLocale();
Object.defineProperty(globalThis, 'navigator', {
  value: { languages: ['fr-CA'], language: 'fr-CA', userAgent: 'node' }, configurable: true, writable: true,
});
globalThis.window = globalThis;
globalThis.self = globalThis;
globalThis.top = globalThis;
