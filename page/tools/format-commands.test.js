// The style commands over a selection: the toggle and alignment rules taken
// from the active cell, indents and decimals kept in their bounds, styles
// kept sparse, the painter, and one undo step per command.
import test from 'node:test';
import assert from 'node:assert';
import { cellsOf, selectA1, sheetPage, stylesOf } from '../test-support/sheet-page.js';

test('toggles and alignment follow the active cell, over the whole selection', () => {
  const CASES = [
    // [styles, selection (anchor first), action, value, styles after]
    [{ A1: { b: true } }, 'A1:B2', 'bold', undefined, {}],
    [{ B2: { b: true } }, 'A1:B2', 'bold', undefined, { A1: { b: true }, A2: { b: true }, B1: { b: true }, B2: { b: true } }],
    [{ A1: { i: true, u: true } }, 'A1', 'italic', undefined, { A1: { u: true } }],
    [{}, 'A1', 'strike', undefined, { A1: { st: true } }],
    [{ A2: { wrap: true } }, 'A2:A1', 'wrap', undefined, {}],
    [{ A1: { al: 'c' }, A2: { al: 'l' } }, 'A1:A2', 'al', 'c', {}],
    [{ A1: { al: 'r' }, A2: { al: 'l' } }, 'A1:A2', 'al', 'c', { A1: { al: 'c' }, A2: { al: 'c' } }],
    [{ A1: { va: 't' } }, 'A1', 'valign', 'm', {}],
    [{}, 'A1', 'valign', 'b', { A1: { va: 'b' } }],
    [{ A1: { ind: 1 } }, 'A1', 'indent', '-1', {}],
    [{}, 'A1', 'indent', '-1', {}],
    [{ A1: { ind: 10 } }, 'A1', 'indent', '1', { A1: { ind: 10 } }],
    [{ A1: { col: 'rouge' } }, 'A1', 'color', '', {}],
    [{}, 'A1', 'fill', 'jaune', { A1: { bg: 'jaune' } }],
    [{}, 'A1', 'fill', 'pourpre', {}],
    [{ A1: { fmt: 'date', dec: 3 } }, 'A1', 'pct', undefined, { A1: { fmt: 'percent' } }],
    [{}, 'A1', 'thousands', undefined, { A1: { fmt: 'number', dec: 0 } }],
  ];
  for (const [styles, sel, act, v, after] of CASES) {
    const { p } = sheetPage({ styles, sel });
    p.doAct(act, { dataset: { v } });
    assert.deepStrictEqual(stylesOf(p), after, `${act} ${v} over ${sel}`);
  }
});

test('indent +1 eleven times stops at 10; a style back at its defaults leaves no cell behind', () => {
  const { p } = sheetPage({ values: { B1: 'x' } });
  for (let i = 0; i < 11; i++) p.doAct('indent', { dataset: { v: '1' } });
  assert.deepStrictEqual(stylesOf(p), { A1: { ind: 10 }, B1: undefined });
  selectA1(p, 'A1:B1');
  p.doAct('bold');
  p.doAct('bold');
  for (let i = 0; i < 10; i++) p.doAct('indent', { dataset: { v: '-1' } });
  assert.deepStrictEqual(cellsOf(p), { B1: { v: 'x' } });
});

test('one more or one fewer decimal counts from what the active cell shows', () => {
  const CASES = [
    // [raw, style, step, dec stored]
    ['2,75', undefined, 1, 3],
    ['5', { fmt: 'currency' }, 1, 3],
    ['0,5', { fmt: 'percent' }, -1, 0],
    ['7', undefined, -1, 0],
    ['7', { dec: 10 }, 1, 10],
    ['bonjour', undefined, 1, 1],
    ['1,5', { fmt: 'sci', dec: 4 }, -1, 3],
    ['=1/8', undefined, 1, 4],
  ];
  for (const [raw, style, step, dec] of CASES) {
    const { p } = sheetPage({ values: { A1: raw }, styles: style ? { A1: style } : {} });
    p.doAct(step > 0 ? 'dec+' : 'dec-');
    assert.deepStrictEqual(stylesOf(p).A1, { ...style, dec }, `${raw} ${JSON.stringify(style)} ${step}`);
  }
});

test('the painter gives its whole style, link included, once; an empty style takes styles away', () => {
  const { p } = sheetPage({
    values: { A1: 'source', B1: 'x' },
    styles: { A1: { b: true, link: 'https://exemple.ca', bg: 'vert' }, B1: { i: true, al: 'r' }, C1: { u: true } },
    notes: { B2: 'garde' },
  });
  p.doAct('painter');
  assert.ok(p.painter);
  selectA1(p, 'B1:B2');
  p.applyPainter();
  assert.strictEqual(p.painter, null);
  const cells = cellsOf(p);
  assert.deepStrictEqual(cells.B1, { v: 'x', s: { b: true, link: 'https://exemple.ca', bg: 'vert' } });
  assert.deepStrictEqual(cells.B2, { v: '', note: 'garde', s: { b: true, link: 'https://exemple.ca', bg: 'vert' } });
  p.applyPainter();
  assert.strictEqual(p.undoStack.length, 1, 'once per arming');
  selectA1(p, 'D5');
  p.doAct('painter');
  selectA1(p, 'B1:C1');
  p.applyPainter();
  assert.deepStrictEqual(stylesOf(p), { A1: cells.A1.s, B1: undefined, B2: cells.B2.s });
});

test('the painter armed twice is disarmed; its copy does not follow later changes of the source', () => {
  const { p } = sheetPage({ styles: { A1: { b: true } } });
  p.doAct('painter');
  p.doAct('painter');
  assert.strictEqual(p.painter, null);
  p.doAct('painter');
  p.doAct('italic');
  selectA1(p, 'B1');
  p.applyPainter();
  assert.deepStrictEqual(stylesOf(p).B1, { b: true });
});

test('every command records one undo step, and undo brings the cells back', () => {
  const COMMANDS = [
    ['bold'], ['italic'], ['underline'], ['strike'], ['wrap'], ['al', 'r'], ['valign', 't'], ['indent', '1'],
    ['color', 'bleu'], ['fill', 'gris'], ['pct'], ['thousands'], ['dec+'], ['dec-'], ['borders', 'outline2'],
    ['merge', 'center'], ['clearAll'], ['clearFmt'], ['clearContent'], ['clearNotes'], ['clearLinks'], ['autosum', 'MOYENNE'],
  ];
  for (const [act, v] of COMMANDS) {
    const { p } = sheetPage({
      values: { A1: '1', A2: '2', B1: 'x' },
      styles: { A1: { b: true, link: 'https://exemple.ca' } },
      notes: { A2: 'n' },
      sel: 'A1:B2',
    });
    const before = cellsOf(p);
    p.doAct(act, { dataset: { v } });
    assert.strictEqual(p.undoStack.length, 1, act);
    assert.notDeepStrictEqual(cellsOf(p), before, act);
    p.undo();
    assert.deepStrictEqual(cellsOf(p), before, act);
  }
});
