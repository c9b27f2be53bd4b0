// The open workbook. Commands change it in place; it is replaced as a whole
// only through setWorkbook (start-up, a file opened, another window's save).

export let wb = null;

export function setWorkbook(w) {
  wb = w;
}
