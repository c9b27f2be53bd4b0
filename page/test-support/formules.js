// Evaluates formulas the way a cell does, through the page's own parser and
// evaluator, on a small workbook described by raw cell texts in A1 notation.
'use strict';
const { loadPage } = require('./load-page');

// The formula under test goes in the sheet's last cell, away from the fixtures.
const BROUILLON = { r: 199, c: 29 };

// feuilles: { "Feuille1": { A1: "10", B1: "'texte", C1: "=1/0" }, … }; the first is sheet 0.
function classeurDeTest(feuilles, options = {}) {
  const p = loadPage(options);
  const sheets = Object.entries(feuilles).map(([name, contenu]) => {
    const cells = {};
    for (const [adresse, v] of Object.entries(contenu)) {
      const { r, c } = p.parseA1(adresse);
      cells[p.K(r, c)] = { v };
    }
    return { name, cells };
  });
  p.eval(`wb = ${JSON.stringify({ title: 'Test', sheets, active: 0, names: {} })}`);

  // The value the scratch cell takes, errors as { erreur: code } so that
  // tables compare them with plain objects.
  function valeur(formule, langue = 'fr') {
    return p.enLangue(langue, () => {
      p.eval(`wb.sheets[0].cells[K(${BROUILLON.r}, ${BROUILLON.c})] = { v: ${JSON.stringify(formule)} }; clearCaches();`);
      const v = p.eval(`cellValue(0, ${BROUILLON.r}, ${BROUILLON.c})`);
      return v !== null && typeof v === 'object' && 'code' in v ? { erreur: v.code } : v;
    });
  }
  return { p, valeur };
}

const E = (code) => ({ erreur: code });

module.exports = { classeurDeTest, E };
