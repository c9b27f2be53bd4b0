// Finance functions. Rates are per period and amounts are signed: money
// received is positive, money paid out negative.

import { N, pmt } from './args.js';
import { C_FIN, def } from './catalogue.js';
import { nombreFini } from '../coerce.js';

// A finite amount, and a plain zero where the sign rules give a negative one.
function montant(x) {
  return nombreFini(x) || 0;
}

def(C_FIN, 'PMT', 'VPM', 'VPM(taux; npm; va; [vc]; [type])', 'Paiement périodique d’un prêt.',
  (taux, npm, va, vc, type) => montant(pmt(N(taux), N(npm), N(va), N(vc), N(type))));

def(C_FIN, 'FV', 'VC', 'VC(taux; npm; vpm; [va]; [type])', 'Valeur future d’un placement.',
  (taux, npm, vpm, va, type) => {
    const r = N(taux);
    const n = N(npm);
    const p = N(vpm);
    const pv = N(va);
    const t = N(type);
    if (r === 0) return montant(-(pv + p * n));
    const q = Math.pow(1 + r, n);
    return montant(-(pv * q + (p * (1 + r * t) * (q - 1)) / r));
  });

def(C_FIN, 'PV', 'VA', 'VA(taux; npm; vpm; [vc]; [type])', 'Valeur actuelle d’une série de paiements.',
  (taux, npm, vpm, vc, type) => {
    const r = N(taux);
    const n = N(npm);
    const p = N(vpm);
    const fv = N(vc);
    const t = N(type);
    if (r === 0) return montant(-(fv + p * n));
    const q = Math.pow(1 + r, n);
    return montant(-(fv + (p * (1 + r * t) * (q - 1)) / r) / q);
  });
