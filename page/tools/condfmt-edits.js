// Every change the conditional-format commands make to the workbook goes
// through this one writer of a sheet's rule list.

export function setRules(sheet, rules) {
  sheet.cf = rules;
}

export function appendRule(sheet, rule) {
  setRules(sheet, [...sheet.cf, rule]);
}
