// Runs once the whole application script has been read.
(function demarrerPage() {
  if (LOCAL) ouvrirVie();
})();
