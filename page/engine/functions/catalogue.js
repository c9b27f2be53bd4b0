// The function catalogue: every function's names, category, signature and
// description, and the table from the English key to its implementation.

export const C_MATH = 'Mathématiques';
export const C_STAT = 'Statistiques';
export const C_LOG = 'Conditions et logique';
export const C_LOOK = 'Recherche';
export const C_TXT = 'Texte';
export const C_DATE = 'Date et heure';
export const C_FIN = 'Finance';
export const C_INFO = 'Information';

// Catalogue order by English key. The functions are declared in one file per
// category, so each entry takes its place from this list rather than from the
// order in which the files run; the function dialog and completion show it.
export const ORDRE_CATALOGUE = [
  'SUM', 'SUMIF', 'SUMIFS', 'SUMPRODUCT', 'PRODUCT', 'ROUND', 'ROUNDUP', 'ROUNDDOWN', 'INT', 'CEILING',
  'FLOOR', 'ABS', 'SQRT', 'POWER', 'MOD', 'EXP', 'LN', 'LOG10', 'PI', 'SIGN', 'RAND', 'RANDBETWEEN',
  'AVERAGE', 'AVERAGEIF', 'MEDIAN', 'MIN', 'MAX', 'LARGE', 'SMALL', 'RANK', 'COUNT', 'COUNTA',
  'COUNTBLANK', 'COUNTIF', 'COUNTIFS', 'STDEV', 'VAR',
  'IF', 'IFS', 'IFERROR', 'IFNA', 'AND', 'OR', 'XOR', 'NOT', 'TRUE', 'FALSE',
  'VLOOKUP', 'HLOOKUP', 'XLOOKUP', 'INDEX', 'MATCH', 'CHOOSE', 'ROWS', 'COLUMNS',
  'CONCAT', 'CONCATENATE', 'TEXTJOIN', 'LEN', 'LEFT', 'RIGHT', 'MID', 'UPPER', 'LOWER', 'PROPER',
  'TRIM', 'SUBSTITUTE', 'REPT', 'FIND', 'SEARCH', 'TEXT', 'VALUE',
  'TODAY', 'NOW', 'DATE', 'YEAR', 'MONTH', 'DAY', 'WEEKDAY', 'DAYS', 'EDATE', 'EOMONTH',
  'PMT', 'FV', 'PV',
  'ISBLANK', 'ISNUMBER', 'ISTEXT', 'ISERROR', 'ISNA', 'NA',
  'AVERAGEIFS', 'MAXIFS', 'MINIFS', 'MODE', 'PERCENTILE', 'QUARTILE',
  'TRUNC', 'MROUND', 'QUOTIENT', 'GCD', 'LCM', 'FACT', 'COMBIN', 'SIN', 'COS', 'TAN', 'RADIANS', 'DEGREES',
  'SWITCH', 'ROW', 'COLUMN', 'OFFSET', 'INDIRECT', 'CODE', 'CHAR', 'EXACT', 'HYPERLINK',
  'TIME', 'HOUR', 'MINUTE', 'SECOND', 'NETWORKDAYS', 'DATEDIF', 'ISOWEEKNUM',
];
const PLACE_CATALOGUE = new Map(ORDRE_CATALOGUE.map((en, i) => [en, i]));

export const FLIST = [];
// Keyed by upper-case names; no prototype, so no name can reach Object's members.
export const FN = Object.create(null);
export const FR2EN = Object.create(null);
export const FBYNAME = Object.create(null);
// The functions that take their argument trees unevaluated, by English key;
// the evaluator runs them itself.
export const FORMES_SPECIALES = Object.create(null);

function placeAuCatalogue(en) {
  return PLACE_CATALOGUE.has(en) ? PLACE_CATALOGUE.get(en) : ORDRE_CATALOGUE.length;
}

// fn is left out for the special forms: the evaluator runs them itself.
export function def(cat, en, fr, sig, desc, fn) {
  const f = { cat, en, fr, sig, desc };
  if (fn) FN[en] = fn;
  FR2EN[fr] = en;
  FBYNAME[en] = f;
  FBYNAME[fr] = f;
  const place = placeAuCatalogue(en);
  let i = FLIST.length;
  while (i > 0 && placeAuCatalogue(FLIST[i - 1].en) > place) i--;
  FLIST.splice(i, 0, f);
  return f;
}
