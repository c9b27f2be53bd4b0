const GRIVO_TRADUCTIONS = /*GRIVO_TRADUCTIONS*/{
// Clé = phrase française ; valeurs = [anglais, espagnol, allemand, portugais].
// — catégories de fonctions
// — descriptions des fonctions
// — mots des arguments
// — textes de l’interface
// — classeur de démonstration
}/*FIN_TRADUCTIONS*/;
