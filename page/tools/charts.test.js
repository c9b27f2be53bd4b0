// Charts: what a range gives as labels and series, the drawing settings per
// type and theme, and adding a chart from the selection or for a range.
import '../test-support/globals.js';
import test from 'node:test';
import assert from 'node:assert';
import { sheetPage } from '../test-support/sheet-page.js';

const LIGHT = {
  '--c1': '#2f5bd3', '--c2': '#e07a2f', '--c3': '#1f9d6b', '--c4': '#c43d5c', '--c5': '#7a52cc', '--c6': '#1a9bb5',
  '--muted': '#5a6575', '--line': '#dde2e9', '--panel': '#ffffff',
};
const DARK = {
  '--c1': '#7ea4ff', '--c2': '#f5a54a', '--c3': '#5fd49a', '--c4': '#ff7d98', '--c5': '#b99cff', '--c6': '#5ccfe6',
  '--muted': '#97a2b3', '--line': '#262e3a', '--panel': '#1a2029',
};

// A page whose style sheet answers with the tokens of the theme in force.
function chartPage(fixture) {
  const theme = { tokens: LIGHT };
  const getComputedStyle = () => ({ getPropertyValue: (name) => ' ' + (theme.tokens[name] || '') });
  const { p, document } = sheetPage(fixture, { getComputedStyle });
  return { p, document, theme };
}

// The page's objects come from its own realm: compared as plain data.
const plain = (x) => JSON.parse(JSON.stringify(x));
const chart = (range, type = 'bar') => ({ id: 'c1', type, range, x: 0, y: 30, w: 420, h: 280 });
const S = (n) => `Série ${n}`;

// [case, values, range, labels, series as [label, data]]
const DATA_CASES = [
  ['texts beside numbers: labels from the texts, one unnamed series',
    { A2: 'Nord', A3: 'Sud', A4: 'Est', A5: 'Ouest', B2: '1', B3: '2', B4: '3', B5: '4' }, 'A2:B5',
    ['Nord', 'Sud', 'Est', 'Ouest'], [[S(1), [1, 2, 3, 4]]]],
  ['a header row and a label column name the series and the points',
    { A1: 'Mois', B1: 'Ventes', C1: 'Coûts', A2: 'jan', A3: 'fév', A4: 'mar', A5: 'avr',
      B2: '10', B3: '20', B4: '30', B5: '40', C2: '1', C3: '2', C4: '3', C5: '4' }, 'A1:C5',
    ['jan', 'fév', 'mar', 'avr'], [['Ventes', [10, 20, 30, 40]], ['Coûts', [1, 2, 3, 4]]]],
  ['a single row of numbers is one series with positions as labels',
    { B1: '5', C1: '6', D1: '7', E1: '8', F1: '9' }, 'B1:F1',
    ['1', '2', '3', '4', '5'], [[S(1), [5, 6, 7, 8, 9]]]],
  ['three rows by ten columns are read by rows, each named by its first cell',
    Object.fromEntries(['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'].flatMap((col, j) => [1, 2, 3]
      .map((r) => [col + r, j === 0 ? 'série ' + r : String(r * 10 + j)]))), 'A1:J3',
    ['1', '2', '3', '4', '5', '6', '7', '8', '9'],
    [1, 2, 3].map((r) => ['série ' + r, [1, 2, 3, 4, 5, 6, 7, 8, 9].map((j) => r * 10 + j)])],
  ['an error or a text among the numbers leaves a gap',
    { A1: '1', A2: '=1/0', A3: 'trois', A4: '4' }, 'A1:A4',
    ['1', '2', '3', '4'], [[S(1), [1, null, null, 4]]]],
  ['an empty header cell falls back to the series position',
    { A1: 'Poste', B1: '', C1: 'Réel', A2: 'a', A3: 'b', B2: '1', B3: '2', C2: '3', C3: '4' }, 'A1:C3',
    ['a', 'b'], [[S(1), [1, 2]], ['Réel', [3, 4]]]],
  ['labels show numbers in general form, booleans as words and gaps as empty texts',
    { A1: 'x', B1: 'y', A2: '=VRAI', A3: '', A4: 'z', B2: '1', B3: '2', B4: '3' }, 'A1:B4',
    ['VRAI', '', 'z'], [['y', [1, 2, 3]]]],
  ['a header row needs a number below it',
    { A1: 'a', B1: 'b', A2: 'c', B2: 'd' }, 'A1:B2',
    ['a', 'c'], [[S(1), [null, null]]]],
  ['a range clipped to the grid keeps its rows on it', { A199: '7', A200: '8' }, 'A199:A260',
    ['1', '2'], [[S(1), [7, 8]]]],
  ['a range lying past the grid is empty', { A1: '1' }, 'A201:B210', [], []],
  ['a range that does not read is empty', { A1: '1' }, 'pas une plage', [], []],
];

test('chartData reads labels and series from the range', async (t) => {
  for (const [name, values, range, labels, series] of DATA_CASES) {
    await t.test(name, () => {
      const { p } = chartPage({ values });
      const got = p.chartData(chart(range));
      assert.deepStrictEqual(plain(got), {
        labels,
        datasets: series.map(([label, data]) => ({ label, data })),
      });
    });
  }
});

