// What the page knows of updates: the last manifest read, and whether an
// installation is running (no save is written meanwhile; closing the dialog
// lets saving go on while the host carries on installing).

import { setInstallingCheck } from '../grid/storage.js';
import { onModalClose } from '../shell/controls.js';

// null, or { tag, notes } of the last manifest read.
export let latest = null;
export let updating = false;

export function setLatest(l) {
  latest = l;
}

export function setUpdating(on) {
  updating = on;
}

setInstallingCheck(() => updating);
onModalClose(() => setUpdating(false));
