// The conditional-format commands without a dialog: adding a rule that needs
// no value, and clearing the selection's rules or all the sheet's rules. Each
// is one undo step.

import { parseRange } from '../engine/addresses.js';
import { rangeStr, rectsOverlap } from '../engine/values.js';
import { pushUndo } from '../grid/history.js';
import { changed } from '../grid/render.js';
import { isSingle, sel, selRect } from '../grid/selection-state.js';
import { currentRegion } from '../grid/selection.js';
import { cur } from '../grid/workbook.js';
import { appendRule, setRules } from './condfmt-edits.js';
import { PLAIN_RULES } from './condfmt-rules.js';

// The cells a new rule covers: the selection, or the data block around the
// active cell when a single cell is selected.
export function ruleTarget() {
  const g = selRect();
  return rangeStr(isSingle(g) ? currentRegion(sel.ar, sel.ac) : g);
}

export function addCF(type) {
  if (!PLAIN_RULES.includes(type)) return;
  pushUndo();
  appendRule(cur(), { range: ruleTarget(), type });
  changed();
}

// A rule touching the selection by one cell goes whole; a rule whose range
// does not read touches nothing and stays.
export function clearCF(all) {
  pushUndo();
  const sheet = cur();
  const g = selRect();
  setRules(sheet, all ? [] : sheet.cf.filter((rule) => {
    const area = parseRange(rule.range);
    return !area || !rectsOverlap(area, g);
  }));
  changed();
}