test('chartData names unnamed series in the interface language', () => {
  const { p } = chartPage({ values: { A1: '1', B1: 'x', A2: '2' } });
  p.LANG = 'de';
  assert.deepStrictEqual(plain(p.chartData(chart('A1:B2')).datasets.map((d) => d.label)), ['Reihe 1', 'Reihe 2']);
});

const TWO_SERIES = { A1: 'k', B1: 'u', C1: 'v', A2: 'a', A3: 'b', A4: 'c', B2: '1', B3: '2', B4: '3', C2: '4', C3: '5', C4: '6' };
const ONE_SERIES = { A2: 'a', A3: 'b', B2: '1234.5678', B3: '2' };

// [type, library type, border width, fill, point radius, bar corner]
const LINE_KINDS = [
  ['bar', 'bar', 0, false, 0, 3],
  ['line', 'line', 2, false, 2.5, 0],
  ['area', 'line', 2, 'origin', 2.5, 0],
];

test('chartConfig colours every series from the theme, per type', async (t) => {
  for (const [themeName, tokens] of [['light', LIGHT], ['dark', DARK]]) {
    for (const [type, libType, borderWidth, fill, pointRadius, borderRadius] of LINE_KINDS) {
      await t.test(`${type}, ${themeName}`, () => {
        const { p, theme } = chartPage({ values: TWO_SERIES });
        theme.tokens = tokens;
        const cfg = p.chartConfig(chart('A1:C4', type));
        assert.strictEqual(cfg.type, libType);
        assert.deepStrictEqual(plain(cfg.data.labels), ['a', 'b', 'c']);
        cfg.data.datasets.forEach((ds, i) => {
          const colour = tokens['--c' + (i + 1)];
          assert.strictEqual(ds.borderColor, colour);
          assert.strictEqual(ds.backgroundColor, type === 'area' ? colour + '40' : colour);
          assert.deepStrictEqual(plain([ds.borderWidth, ds.fill, ds.pointRadius, ds.pointHoverRadius, ds.borderRadius, ds.tension, ds.maxBarThickness]),
            [borderWidth, fill, pointRadius, 5, borderRadius, 0.3, 46]);
        });
        const o = cfg.options;
        assert.deepStrictEqual([o.responsive, o.maintainAspectRatio, o.animation, o.cutout], [true, false, false, undefined]);
        assert.deepStrictEqual(o.plugins.legend.display, true, 'two series show a legend');
        assert.deepStrictEqual(plain(o.plugins.legend.labels), { color: tokens['--muted'], boxWidth: 10, boxHeight: 10, font: { family: 'IBM Plex Sans', size: 11 } });
        assert.strictEqual(o.plugins.legend.position, 'bottom');
        assert.deepStrictEqual([o.scales.x.ticks.color, o.scales.x.grid.display, o.scales.x.border.color], [tokens['--muted'], false, tokens['--line']]);
        assert.deepStrictEqual([o.scales.y.ticks.color, o.scales.y.grid.color, o.scales.y.border.display], [tokens['--muted'], tokens['--line'], false]);
      });
    }
  }
});

test('chartConfig draws circular charts from the first series only, slices in palette order', async (t) => {
  const values = Object.fromEntries([...'ABCDEFGH'].flatMap((_, i) => [['A' + (i + 1), 'p' + i], ['B' + (i + 1), String(i + 1)], ['C' + (i + 1), '9']]));
  for (const type of ['pie', 'doughnut']) {
    for (const [themeName, tokens] of [['light', LIGHT], ['dark', DARK]]) {
      await t.test(`${type}, ${themeName}`, () => {
        const { p, theme } = chartPage({ values });
        theme.tokens = tokens;
        const cfg = p.chartConfig(chart('A1:C8', type));
        assert.strictEqual(cfg.type, type);
        assert.strictEqual(cfg.data.datasets.length, 1);
        const [ds] = cfg.data.datasets;
        const palette = [1, 2, 3, 4, 5, 6].map((i) => tokens['--c' + i]);
        assert.deepStrictEqual(plain(ds.backgroundColor), [...palette, palette[0], palette[1]]);
        assert.deepStrictEqual([ds.borderColor, ds.borderWidth], [tokens['--panel'], 2]);
        assert.deepStrictEqual(plain(ds.data), [1, 2, 3, 4, 5, 6, 7, 8]);
        assert.strictEqual(cfg.options.scales, undefined);
        assert.strictEqual(cfg.options.cutout, type === 'doughnut' ? '58%' : undefined);
        assert.strictEqual(cfg.options.plugins.legend.display, true);
      });
    }
  }
});

