// The conditional-format commands change a sheet's rule list as one member,
// through the sheet mutator, so undo records it.

import { setSheetMember } from '../grid/mutations.js';

export function setRules(sheet, rules) {
  setSheetMember(sheet, 'cf', rules);
}

export function appendRule(sheet, rule) {
  setRules(sheet, [...sheet.cf, rule]);
}
