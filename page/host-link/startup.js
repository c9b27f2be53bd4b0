// Runs once the whole application script has been read.
(function demarrerPage() {
  appliquerLangue();
  if (LOCAL) ouvrirVie();
  restaurerZoom();
  wb = loadWorkbook();
  document.getElementById('wb-title').value = wb.title || t('Classeur sans titre');
  buildGrid();
  const gardee = cur().sel;
  if (gardee) setSel(gardee.ar, gardee.ac, gardee.er, gardee.ec);
  applyColWidths();
  render();
  brancherControles();
  document.getElementById('grid-wrap').addEventListener('scroll', onGridScroll, { passive: true });
  document.getElementById('grid-wrap').focus({ preventScroll: true });
})();
