// The one refresh after the active sheet or the whole workbook changed (undo,
// a file opened, another window's save, a language change). The sheet
// commands give the full refresh; undo gives a minimal one until they do.

let refresh = () => {};

export function setSheetChangeRefresh(f) {
  refresh = f;
}

export function afterSheetChange(full) {
  refresh(full);
}
