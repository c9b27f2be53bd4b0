// The host writes its configuration object over the marker below; served
// unchanged (site mode) the page has none.
const GRIVO_CONFIG = /*GRIVO_CONFIG*/null;
const LOCAL = !!(GRIVO_CONFIG && GRIVO_CONFIG.local === true);

// The heartbeat stream is never read: its being open keeps the host alive,
// and the browser reconnects by itself after a drop.
function ouvrirVie() {
  return new EventSource('/grivo/vie?jeton=' + encodeURIComponent(GRIVO_CONFIG.jeton));
}

// Inside a frame (or when the test throws across origins) the page is not its own window.
const STANDALONE = (() => { try { return window.top === window.self; } catch { return false; } })();
