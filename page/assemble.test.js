// The interface fonts travel inside the document: every face the style sheet
// uses is there once, as real WOFF2 data.
import test from 'node:test';
import assert from 'node:assert';
import { assembler } from './assemble.js';

const FACE = /@font-face \{ font-family: "([^"]+)"; font-style: (\w+); font-weight: (\d+); font-display: swap; src: url\(data:font\/woff2;base64,([A-Za-z0-9+/=]+)\) format\("woff2"\); \}/g;

test('the document carries the Plex faces as inline WOFF2 data', () => {
  const faces = [...assembler().matchAll(FACE)];
  assert.deepStrictEqual(faces.map((m) => `${m[1]} ${m[3]} ${m[2]}`).sort(), [
    'IBM Plex Mono 400 normal', 'IBM Plex Mono 500 normal',
    'IBM Plex Sans 400 italic', 'IBM Plex Sans 400 normal', 'IBM Plex Sans 500 normal', 'IBM Plex Sans 600 normal',
  ]);
  for (const m of faces) assert.strictEqual(Buffer.from(m[4], 'base64').subarray(0, 4).toString('latin1'), 'wOF2');
});
