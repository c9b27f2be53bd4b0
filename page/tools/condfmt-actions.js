// The conditional-format commands by their action names, as the menu calls
// them with the entry's value; they join the dispatcher when this module loads.

import { addCF, clearCF } from './condfmt-commands.js';
import { askCF } from './condfmt-dialog.js';
import { registerActions } from '../shell/actions.js';

export const CF_ACTIONS = {
  cf: (type) => addCF(type),
  cfAsk: (type) => askCF(type),
  cfClear: () => clearCF(false),
  cfClearAll: () => clearCF(true),
};

registerActions(CF_ACTIONS);
