// The one refresh after the active sheet or the whole workbook changed (undo,
// a file opened, another window's save, a language change), given by the
// sheet commands. keepSel false takes the active sheet's saved selection.

let refresh = () => {};

export function setSheetChangeRefresh(f) {
  refresh = f;
}

export function afterSheetChange(keepSel = true) {
  refresh(keepSel);
}
