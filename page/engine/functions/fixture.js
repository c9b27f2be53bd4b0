// The small sheet the function tests compute on, and the comparison of a table
// of formulas with their expected values.
import { classeurDeTest, E } from '../../test-support/formules.js';

export { E };

// Raw cell texts, as a person would type them.
export const FEUILLE = {
  // criteria: a number, a word, the same number, that number as text; A5:A6 empty
  A1: '10', A2: 'abc', A3: '10', A4: "'10",
  // a number, a number written as text, a boolean
  B1: '1', B2: "'2", B3: 'VRAI',
  C1: '1', C2: '2', C3: '3', C4: '4',
  D1: '10', D2: '20', D3: '10', D4: '5',
  E1: 'a', E2: 'B', E3: 'c', E4: 'ab',
  // errors among numbers
  F1: '=1/0', F2: '5', F3: '=NA()',
  G1: 'VRAI', G2: "'x", G4: '0',
  // dates typed in both notations, and a word
  H1: '15/01/2024', H2: '2023-12-31', H3: '01/02/2024', H4: "'x",
  I1: 'Mobilier', I2: 'Papeterie', I3: 'Mobilier', I4: 'Informatique', I5: 'mobilier',
  J1: '100', J2: '50', J3: '200', J4: '300', J5: "'x", J6: '40',
  // large, nearly equal numbers
  K1: '1000000004', K2: '1000000007', K3: '1000000013', K4: '1000000016',
  K5: '1000000000000004', K6: '1000000000000007', K7: '1000000000000013', K8: '1000000000000016',
  L1: '0,1', L2: '0,1', L3: '0,1', L4: '0,1', L5: '0,1', L6: '0,1', L7: '0,1', L8: '0,1', L9: '0,1', L10: '0,1',
  M1: 'VRAI', M2: 'FAUX', M3: 'VRAI',
  N1: '1', N2: '2', N3: '3', O1: '4', O2: '5', O3: '6',
};

export function feuilleDeTest() {
  return classeurDeTest({ Feuille1: FEUILLE });
}

export const environ = (x) => ({ environ: x });

function conforme(obtenu, attendu) {
  if (typeof obtenu === 'number' && !Number.isFinite(obtenu)) return false;
  if (attendu && typeof attendu === 'object' && 'environ' in attendu) {
    return typeof obtenu === 'number' && Math.abs(obtenu - attendu.environ) <= 1e-9 * Math.max(1, Math.abs(attendu.environ));
  }
  if (typeof attendu === 'function') return attendu(obtenu);
  return JSON.stringify(obtenu) === JSON.stringify(attendu);
}

// Rows [formula, expected] or [formula, expected, language]; returns the rows
// whose value differs, as readable lines.
export function ecarts(valeur, lignes) {
  const fautes = [];
  for (const [formule, attendu, langue = 'fr'] of lignes) {
    const obtenu = valeur(formule, langue);
    if (!conforme(obtenu, attendu)) fautes.push(`${formule} [${langue}] → ${JSON.stringify(obtenu)}, expected ${JSON.stringify(attendu)}`);
  }
  return fautes;
}
