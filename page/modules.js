// Every module of the page, by name: the start-up loads them all, and the
// diagnostic surface reads their exported names.
import * as lang from './i18n/lang.js';
import * as language from './i18n/language.js';
import * as addresses from './engine/addresses.js';
import * as coerce from './engine/coerce.js';
import * as dates from './engine/dates.js';
import * as evaluator from './engine/evaluator.js';
import * as formats from './engine/formats.js';
import * as formulaShape from './engine/formula-shape.js';
import * as formulaLocale from './engine/formula-locale.js';
import * as literals from './engine/literals.js';
import * as openWorkbook from './engine/open-workbook.js';
import * as parser from './engine/parser.js';
import * as rewrite from './engine/rewrite.js';
import * as specialForms from './engine/special-forms.js';
import * as textFormat from './engine/text-format.js';
import * as tokens from './engine/tokens.js';
import * as values from './engine/values.js';
import * as fnArgs from './engine/functions/args.js';
import * as fnCatalogue from './engine/functions/catalogue.js';
import * as fnDates from './engine/functions/dates.js';
import * as fnFinance from './engine/functions/finance.js';
import * as fnInfo from './engine/functions/info.js';
import * as fnLogic from './engine/functions/logic.js';
import * as fnLookup from './engine/functions/lookup.js';
import * as fnMath from './engine/functions/math.js';
import * as fnStats from './engine/functions/stats.js';
import * as fnText from './engine/functions/text.js';
import * as actions from './shell/actions.js';
import * as controls from './shell/controls.js';
import * as cellInput from './grid/cell-input.js';
import * as clipboard from './grid/clipboard.js';
import * as clipboardEvents from './grid/clipboard-events.js';
import * as clipboardFormats from './grid/clipboard-formats.js';
import * as completion from './grid/completion.js';
import * as contextMenu from './grid/context-menu.js';
import * as demo from './grid/demo.js';
import * as editState from './grid/edit-state.js';
import * as editing from './grid/editing.js';
import * as editorBox from './grid/editor-box.js';
import * as fill from './grid/fill.js';
import * as fillHandle from './grid/fill-handle.js';
import * as fillSeries from './grid/fill-series.js';
import * as history from './grid/history.js';
import * as keyboard from './grid/keyboard.js';
import * as merges from './grid/merges.js';
import * as mouse from './grid/mouse.js';
import * as mutations from './grid/mutations.js';
import * as paste from './grid/paste.js';
import * as pointMode from './grid/point-mode.js';
import * as render from './grid/render.js';
import * as selectionState from './grid/selection-state.js';
import * as selection from './grid/selection.js';
import * as sheetChange from './grid/sheet-change.js';
import * as storage from './grid/storage.js';
import * as table from './grid/table.js';
import * as textFit from './grid/text-fit.js';
import * as undo from './grid/undo.js';
import * as viewport from './grid/viewport.js';
import * as workbook from './grid/workbook.js';
import * as definedNames from './tools/defined-names.js';
import * as freeze from './tools/freeze.js';
import * as insertFunction from './tools/insert-function.js';
import * as menus from './tools/menus.js';
import * as nameBox from './tools/name-box.js';
import * as namesDialog from './tools/names-dialog.js';
import * as newWorkbook from './tools/new-workbook.js';
import * as replaceGuard from './tools/replace-guard.js';
import * as ribbon from './tools/ribbon.js';
import * as sheetActions from './tools/sheet-actions.js';
import * as sheetEdits from './tools/sheet-edits.js';
import * as sheetNames from './tools/sheet-names.js';
import * as sheets from './tools/sheets.js';
import * as tabs from './tools/tabs.js';
import * as tabStrip from './tools/tab-strip.js';
import * as title from './tools/title.js';
import * as viewCommands from './tools/view-commands.js';
import * as workbookEdits from './tools/workbook-edits.js';
import * as kvStore from './tools/kv-store.js';
import * as fileState from './tools/file-state.js';
import * as workbookFile from './tools/workbook-file.js';
import * as files from './tools/files.js';
import * as csv from './tools/csv.js';
import * as csvCommands from './tools/csv-commands.js';
import * as print from './tools/print.js';
import * as condfmtActions from './tools/condfmt-actions.js';
import * as condfmtCommands from './tools/condfmt-commands.js';
import * as condfmtDialog from './tools/condfmt-dialog.js';
import * as condfmtEdits from './tools/condfmt-edits.js';
import * as condfmtRules from './tools/condfmt-rules.js';
import * as formatTarget from './tools/format-target.js';
import * as formatCommands from './tools/format-commands.js';
import * as numberFormat from './tools/number-format.js';
import * as borders from './tools/borders.js';
import * as merge from './tools/merge.js';
import * as painter from './tools/painter.js';
import * as clear from './tools/clear.js';
import * as autosum from './tools/autosum.js';
import * as noteDialog from './tools/note-dialog.js';
import * as linkDialog from './tools/link-dialog.js';
import * as headerRow from './tools/header-row.js';
import * as rows from './tools/rows.js';
import * as sort from './tools/sort.js';
import * as sortOrder from './tools/sort-order.js';
import * as structural from './tools/structural.js';
import * as structuralPlan from './tools/structural-plan.js';
import * as chartData from './tools/chart-data.js';
import * as charts from './tools/charts.js';
import * as chartConfig from './tools/chart-config.js';
import * as chartLibrary from './tools/chart-library.js';
import * as chartCards from './tools/chart-cards.js';
import * as languageSwitch from './tools/language-switch.js';
import * as autoFilter from './tools/auto-filter.js';
import * as filterMenu from './tools/filter-menu.js';
import * as validation from './tools/validation.js';
import * as validationDialog from './tools/validation-dialog.js';
import * as duplicates from './tools/duplicates.js';
import * as splitText from './tools/split-text.js';
import * as findReplace from './tools/find-replace.js';
import * as pivotFields from './tools/pivot-fields.js';
import * as pivotFormulas from './tools/pivot-formulas.js';
import * as pivot from './tools/pivot.js';
import * as pivotDialog from './tools/pivot-dialog.js';
import * as hostLink from './host-link/host-link.js';
import * as versions from './host-link/versions.js';
import * as heartbeat from './host-link/heartbeat.js';
import * as updateState from './host-link/update-state.js';
import * as updateButton from './host-link/update-button.js';
import * as updateOffer from './host-link/update-offer.js';
import * as updateCheck from './host-link/update-check.js';
import * as updateInstall from './host-link/update-install.js';
import * as startup from './host-link/startup.js';

