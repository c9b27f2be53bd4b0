// Every change the conditional-format commands make to the workbook goes
// through this one writer of a sheet's rule list, itself on the mutators.

import { setSheetMember } from '../grid/mutations.js';

export function setRules(sheet, rules) {
  setSheetMember(sheet, 'cf', rules);
}

export function appendRule(sheet, rule) {
  setRules(sheet, [...sheet.cf, rule]);
}
