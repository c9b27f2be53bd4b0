// Formulas filled down or across differ only by their references: "=A2*2"
// and "=A3*2" have one shape, "=@*2", with the corners "A2" and "A3". The
// parser reads each shape once; a later formula of that shape gets a copy of
// the tree with its own corners put in. The shape is cut by a walk over
// character codes that takes an address exactly where the scanner would see a
// reference; anything the walk is not sure of (a sheet name, a quote, a "$"
// outside an address, an unclosed text) gives no shape, and that formula is
// simply parsed.

// Stands for a corner in a shape; never typed in a formula outside a text.
const CORNER = '\u0001';
const RE_NUMBER = /(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?/y;

// Characters of names and addresses; every non-ASCII character is taken in
// too, so a word holding one is never taken for an address.
function isWordCode(ch) {
  return (ch >= 65 && ch <= 90) || (ch >= 97 && ch <= 122) || (ch >= 48 && ch <= 57) ||
    ch === 95 || ch === 46 || ch === 36 || ch > 127;
}

function isDigitOrDot(ch) {
  return (ch >= 48 && ch <= 57) || ch === 46;
}

// Index just after the text opened by the quote at i, or -1 when never closed.
function afterText(src, i) {
  let j = i + 1;
  for (;;) {
    const k = src.indexOf('"', j);
    if (k < 0) return -1;
    if (src.charCodeAt(k + 1) !== 34) return k + 1;
    j = k + 2;
  }
}

// {key, corners} for a formula's text (without "="), or null; corners holds
// each address's row and column, one after the other.
export function formulaShape(src) {
  const corners = [];
  let key = '';
  let copied = 0;
  let i = 0;
  const n = src.length;
  while (i < n) {
    const ch = src.charCodeAt(i);
    if (ch === 34) {
      i = afterText(src, i);
      if (i < 0) return null;
    } else if (ch === 39 || ch === 33 || ch === 1) {
      return null; // a quoted or named sheet, an error literal, the placeholder itself
    } else if (isDigitOrDot(ch)) {
      RE_NUMBER.lastIndex = i;
      i = RE_NUMBER.test(src) ? RE_NUMBER.lastIndex : i + 1;
    } else if (isWordCode(ch)) {
      let j = i + 1;
      while (j < n && isWordCode(src.charCodeAt(j))) j++;
      if (src.charCodeAt(j) !== 40 && readAddress(src, i, j, corners)) {
        key += src.slice(copied, i) + CORNER;
        copied = j;
      } else if (src.slice(i, j).includes('$')) {
        return null;
      }
      i = j;
    } else {
      i++;
    }
  }
  return corners.length ? { key: key + src.slice(copied), corners } : null;
}

function isLetter(ch) {
  return (ch >= 65 && ch <= 90) || (ch >= 97 && ch <= 122);
}

function isDigit(ch) {
  return ch >= 48 && ch <= 57;
}

// Whether src[i, j) is an address ($? 1 to 3 letters, $? digits); if so its
// row and column go onto corners, as the scanner's rule reads them.
function readAddress(src, i, j, corners) {
  let k = i;
  if (src.charCodeAt(k) === 36) k++;
  let c = 0;
  const lettres = k;
  while (k < j && isLetter(src.charCodeAt(k))) c = c * 26 + ((src.charCodeAt(k++) | 32) - 96);
  if (k === lettres || k - lettres > 3) return false;
  if (src.charCodeAt(k) === 36) k++;
  const chiffres = k;
  let r = 0;
  while (k < j && isDigit(src.charCodeAt(k))) r = r * 10 + (src.charCodeAt(k++) - 48);
  if (k !== j || k === chiffres || k - chiffres > 15) return false;
  corners.push(r - 1, c - 1);
  return true;
}

// The tree of a shape for another formula of that shape: the references, in
// the order of the text, take the given corners. Null when the tree does not
// hold one reference per corner.
export function treeWithCorners(tree, corners) {
  const state = { corners, i: 0 };
  const copy = withCorners(tree, state);
  return state.i === corners.length ? copy : null;
}

function withCorners(n, state) {
  const k = state.corners;
  switch (n.k) {
    case 'ref': {
      const i = state.i;
      state.i += 2;
      return { k: 'ref', sheet: n.sheet, r: k[i], c: k[i + 1] };
    }
    case 'range': {
      const i = state.i;
      state.i += 4;
      return {
        k: 'range', sheet: n.sheet,
        r1: Math.min(k[i], k[i + 2]), c1: Math.min(k[i + 1], k[i + 3]),
        r2: Math.max(k[i], k[i + 2]), c2: Math.max(k[i + 1], k[i + 3]),
      };
    }
    case 'bin': return { k: 'bin', op: n.op, a: withCorners(n.a, state), b: withCorners(n.b, state) };
    case 'un':
    case 'pct': return { k: n.k, a: withCorners(n.a, state) };
    case 'fn': {
      const args = new Array(n.args.length);
      for (let a = 0; a < args.length; a++) args[a] = withCorners(n.args[a], state);
      return { k: 'fn', name: n.name, args };
    }
    default: return n;
  }
}

// Whether two trees are the same, node for node.
export function sameTree(x, y) {
  if (x === y) return true;
  if (typeof x !== 'object' || typeof y !== 'object' || x === null || y === null) return false;
  const kx = Object.keys(x);
  if (kx.length !== Object.keys(y).length) return false;
  return kx.every((k) => sameTree(x[k], y[k]));
}