test('chartConfig: one series has no legend; tooltips and ticks follow the language', () => {
  const { p } = chartPage({ values: ONE_SERIES });
  const tip = (cfg, label) => cfg.options.plugins.tooltip.callbacks.label({ raw: 1234.5678, dataset: { label } });
  const fr = p.chartConfig(chart('A2:B3', 'line'));
  assert.strictEqual(fr.options.plugins.legend.display, false);
  assert.strictEqual(tip(fr, 'Série 1'), 'Série 1 : 1\u00a0234,57');
  assert.strictEqual(tip(fr, ''), '1\u00a0234,57');
  assert.strictEqual(fr.options.scales.y.ticks.callback(2500), '2\u00a0500');
  p.LANG = 'en';
  const en = p.chartConfig(chart('A2:B3', 'line'));
  assert.strictEqual(tip(en, 'Series 1'), 'Series 1: 1,234.57');
  assert.strictEqual(en.options.scales.y.ticks.callback(0.125), '0.13');
});

test('a theme change is read afresh once the tokens are forgotten', () => {
  const { p, theme } = chartPage({ values: ONE_SERIES });
  assert.strictEqual(p.chartConfig(chart('A2:B3')).data.datasets[0].borderColor, LIGHT['--c1']);
  theme.tokens = DARK;
  assert.strictEqual(p.chartConfig(chart('A2:B3')).data.datasets[0].borderColor, LIGHT['--c1'], 'kept between renders');
  p.forgetThemeTokens();
  assert.strictEqual(p.chartConfig(chart('A2:B3')).data.datasets[0].borderColor, DARK['--c1']);
});

test('adding a chart', async (t) => {
  const values = { A1: 'Mois', B1: 'Ventes', A2: 'jan', B2: '10', A3: 'fév', B3: '20', D5: 'seul' };
  const page = (sel, extra) => {
    const o = chartPage({ values, sel, extra });
    o.p.chartLib = null;
    return o;
  };

  await t.test('a single cell takes its current region; the card goes right of it, level with its first row', () => {
    const { p } = page('B2');
    p.doAct('chart', { dataset: { v: 'line' } });
    const [ch] = p.cur().charts;
    assert.deepStrictEqual(plain({ ...ch, id: typeof ch.id }), { id: 'string', type: 'line', range: 'A1:B3', x: 46 + 96 * 2 + 20, y: 30, w: 420, h: 280 });
    assert.match(ch.id, /^[a-z0-9]{1,7}$/);
    assert.strictEqual(p.undoStack.length, 1);
    p.undo();
    assert.deepStrictEqual(plain(p.cur().charts), []);
  });

  await t.test('the position reads the sheet’s widths, hidden columns and row heights', () => {
    const { p } = page('A3:B3', { colW: { 0: 150 }, hiddenCols: { 1: true }, rowH: { 0: 40 } });
    p.addChart('bar');
    const [ch] = p.cur().charts;
    assert.deepStrictEqual([ch.range, ch.x, ch.y], ['A3:B3', 46 + 150 + 20, 26 + 40 + 24]);
  });

  await t.test('a range without a number adds nothing and says why', () => {
    const { p, document } = page('D5');
    p.addChart('pie');
    assert.deepStrictEqual(plain(p.cur().charts), []);
    assert.strictEqual(p.undoStack.length, 0);
    assert.deepStrictEqual(plain(document.toasts), ['Sélectionne une plage qui contient des nombres.']);
  });

  await t.test('another feature adds a chart for a range of any sheet inside its own step', () => {
    const { p } = page('A1');
    const other = p.newSheet('Autre');
    p.insertChart(other, 'doughnut', { r1: 2, c1: 0, r2: 5, c2: 2 });
    assert.deepStrictEqual(plain(other.charts.map((ch) => [ch.type, ch.range, ch.x, ch.y])), [['doughnut', 'A3:C6', 46 + 96 * 3 + 20, 26 + 24 * 2]]);
    assert.strictEqual(p.undoStack.length, 0);
  });

  await t.test('without the library the card says so and the record stays', () => {
    const { p } = page('B2');
    p.addChart('bar');
    const before = JSON.stringify(p.cur().charts);
    p.render();
    assert.strictEqual(p.charts.size, 0);
    assert.strictEqual(JSON.stringify(p.cur().charts), before);
  });
});

test('one chart changes or goes through its mutator, and undo gives it back', () => {
  const { p } = chartPage({ values: ONE_SERIES });
  p.chartLib = null;
  const sheet = p.cur();
  p.insertChart(sheet, 'bar', { r1: 1, c1: 0, r2: 2, c2: 1 });
  const [ch] = sheet.charts;
  p.pushUndo();
  p.setChart(sheet, ch.id, { x: 5, type: 'line' });
  assert.deepStrictEqual(plain(p.cur().charts.map((c) => [c.x, c.type, c.range])), [[5, 'line', 'A2:B3']]);
  p.pushUndo();
  p.setChart(p.cur(), ch.id, null);
  assert.deepStrictEqual(plain(p.cur().charts), []);
  p.undo();
  assert.deepStrictEqual(plain(p.cur().charts.map((c) => [c.x, c.type])), [[5, 'line']]);
  p.undo();
  assert.deepStrictEqual(plain(p.cur().charts.map((c) => [c.x, c.type])), [[ch.x, 'bar']]);
});
