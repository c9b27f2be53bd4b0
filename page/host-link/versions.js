// Version texts compared as the host compares them: the first three runs of
// digits, any other character only separating them.

const RUNS = /[0-9]+/g;

export function verNum(v) {
  if (v === undefined || v === null) return [];
  return (String(v).match(RUNS) || []).slice(0, 3).map(Number);
}

export function newerThan(a, b) {
  const na = verNum(a);
  const nb = verNum(b);
  for (let i = 0; i < 3; i++) {
    const d = (na[i] || 0) - (nb[i] || 0);
    if (d !== 0) return d > 0;
  }
  return false;
}
