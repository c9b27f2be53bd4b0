import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { toNum } from '../engine/coerce.js';
import { boolAff } from '../engine/values.js';
import { libelleTelechargement } from '../host-link/host-link.js';
import { IDX_LANGUE, LANG, LANGUES, LOCALES, canon, inLanguage, setLang } from './lang.js';
import { phrasesManquantes, remplir, t, tq } from './language.js';
import { loadPage } from '../test-support/load-page.js';

test('the initial language comes from the stored choice, else the browser’s list, else French', () => {
  const refus = { getItem() { throw new Error('SecurityError'); } };
  for (const [cas, options, attendu] of [
    ['Canadian French then English', { languages: ['fr-CA', 'en'] }, 'fr'],
    ['Chinese then German', { languages: ['zh-CN', 'de-AT'] }, 'de'],
    ['only Chinese', { languages: ['zh'] }, 'fr'],
    ['upper-case tag', { languages: ['PT-br'] }, 'pt'],
    ['stored choice wins over the browser', { languages: ['de'], storage: { 'grivo-langue': 'es' } }, 'es'],
    ['unknown stored choice is ignored', { languages: ['en-GB'], storage: { 'grivo-langue': 'it' } }, 'en'],
    ['stored choice is a code, not a tag', { languages: ['zh'], storage: { 'grivo-langue': 'de-DE' } }, 'fr'],
    ['refused storage is ignored', { languages: ['es'], globals: { localStorage: refus } }, 'es'],
    ['empty list falls back on the single language', { globals: { navigator: { languages: [], language: 'pt-PT' } } }, 'pt'],
    ['no language at all', { globals: { navigator: {} } }, 'fr'],
  ]) {
    assert.strictEqual(loadPage(options).LANG, attendu, cas);
  }
});

test('the language tables agree', () => {
  assert.deepStrictEqual(Object.keys(LANGUES), ['fr', 'en', 'es', 'de', 'pt']);
  assert.deepStrictEqual(Object.values(LANGUES), ['Français', 'English', 'Español', 'Deutsch', 'Português']);
  assert.deepStrictEqual(LOCALES, { fr: 'fr-CA', en: 'en-CA', es: 'es-ES', de: 'de-DE', pt: 'pt-BR' });
  assert.deepStrictEqual(IDX_LANGUE, { en: 0, es: 1, de: 2, pt: 3 });
});

test('remplir fills the named placeholders and leaves the others', () => {
  for (const [texte, valeurs, attendu] of [
    ['Insérer {n} lignes', { n: 3 }, 'Insérer 3 lignes'],
    ['{a} et {a}', { a: 'x' }, 'x et x'],
    ['{n} sur {total}', { n: 1 }, '1 sur {total}'],
    ['sans valeurs {n}', undefined, 'sans valeurs {n}'],
    ['rien', { inutile: 1 }, 'rien'],
    ['{n}', { n: '$& {m}' }, '$& {m}'],
    ['{toString}', {}, '{toString}'],
    ['{v_2}', { v_2: 0 }, '0'],
  ]) {
    assert.strictEqual(remplir(texte, valeurs), attendu, texte);
  }
});

test('lookups take the entry of the current language; t records missing keys outside French', () => {
  GRIVO_TRADUCTIONS['Insérer {n} lignes au-dessus'] = ['Insert {n} rows above', 'Insertar {n} filas arriba', '{n} Zeilen oberhalb einfügen', 'Inserir {n} linhas acima'];
  const lignes = [
    ['fr', 'Insérer 2 lignes au-dessus'], ['en', 'Insert 2 rows above'], ['es', 'Insertar 2 filas arriba'],
    ['de', '2 Zeilen oberhalb einfügen'], ['pt', 'Inserir 2 linhas acima'],
  ];
  phrasesManquantes.clear();
  try {
    for (const [langue, attendu] of lignes) {
      setLang(langue);
      assert.strictEqual(tq('Insérer {n} lignes au-dessus', { n: 2 }), attendu, langue);
      assert.strictEqual(t('Insérer {n} lignes au-dessus', { n: 2 }), attendu, langue);
    }
    setLang('de');
    assert.strictEqual(tq('Texte inconnu'), 'Texte inconnu');
    assert.deepStrictEqual([...phrasesManquantes], [], 'tq never records');
    assert.strictEqual(t('Texte inconnu {x}', { x: 1 }), 'Texte inconnu 1');
    assert.strictEqual(tq('toString'), 'toString');
    assert.deepStrictEqual([...phrasesManquantes], ['Texte inconnu {x}']);
    // A message already translated is looked up again and passes unchanged.
    assert.strictEqual(tq(t('Mise à jour')), 'Aktualisieren');
    setLang('fr');
    t('Autre texte inconnu');
    assert.deepStrictEqual([...phrasesManquantes], ['Texte inconnu {x}'], 'French never records');
  } finally {
    setLang('fr');
    delete GRIVO_TRADUCTIONS['Insérer {n} lignes au-dessus'];
  }
});

test('canon runs in French and restores the language, even when the action throws', () => {
  inLanguage('en', () => {
    assert.strictEqual(canon(() => boolAff(true)), 'VRAI');
    assert.strictEqual(LANG, 'en');
    assert.throws(() => canon(() => { throw new Error('boom'); }), /boom/);
    assert.strictEqual(LANG, 'en');
    assert.throws(() => canon(() => toNum('abc')));
    assert.strictEqual(LANG, 'en');
  });
});

test('the download link names the visitor’s system', () => {
  for (const [agent, attendu] of [
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64)', 'Windows version'],
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0)', 'Mac version'],
    ['Mozilla/5.0 (X11; Linux x86_64)', 'Linux version'],
    ['Mozilla/5.0 (X11; CrOS x86_64)', 'Linux version'],
    ['Something else', 'Download'],
  ]) {
    assert.strictEqual(inLanguage('en', () => libelleTelechargement(agent)), attendu, agent);
  }
});

test('a word with two senses: the French text is the same, each sense has its own translation', () => {
  try {
    for (const [langue, annuler, defaire] of [['fr', 'Annuler', 'Annuler'], ['en', 'Cancel', 'Undo'], ['de', 'Abbrechen', 'Rückgängig']]) {
      setLang(langue);
      assert.deepStrictEqual([tq('Annuler'), tq('Annuler¦défaire')], [annuler, defaire], langue);
    }
  } finally {
    setLang('fr');
  }
});
