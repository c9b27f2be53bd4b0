// Evaluates formulas the way a cell does, through the page's own parser and
// evaluator, on a small workbook described by raw cell texts in A1 notation.
import './globals.js';
import '../engine/functions/index.js';
import { parseA1 } from '../engine/addresses.js';
import { cellValue, clearCaches } from '../engine/evaluator.js';
import { setWorkbook } from '../engine/open-workbook.js';
import { K } from '../engine/values.js';
import { inLanguage } from '../i18n/lang.js';

// The formula under test goes in the sheet's last cell, away from the fixtures.
const BROUILLON = { r: 199, c: 29 };

// feuilles: { "Feuille1": { A1: "10", B1: "'texte", C1: "=1/0" }, … }; the first is sheet 0.
export function classeurDeTest(feuilles) {
  const sheets = Object.entries(feuilles).map(([name, contenu]) => {
    const cells = {};
    for (const [adresse, v] of Object.entries(contenu)) {
      const { r, c } = parseA1(adresse);
      cells[K(r, c)] = { v };
    }
    return { name, cells };
  });
  const classeur = { title: 'Test', sheets, active: 0, names: {} };

  // The value the scratch cell takes, errors as { erreur: code } so that
  // tables compare them with plain objects.
  function valeur(formule, langue = 'fr') {
    setWorkbook(classeur);
    return inLanguage(langue, () => {
      classeur.sheets[0].cells[K(BROUILLON.r, BROUILLON.c)] = { v: formule };
      clearCaches();
      const v = cellValue(0, BROUILLON.r, BROUILLON.c);
      return v !== null && typeof v === 'object' && 'code' in v ? { erreur: v.code } : v;
    });
  }
  return { classeur, valeur };
}

export const E = (code) => ({ erreur: code });
