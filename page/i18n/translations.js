const GRIVO_TRADUCTIONS = /*GRIVO_TRADUCTIONS*/{
// Clé = phrase française ; valeurs = [anglais, espagnol, allemand, portugais].
// — catégories de fonctions
// — descriptions des fonctions
// — mots des arguments
// — textes de l’interface
"Rien à annuler": ["Nothing to undo", "Nada que deshacer", "Nichts rückgängig zu machen", "Nada para desfazer"],
"Rien à rétablir": ["Nothing to redo", "Nada que rehacer", "Nichts wiederherzustellen", "Nada para refazer"],
// — classeur de démonstration
}/*FIN_TRADUCTIONS*/;
