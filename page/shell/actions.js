// The one dispatcher of the page's commands. Every control, menu entry,
// shortcut and dialog button names its command by an action name; each
// feature registers the commands it owns when its module loads. A name of
// the table whose feature is not there yet does nothing, so its control can
// be drawn before the feature lands; a name outside the table is a mistake
// in the page itself and is refused loudly.

export const ACTION_NAMES = Object.freeze([
  'undo', 'redo', 'cut', 'copy', 'paste', 'pasteValues', 'pasteFormats', 'pasteTranspose',
  'painter', 'bold', 'italic', 'underline', 'strike', 'wrap', 'color', 'fill', 'borders',
  'al', 'valign', 'indent', 'pct', 'thousands', 'dec+', 'dec-', 'merge', 'unmerge',
  'clearAll', 'clearFmt', 'clearContent', 'clearNotes', 'clearLinks', 'autosum', 'note', 'link',
  'fx', 'fxcat', 'recalc', 'showFormulas', 'sortAsc', 'sortDesc',
  'insRow', 'insCol', 'delRow', 'delCol', 'hideRows', 'hideCols', 'unhide', 'autoRowH',
  'freezeSel', 'freezeRow', 'freezeCol', 'unfreeze',
  'addSheet', 'names', 'sheetRename', 'sheetDup', 'sheetLeft', 'sheetRight', 'sheetDelAsk', 'sheetDel',
  'chart', 'cf', 'cfAsk', 'cfClear', 'cfClearAll', 'filter', 'filterClear',
  'dedupe', 'split', 'validation', 'dvpick', 'find', 'find-close', 'find-next', 'find-rep', 'find-all',
  'pivot', 'new', 'open', 'save', 'saveAs', 'import', 'export', 'print',
  'update', 'install-update', 'langue', 'modal-close',
]);

const KNOWN = new Set(ACTION_NAMES);
const handlers = new Map();

function checkName(act) {
  if (!KNOWN.has(act)) throw new Error(`unknown action "${act}"`);
}

// table: { actionName: (value, element) => … }, value being the element's
// data-v (undefined without one).
export function registerActions(table) {
  for (const [act, run] of Object.entries(table)) {
    checkName(act);
    if (handlers.has(act)) throw new Error(`action "${act}" is registered twice`);
    if (typeof run !== 'function') throw new TypeError(`action "${act}" needs a function`);
    handlers.set(act, run);
  }
}

export function actionReady(act) {
  return handlers.has(act);
}

export function doAct(act, el) {
  checkName(act);
  const run = handlers.get(act);
  if (run) run(el && el.dataset ? el.dataset.v : undefined, el);
}
