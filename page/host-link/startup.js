// Runs once the whole application script has been read.
(function demarrerPage() {
  appliquerLangue();
  if (LOCAL) ouvrirVie();
})();
