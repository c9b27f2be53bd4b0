// The heartbeat stream: while it is open the host stays alive. It is never
// read, and the browser reconnects by itself after a drop.
//
// A browser keeps at most six connections to one host, so a stream per window
// would leave a seventh window waiting for ever. The windows of the page share
// one stream instead: the window holding the lock keeps it open, and when that
// window closes the lock passes to another window, which opens its own. Where
// the browser has no locks, each window keeps its own stream.

import { GRIVO_CONFIG } from './host-link.js';

const VERROU_VIE = 'grivo-vie';

function ouvrirFlux() {
  return new EventSource('/grivo/vie?jeton=' + encodeURIComponent(GRIVO_CONFIG.jeton));
}

// A stream the host refuses (a page left from an earlier host process) is
// closed for good: the lock goes on to a window that can keep the host alive.
function garderFlux() {
  return new Promise((lacher) => {
    const flux = ouvrirFlux();
    flux.addEventListener('error', () => {
      if (flux.readyState === EventSource.CLOSED) lacher();
    });
  });
}

export function ouvrirVie() {
  if (navigator.locks && typeof navigator.locks.request === 'function') navigator.locks.request(VERROU_VIE, garderFlux);
  else ouvrirFlux();
}