export const MODULES = {
  lang,
  language,
  addresses,
  coerce,
  dates,
  evaluator,
  formats,
  formulaShape,
  formulaLocale,
  literals,
  openWorkbook,
  parser,
  rewrite,
  specialForms,
  textFormat,
  tokens,
  values,
  fnArgs,
  fnCatalogue,
  fnDates,
  fnFinance,
  fnInfo,
  fnLogic,
  fnLookup,
  fnMath,
  fnStats,
  fnText,
  actions,
  controls,
  cellInput,
  clipboard,
  clipboardEvents,
  clipboardFormats,
  completion,
  contextMenu,
  demo,
  editState,
  editing,
  editorBox,
  fill,
  fillHandle,
  fillSeries,
  history,
  keyboard,
  merges,
  mouse,
  mutations,
  paste,
  pointMode,
  render,
  selectionState,
  selection,
  sheetChange,
  storage,
  table,
  textFit,
  undo,
  viewport,
  workbook,
  definedNames,
  freeze,
  insertFunction,
  menus,
  nameBox,
  namesDialog,
  newWorkbook,
  replaceGuard,
  ribbon,
  sheetActions,
  sheetEdits,
  sheetNames,
  sheets,
  tabs,
  tabStrip,
  title,
  viewCommands,
  workbookEdits,
  kvStore,
  fileState,
  workbookFile,
  files,
  csv,
  csvCommands,
  print,
  condfmtActions,
  condfmtCommands,
  condfmtDialog,
  condfmtEdits,
  condfmtRules,
  formatTarget,
  formatCommands,
  numberFormat,
  borders,
  merge,
  painter,
  clear,
  autosum,
  noteDialog,
  linkDialog,
  headerRow,
  rows,
  sort,
  sortOrder,
  structural,
  structuralPlan,
  chartData,
  charts,
  chartConfig,
  chartLibrary,
  chartCards,
  languageSwitch,
  autoFilter,
  filterMenu,
  validation,
  validationDialog,
  duplicates,
  splitText,
  findReplace,
  pivotFields,
  pivotFormulas,
  pivot,
  pivotDialog,
  hostLink,
  versions,
  heartbeat,
  updateState,
  updateButton,
  updateOffer,
  updateCheck,
  updateInstall,
  startup,
};
