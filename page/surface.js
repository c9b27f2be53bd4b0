// The one object through which tests and the developer tools reach the page:
// every exported name of every module, read live, so that state members always
// give their current value; the state members listed below can also be set.

import { setWorkbook } from './engine/open-workbook.js';
import { setShowFormulas } from './grid/render.js';
import { setLang } from './i18n/lang.js';
import { setChartLib } from './tools/chart-library.js';

const SETTERS = {
  LANG: (v) => setLang(v),
  wb: (v) => setWorkbook(v),
  showFormulas: (v) => setShowFormulas(v),
  chartLib: (v) => setChartLib(v),
};

function membre(ns, nom) {
  const set = SETTERS[nom];
  return {
    enumerable: true,
    get: () => ns[nom],
    set: set || (() => { throw new TypeError(`grivo.${nom} is read-only`); }),
  };
}

export function surface(modules) {
  const grivo = {};
  const origine = new Map();
  for (const [module, ns] of Object.entries(modules)) {
    for (const nom of Object.keys(ns)) {
      if (origine.has(nom)) throw new Error(`${nom} is exported by both ${origine.get(nom)} and ${module}`);
      origine.set(nom, module);
      Object.defineProperty(grivo, nom, membre(ns, nom));
    }
  }
  Object.freeze(grivo);
  // A name that is not on the surface is refused loudly, even from sloppy code.
  return new Proxy(grivo, {
    set(cible, nom, valeur) {
      if (!Object.hasOwn(cible, nom)) throw new TypeError(`grivo.${String(nom)} does not exist`);
      cible[nom] = valeur;
      return true;
    },
  });
}
