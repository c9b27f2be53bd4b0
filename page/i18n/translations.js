const GRIVO_TRADUCTIONS = /*GRIVO_TRADUCTIONS*/{
// Clé = phrase française ; valeurs = [anglais, espagnol, allemand, portugais].
// — catégories de fonctions
// — descriptions des fonctions
// — mots des arguments
// — textes de l’interface
"Tout sélectionner": ["Select all", "Seleccionar todo", "Alles auswählen", "Selecionar tudo"],
"Exporter la feuille en CSV…": ["Export sheet as CSV…", "Exportar la hoja a CSV…", "Blatt als CSV exportieren…", "Exportar a planilha em CSV…"],
"Copier la feuille en CSV": ["Copy sheet as CSV", "Copiar la hoja como CSV", "Blatt als CSV kopieren", "Copiar a planilha como CSV"],
"Mise à jour": ["Update", "Actualizar", "Aktualisieren", "Atualizar"],
"Télécharger": ["Download", "Descargar", "Herunterladen", "Baixar"],
"Version Windows": ["Windows version", "Versión para Windows", "Windows-Version", "Versão para Windows"],
"Version Mac": ["Mac version", "Versión para Mac", "Mac-Version", "Versão para Mac"],
"Version Linux": ["Linux version", "Versión para Linux", "Linux-Version", "Versão para Linux"],
"Rien à annuler": ["Nothing to undo", "Nada que deshacer", "Nichts rückgängig zu machen", "Nada para desfazer"],
"Rien à rétablir": ["Nothing to redo", "Nada que rehacer", "Nichts wiederherzustellen", "Nada para refazer"],
// — classeur de démonstration
}/*FIN_TRADUCTIONS*/;
