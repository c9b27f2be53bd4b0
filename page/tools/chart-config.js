// The drawing settings of a chart: its data, coloured from the current
// theme's tokens, and the look of its legend, tooltips and axes.

import { nf } from '../engine/formats.js';
import { LANG } from '../i18n/lang.js';
import { chartData } from './chart-data.js';

const PALETTE = ['--c1', '--c2', '--c3', '--c4', '--c5', '--c6'];
// The fill of an area: its line colour at 25 % opacity, as a hex alpha byte.
const AREA_ALPHA = '40';
const FONT = { family: 'IBM Plex Sans', size: 11 };
const TICK_FONT = { size: 11 };

export const isCircular = (type) => type === 'pie' || type === 'doughnut';

// The library draws an area as a filled line.
export const libraryType = (type) => (type === 'area' ? 'line' : type);

// Read once per theme: reading them makes the browser work out the styles,
// which a render need not pay for while the theme stays.
let tokens = null;

export function themeTokens() {
  if (tokens) return tokens;
  const css = getComputedStyle(document.documentElement);
  const read = (name) => css.getPropertyValue(name).trim();
  tokens = { palette: PALETTE.map(read), muted: read('--muted'), line: read('--line'), panel: read('--panel') };
  return tokens;
}

export function forgetThemeTokens() {
  tokens = null;
}

function sliceSeries(ds, n, tk) {
  return {
    ...ds,
    backgroundColor: Array.from({ length: n }, (_, i) => tk.palette[i % PALETTE.length]),
    borderColor: tk.panel,
    borderWidth: 2,
  };
}

function lineSeries(ds, i, type, tk) {
  const colour = tk.palette[i % PALETTE.length];
  const bar = type === 'bar';
  return {
    ...ds,
    borderColor: colour,
    backgroundColor: type === 'area' ? colour + AREA_ALPHA : colour,
    borderWidth: bar ? 0 : 2,
    fill: type === 'area' ? 'origin' : false,
    tension: 0.3,
    pointRadius: bar ? 0 : 2.5,
    pointHoverRadius: 5,
    borderRadius: bar ? 3 : 0,
    maxBarThickness: 46,
  };
}

function tooltipLabel(fmt) {
  const sep = LANG === 'fr' ? ' : ' : ': ';
  return (ctx) => {
    const value = fmt.format(ctx.raw);
    return ctx.dataset.label ? ctx.dataset.label + sep + value : value;
  };
}

function axes(tk, fmt) {
  return {
    x: { ticks: { color: tk.muted, font: TICK_FONT }, grid: { display: false }, border: { color: tk.line } },
    y: {
      ticks: { color: tk.muted, font: TICK_FONT, callback: (v) => fmt.format(v) },
      grid: { color: tk.line },
      border: { display: false },
    },
  };
}

function chartOptions(type, seriesCount, tk, fmt) {
  const circular = isCircular(type);
  const options = {
    responsive: true,
    maintainAspectRatio: false,
    animation: false,
    plugins: {
      legend: {
        display: circular || seriesCount > 1,
        position: 'bottom',
        labels: { color: tk.muted, boxWidth: 10, boxHeight: 10, font: FONT },
      },
      tooltip: { callbacks: { label: tooltipLabel(fmt) } },
    },
  };
  if (type === 'doughnut') options.cutout = '58%';
  if (!circular) options.scales = axes(tk, fmt);
  return options;
}

export function chartConfig(ch) {
  const tk = themeTokens();
  const fmt = nf('chart', { maximumFractionDigits: 2 });
  const { labels, datasets } = chartData(ch);
  const series = isCircular(ch.type)
    ? datasets.slice(0, 1).map((ds) => sliceSeries(ds, labels.length, tk))
    : datasets.map((ds, i) => lineSeries(ds, i, ch.type, tk));
  return {
    type: libraryType(ch.type),
    data: { labels, datasets: series },
    options: chartOptions(ch.type, series.length, tk, fmt),
  };
}
