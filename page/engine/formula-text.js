// Cutting a formula text into the pieces that rewriting may touch and those it
// must not. Every scan of formula text (reference rewriting, normalisation,
// sheet renaming, localisation) goes through splitFormula, so that a sheet name
// holding a double quote ('Écran 27"'!A1) is never mistaken for a text.

// An identifier that calls a function: a name followed by optional spaces and "(".
export const RE_APPEL = /(?<![\p{L}\p{Nd}_.])[\p{L}_][\p{L}\p{Nd}_.]*(?=\s*\()/gu;

// Pieces in order, joined they give f back: {k: 'texte'} a double-quoted text,
// {k: 'feuille'} an apostrophe-quoted sheet name, {k: 'code'} everything else.
// A quoted piece runs to its closing mark (a doubled mark stays inside) or,
// when there is none, to the end of f and is then marked ouvert.
export function splitFormula(f) {
  const pieces = [];
  let debut = 0;
  for (let i = 0; i < f.length; i++) {
    const ch = f.charCodeAt(i);
    if (ch !== 34 && ch !== 39) continue;
    if (i > debut) pieces.push({ k: 'code', s: f.slice(debut, i), ouvert: false });
    const fin = finCitation(f, i);
    const bout = fin < 0 ? f.length : fin + 1;
    pieces.push({ k: ch === 34 ? 'texte' : 'feuille', s: f.slice(i, bout), ouvert: fin < 0 });
    debut = bout;
    i = bout - 1;
  }
  if (debut < f.length) pieces.push({ k: 'code', s: f.slice(debut), ouvert: false });
  return pieces;
}

// Index of the mark that closes the quotation opened at i, or -1.
function finCitation(f, i) {
  const marque = f[i];
  let j = i + 1;
  for (;;) {
    const k = f.indexOf(marque, j);
    if (k < 0) return -1;
    if (f[k + 1] !== marque) return k;
    j = k + 2;
  }
}
