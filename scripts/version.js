// The program's version, read from its one declaration in the build.
'use strict';
const fs = require('fs');
const path = require('path');

const DECLARATION = /project\(\s*TableurGrivo\s+VERSION\s+([0-9][0-9.]*)/;

function version() {
  const cmake = fs.readFileSync(path.join(__dirname, '..', 'CMakeLists.txt'), 'utf8');
  const m = DECLARATION.exec(cmake);
  if (!m) throw new Error('no project version in CMakeLists.txt');
  return m[1];
}

module.exports = { version };
