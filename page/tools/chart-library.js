// The drawing library, bundled with the page so that charts draw offline;
// only the parts the five chart types use are taken in.

import {
  ArcElement, BarController, BarElement, CategoryScale, Chart, DoughnutController, Filler, Legend,
  LineController, LineElement, LinearScale, PieController, PointElement, Tooltip,
} from 'chart.js';

Chart.register(
  ArcElement, BarController, BarElement, CategoryScale, DoughnutController, Filler, Legend,
  LineController, LineElement, LinearScale, PieController, PointElement, Tooltip,
);

const FONT_FAMILY = '"IBM Plex Sans", system-ui, -apple-system, "Segoe UI", sans-serif';

// The chart constructor, or null when the page has to do without it.
export let chartLib = Chart;

export function setChartLib(lib) {
  chartLib = lib || null;
}

// Once, at start-up: the library may have been taken away before.
export function installChartLibrary() {
  if (chartLib) chartLib.defaults.font.family = FONT_FAMILY;
}
