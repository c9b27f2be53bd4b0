// The application script: every module, the diagnostic surface, then the start-up.

import { demarrerPage } from './host-link/startup.js';
import { MODULES } from './modules.js';
import { surface } from './surface.js';

window.grivo = surface(MODULES);
demarrerPage();
