// Rewriting the references inside formula texts: moving them with copied
// cells, following inserted and deleted rows and columns, renaming sheets and
// normalising typed formulas. Everything goes through the formula scanner, so
// texts in double quotes are never touched and a sheet name holding a double
// quote ('Écran 27"'!A1) is never taken for a text.

import { ERR_REF, addressParts, isAddressShape, isBareName, isCall, rewriteTokens, scan } from './tokens.js';
import { colName } from './values.js';

// Column ZZZ: beyond it a column needs four letters and no longer reads as a reference.
const DERNIERE_COLONNE_ECRITE = 18277;

export function refStr(x) {
  return (x.ac ? '$' : '') + colName(x.c) + (x.ar ? '$' : '') + (x.r + 1);
}

export function transformRefs(f, cb) {
  return rewriteTokens(f, (tk) => (tk.t === 'ref' ? remplacerRef(tk, cb) : undefined));
}

function remplacerRef(tk, cb) {
  const a = addressParts(tk.a);
  const b = tk.b === null ? null : addressParts(tk.b);
  // A row number beyond exact integers could not be written back as digits.
  if (!Number.isSafeInteger(a.r + 1) || (b && !Number.isSafeInteger(b.r + 1))) return undefined;
  const res = cb(tk.sheet, a, b);
  if (res === undefined) return undefined;
  if (res === null || res.some(horsDesAdresses)) return ERR_REF;
  return (tk.sheetText === null ? '' : tk.sheetText + '!') + res.map(refStr).join(':');
}

function horsDesAdresses(x) {
  return x.r < 0 || x.c < 0 || x.c > DERNIERE_COLONNE_ECRITE;
}

export function shiftFormula(f, dr, dc) {
  if (dr === 0 && dc === 0) return f;
  const bouger = (x) => ({ c: x.ac ? x.c : x.c + dc, r: x.ar ? x.r : x.r + dr, ac: x.ac, ar: x.ar });
  return transformRefs(f, (sheet, a, b) => (b ? [bouger(a), bouger(b)] : [bouger(a)]));
}

// Function names in capitals, references in their canonical form, and the
// parentheses left open closed, unless the formula ends inside a quotation.
export function normalizeFormula(f) {
  const toks = scan(f);
  let ouvertes = 0;
  const corps = rewriteTokens(f, (tk, i) => {
    if (tk.t === '(') ouvertes++;
    else if (tk.t === ')') ouvertes--;
    else if (isCall(toks, i)) return f.slice(tk.start, tk.end).toUpperCase();
    else if (tk.t === 'ref') return remplacerRef(tk, (sheet, a, b) => (b ? [a, b] : [a]));
    return undefined;
  }, toks);
  const dernier = toks[toks.length - 1];
  const enCitation = dernier && dernier.open;
  return ouvertes > 0 && !enCitation ? corps + ')'.repeat(ouvertes) : corps;
}

export function quoteSheet(n) {
  return isBareName(n) && !isAddressShape(n) ? n : "'" + n.replace(/'/g, "''") + "'";
}

// Where index x of the edited axis goes; null when its row or column is deleted.
export function indexApresStructure(x, e) {
  if (x < e.at) return x;
  if (!e.del) return x + e.n;
  return x >= e.at + e.n ? x - e.n : null;
}

// References after inserting or deleting e.n rows (e.axis "r") or columns
// ("c") at index e.at of the sheet named e.sheet (deleting when e.del).
// surActive says whether references without a sheet prefix designate that
// sheet, that is whether the text belongs to it.
export function structuralRefs(f, e, surActive) {
  const k = e.axis === 'r' ? 'r' : 'c';
  const feuille = e.sheet.toLowerCase();
  return transformRefs(f, (sheet, a, b) => {
    if (sheet === null ? !surActive : sheet.toLowerCase() !== feuille) return undefined;
    if (b === null) {
      const x = indexApresStructure(a[k], e);
      return x === null ? null : [{ ...a, [k]: x }];
    }
    const [prem, dern] = a[k] <= b[k] ? [a, b] : [b, a];
    let x1 = indexApresStructure(prem[k], e);
    let x2 = indexApresStructure(dern[k], e);
    if (x1 === null) x1 = e.at;
    if (x2 === null) x2 = e.at - 1;
    return x2 < x1 ? null : [{ ...prem, [k]: x1 }, { ...dern, [k]: x2 }];
  });
}

// Every sheet prefix naming ancien (without regard to case) is rewritten for nouveau.
export function renameSheetRefs(f, ancien, nouveau) {
  const cle = ancien.toLowerCase();
  return rewriteTokens(f, (tk) => {
    if (tk.t === 'ref' && tk.sheet !== null && tk.sheet.toLowerCase() === cle) {
      return quoteSheet(nouveau) + f.slice(tk.start + tk.sheetText.length, tk.end);
    }
    if (tk.t === 'sheet' && !tk.open && f[tk.end - 1] === '!' && tk.sheet.toLowerCase() === cle) {
      return quoteSheet(nouveau) + '!';
    }
    return undefined;
  });
}
