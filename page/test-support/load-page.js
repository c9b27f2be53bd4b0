// A whole page in a fresh global scope of its own, as the browser runs the
// assembled document, for tests that need the page's state from its start:
// its own storage, languages, clock and stand-ins of the browser's objects.
// The start-up itself is not run: it drives the document. Returns the page's
// diagnostic surface (the same `grivo` the browser gets).
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';
import { buildSync } from 'esbuild';
import { memoireLocale, TRADUCTIONS_SOURCE } from './globals.js';

export { memoireLocale };

const ICI = path.dirname(fileURLToPath(import.meta.url));
let script = null;
// Each page's global scope, by its surface.
const GLOBALS = new WeakMap();

// The page's modules, bundled once per test process.
function scriptDeLaPage() {
  if (!script) {
    const sortie = buildSync({
      stdin: {
        contents: "import { MODULES } from '../modules.js'; import { surface } from '../surface.js'; globalThis.grivo = surface(MODULES);",
        resolveDir: ICI,
        loader: 'js',
      },
      bundle: true,
      format: 'iife',
      write: false,
    });
    script = new vm.Script(sortie.outputFiles[0].text, { filename: 'page.js' });
  }
  return script;
}

// options.globals: extra globals (window-like stand-ins) set before the page
// loads; options.storage: initial local-storage entries; options.languages:
// navigator.languages; options.config: the configuration object a host
// would write in (none by default). The interface language is chosen as at
// start-up.
// Without a layout, sizes never change: the observer never reports.
class QuietResizeObserver {
  observe() {}
  disconnect() {}
}

export function loadPage(options = {}) {
  const langues = options.languages || ['fr-CA'];
  const contexte = {
    console, setTimeout, clearTimeout, setInterval, clearInterval, queueMicrotask,
    ResizeObserver: QuietResizeObserver,
    getComputedStyle: () => ({ fontFamily: '', getPropertyValue: () => '' }),
    localStorage: memoireLocale(options.storage),
    navigator: { languages: langues, language: langues[0], userAgent: 'node' },
    ...options.globals,
  };
  contexte.window = contexte;
  contexte.self = contexte;
  contexte.top = contexte;
  vm.createContext(contexte);
  const config = JSON.stringify(options.config ?? null);
  vm.runInContext(`${TRADUCTIONS_SOURCE}\nconst GRIVO_CONFIG = ${config};`, contexte, { filename: 'i18n/translations.js' });
  scriptDeLaPage().runInContext(contexte);
  const grivo = contexte.grivo;
  grivo.setLang(grivo.langueInitiale());
  GLOBALS.set(grivo, contexte);
  return grivo;
}

// The global scope of a page made by loadPage: what its code may have left on
// its window.
export function pageGlobal(grivo) {
  return GLOBALS.get(grivo);
}
