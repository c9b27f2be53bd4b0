// Loads the page's own script files into one fresh global scope, as the
// browser does with the assembled document, so that Node tests exercise the
// very code the page runs. The start-up script is left out: it drives the DOM.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const PAGE = path.join(__dirname, '..');
const DEMARRAGE = 'host-link/startup.js';

function memoireLocale(initial = {}) {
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

function scriptsDeLaPage() {
  return JSON.parse(fs.readFileSync(path.join(PAGE, 'scripts.json'), 'utf8'))
    .filter((f) => f !== DEMARRAGE);
}

// options.globals: extra globals (window-like stubs) set before the scripts run;
// options.storage: initial local-storage entries; options.languages: navigator.languages.
// Returns a proxy: reading a property evaluates that name in the page's scope,
// so top-level const and let bindings are reachable too; `eval(code)` runs
// code in that scope and `enLangue(code, action)` runs an action in a language.
function loadPage(options = {}) {
  const contexte = {
    console, setTimeout, clearTimeout, setInterval, clearInterval, queueMicrotask,
    localStorage: memoireLocale(options.storage),
    navigator: { languages: options.languages || ['fr-CA'], language: (options.languages || ['fr-CA'])[0], userAgent: 'node' },
    ...options.globals,
  };
  contexte.window = contexte;
  contexte.self = contexte;
  contexte.top = contexte;
  vm.createContext(contexte);
  vm.runInContext(fs.readFileSync(path.join(PAGE, 'i18n/translations.js'), 'utf8'), contexte, { filename: 'i18n/translations.js' });
  for (const f of scriptsDeLaPage()) {
    vm.runInContext(fs.readFileSync(path.join(PAGE, f), 'utf8'), contexte, { filename: f });
  }
  const evaluer = (code) => vm.runInContext(code, contexte);
  // Runs an action with the interface language set, restoring it afterwards.
  const enLangue = (code, action) => {
    const avant = evaluer('LANG');
    evaluer(`LANG = ${JSON.stringify(code)}`);
    try { return action(); } finally { evaluer(`LANG = ${JSON.stringify(avant)}`); }
  };
  return new Proxy({}, {
    get(_, nom) {
      if (nom === 'eval') return evaluer;
      if (nom === 'enLangue') return enLangue;
      if (nom === 'context') return contexte;
      if (typeof nom !== 'string' || !/^[A-Za-z_$][\w$]*$/.test(nom)) return undefined;
      return evaluer(`typeof ${nom} === 'undefined' ? undefined : ${nom}`);
    },
  });
}

module.exports = { loadPage, memoireLocale, scriptsDeLaPage };
