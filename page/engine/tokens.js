// Formula tokenizer: turns the text after "=" into a flat list of tokens.

// A sheet name, quoted ('…' with '' for an apostrophe) or bare, as written before "!".
const RE_SRC_FEUILLE = "'(?:[^']|'')+'|[\\p{L}_][\\p{L}\\p{Nd}_.]*";
const RE_SRC_ADRESSE = '\\$?[A-Za-z]{1,3}\\$?[0-9]+';

// One reference at the current position; it must not run on into a name, a
// call or a decimal part (LOG10(, A1.5, A1B are no references).
const RE_REF = new RegExp(
  `(?:(${RE_SRC_FEUILLE})!)?(${RE_SRC_ADRESSE})(?::(${RE_SRC_ADRESSE}))?(?![\\p{L}\\p{Nd}_(.])`,
  'uy',
);
const RE_NOMBRE = /(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?/y;
const RE_IDENT = /[\p{L}_][\p{L}\p{Nd}_.]*/uy;
const RE_ESPACE = /\s/;
const OPS_DOUBLES = new Set(['<=', '>=', '<>']);
const OPS_SIMPLES = '+-*/^&=<>%';
const ERR_REF = '#REF!';

function unq(s) {
  return s.charCodeAt(0) === 39 ? s.slice(1, -1).replace(/''/g, "'") : s;
}

function lireA(re, src, i) {
  re.lastIndex = i;
  return re.exec(src);
}

// Reads a double-quoted text starting at i; returns [text, next index].
function lireTexte(src, i) {
  let v = '';
  let j = i + 1;
  for (;;) {
    const fin = src.indexOf('"', j);
    if (fin < 0) throw err('#NOM?');
    v += src.slice(j, fin);
    if (src.charCodeAt(fin + 1) !== 34) return [v, fin + 1];
    v += '"';
    j = fin + 2;
  }
}

function tokenize(src) {
  const toks = [];
  let i = 0;
  while (i < src.length) {
    const ch = src[i];
    if (RE_ESPACE.test(ch)) { i++; continue; }
    if (ch === '"') {
      const [v, j] = lireTexte(src, i);
      toks.push({ t: 'str', v });
      i = j;
      continue;
    }
    if (ch === '#') {
      if (!src.startsWith(ERR_REF, i)) throw err('#NOM?');
      toks.push({ t: 'err', v: ERR_REF });
      i += ERR_REF.length;
      continue;
    }
    const m = lireA(RE_NOMBRE, src, i) || lireA(RE_REF, src, i) || lireA(RE_IDENT, src, i);
    if (m) {
      toks.push(jetonLu(m));
      i += m[0].length;
      continue;
    }
    const deux = src.slice(i, i + 2);
    if (OPS_DOUBLES.has(deux)) { toks.push({ t: 'op', v: deux }); i += 2; continue; }
    if (OPS_SIMPLES.includes(ch)) toks.push({ t: 'op', v: ch });
    else if (ch === '(' || ch === ')') toks.push({ t: ch });
    else if (ch === ',' || ch === ';') toks.push({ t: ',' });
    else throw err('#NOM?');
    i++;
  }
  return toks;
}

// The token for a match of one of the three patterns tried above.
function jetonLu(m) {
  if (m.length === 1) {
    const c = m[0].charCodeAt(0);
    return (c >= 48 && c <= 57) || c === 46 ? { t: 'num', v: Number(m[0]) } : { t: 'id', v: m[0].toUpperCase() };
  }
  return { t: 'ref', sheet: m[1] === undefined ? null : unq(m[1]), a: m[2], b: m[3] === undefined ? null : m[3] };
}
