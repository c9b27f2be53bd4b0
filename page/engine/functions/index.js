// Every function family; each declares its functions in the catalogue as its
// module loads.

import './math.js';
import './stats.js';
import './logic.js';
import './lookup.js';
import './text.js';
import './dates.js';
import './finance.js';
import './info.js';
import '../special-forms.js';

