#!/usr/bin/env node
// Every speed figure that has an aim, one benchmark after the other, each
// printing its medians and 95th percentiles next to its aims: undo, the
// engine, render(), edit-to-paint over real key presses, conditional formats.
// Run it on a quiet machine: the figures are wall-clock times. A benchmark:
// it never fails. The edit-to-paint part uses the fixed loopback port.
//   node bench/speed.js
'use strict';
const { spawnSync } = require('child_process');
const path = require('path');

const BENCHES = [
  ['undo.js', ['--expose-gc']],
  ['evaluate.js', []],
  ['render.js', []],
  ['edit-to-paint.js', []],
  ['condfmt.js', []],
];

for (const [file, flags] of BENCHES) {
  console.log(`\n==== ${file}`);
  spawnSync(process.execPath, [...flags, path.join(__dirname, file)], { stdio: 'inherit' });
}
