// The format language of TEXTE: date patterns (aaaa, mmmm, jj… and their
// English letters) and number patterns with decimals, groups and percent.

import { toNum, toStr } from './coerce.js';
import { nomsDates, pad, serialParts } from './dates.js';
import { decimales, nombreFixe, pctAff } from './formats.js';
import { err } from './values.js';

const RE_FORMAT_DATE = /aa|yy|mm|jj|dd/i;
const RE_JETON_DATE = /aaaa|yyyy|aa|yy|mmmm|mmm|mm|jjjj|dddd|jj|dd/gi;
const RE_DECIMALES_TEXTE = /[.,](0+) *(?:% *)?$/;
const RE_GROUPES_TEXTE = /#[ ,\u00a0]#/;

function jetonDate(jeton, p, noms) {
  const annee = String(p.y);
  switch (jeton.toLowerCase()) {
    case 'aaaa': case 'yyyy': return annee;
    case 'aa': case 'yy': return annee.slice(-2);
    case 'mmmm': return noms.m[p.m - 1];
    case 'mmm': return noms.s[p.m - 1];
    case 'mm': return pad(p.m);
    case 'jjjj': case 'dddd': return noms.d[(p.wd + 6) % 7];
    default: return pad(p.d);
  }
}

export function textFmt(v, f) {
  const format = typeof f === 'string' ? f : toStr(f);
  if (RE_FORMAT_DATE.test(format)) {
    const p = serialParts(toNum(v));
    if (Number.isNaN(p.y)) throw err('#NOMBRE!');
    const noms = nomsDates();
    return format.replace(RE_JETON_DATE, (jeton) => jetonDate(jeton, p, noms));
  }
  const n = toNum(v);
  const pourcent = format.includes('%');
  const m = RE_DECIMALES_TEXTE.exec(format);
  const d = m ? m[1].length : 0;
  const groupes = RE_GROUPES_TEXTE.test(format);
  const texte = nombreFixe(`texte:${d}:${groupes}`, pourcent ? n * 100 : n, { useGrouping: groupes ? 'auto' : false, ...decimales(d) });
  return pourcent ? pctAff(texte) : texte;
}
