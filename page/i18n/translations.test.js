// The translation table is edited by hand by many people: these checks keep
// every entry readable by the page and true to its French key.
import test from 'node:test';
import assert from 'node:assert';
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { fileURLToPath } from 'node:url';
import { buildSync } from 'esbuild';

const ICI = path.dirname(fileURLToPath(import.meta.url));
const PAGE = path.dirname(ICI);
const TEXTE = fs.readFileSync(path.join(ICI, 'translations.js'), 'utf8');
const DEBUT = 'const GRIVO_TRADUCTIONS = /*GRIVO_TRADUCTIONS*/{\n';
const FIN = '}/*FIN_TRADUCTIONS*/;\n';
const ENTETE = '// Clé = phrase française ; valeurs = [anglais, espagnol, allemand, portugais].';
const GROUPES = [
  '// — catégories de fonctions',
  '// — descriptions des fonctions',
  '// — mots des arguments',
  '// — textes de l’interface',
  '// — mises à jour',
  '// — graphiques et langue',
  '// — outils de données',
  '// — tableau croisé',
  '// — classeur de démonstration',
];
const FORME_ENTREE = /^"(?:[^"\\]|\\.)*": \[.*\],$/;

const corps = () => TEXTE.slice(DEBUT.length, TEXTE.length - FIN.length).split('\n').filter((l) => l !== '');

// One entry line as [key, texts], or null when the line is not valid JSON.
function lireEntree(ligne) {
  try {
    const objet = JSON.parse('{' + ligne.slice(0, -1) + '}');
    return Object.entries(objet)[0];
  } catch {
    return null;
  }
}

const entrees = () => corps().filter((l) => !l.startsWith('//')).map((l) => [l, lireEntree(l)]);

const PLACEHOLDERS = /\{[A-Za-z0-9_]+\}/g;
const BALISES = /<\/?[A-Za-z][^>]*>/g;
const trie = (texte, motif) => (texte.match(motif) || []).sort();

test('the table sits between its markers, under its heading and group comments', () => {
  assert.ok(TEXTE.startsWith(DEBUT), 'opening marker');
  assert.ok(TEXTE.endsWith(FIN), 'closing marker');
  assert.strictEqual(TEXTE.split('/*GRIVO_TRADUCTIONS*/').length, 2);
  assert.strictEqual(TEXTE.split('/*FIN_TRADUCTIONS*/').length, 2);
  const lignes = corps();
  assert.strictEqual(lignes[0], ENTETE);
  assert.strictEqual(lignes[1], GROUPES[0], 'no entry before the first group');
  assert.deepStrictEqual(lignes.filter((l) => l.startsWith('//')), [ENTETE, ...GROUPES]);
});

test('every entry is one line: a key and exactly four texts', () => {
  const fautes = [];
  for (const [ligne, entree] of entrees()) {
    if (!FORME_ENTREE.test(ligne) || !entree) fautes.push(`malformed: ${ligne}`);
    else if (!Array.isArray(entree[1]) || entree[1].length !== 4 || !entree[1].every((x) => typeof x === 'string' && x !== '')) fautes.push(`not four texts: ${ligne}`);
  }
  assert.deepStrictEqual(fautes, []);
});

test('no key appears twice (the later one would silently win)', () => {
  const vues = new Set();
  const doubles = [];
  for (const [, entree] of entrees()) {
    if (!entree) continue;
    if (vues.has(entree[0])) doubles.push(entree[0]);
    vues.add(entree[0]);
  }
  assert.deepStrictEqual(doubles, []);
});

test('each text keeps its key’s placeholders and markup', () => {
  const fautes = [];
  for (const [, entree] of entrees()) {
    if (!entree || !Array.isArray(entree[1])) continue;
    const [cle, textes] = entree;
    for (const texte of textes) {
      if (typeof texte !== 'string') continue;
      if (String(trie(texte, PLACEHOLDERS)) !== String(trie(cle, PLACEHOLDERS))) fautes.push(`placeholders: ${cle} → ${texte}`);
      if (String(trie(texte, BALISES)) !== String(trie(cle, BALISES))) fautes.push(`markup: ${cle} → ${texte}`);
    }
  }
  assert.deepStrictEqual(fautes, []);
});

test('the browser reads the same table as these checks', () => {
  const contexte = vm.createContext({});
  vm.runInContext(TEXTE + '\nthis.table = GRIVO_TRADUCTIONS;', contexte);
  assert.strictEqual(Object.keys(contexte.table).length, entrees().length);
});

// The page's own modules, as the application script bundles them.
function modulesDeLaPage() {
  const { metafile } = buildSync({ entryPoints: ['main.js'], absWorkingDir: PAGE, bundle: true, write: false, metafile: true });
  return Object.keys(metafile.inputs).filter((f) => !f.includes('node_modules'));
}

// A whole literal handed to a lookup, a toast or as a dialog title.
const APPEL_LITTERAL = /\b(?:t|tq|toast|openModal)\(\s*(?:'((?:[^'\\\n]|\\.)*)'|"((?:[^"\\\n]|\\.)*)")\s*[,)]/g;

test('every literal text the page passes to t, tq, toast or as a dialog title has an entry', () => {
  const cles = new Set(entrees().filter(([, e]) => e).map(([, e]) => e[0]));
  const manquantes = [];
  for (const f of modulesDeLaPage()) {
    const source = fs.readFileSync(path.join(PAGE, f), 'utf8');
    for (const m of source.matchAll(APPEL_LITTERAL)) {
      const cle = (m[1] ?? m[2]).replace(/\\(.)/g, '$1');
      if (!cles.has(cle)) manquantes.push(`${f}: ${cle}`);
    }
  }
  assert.deepStrictEqual(manquantes, []);
});
