#!/usr/bin/env node
// Draws page/icon.png: a rounded accent-blue square crossed by white grid
// lines, with a short white pen stroke in the lower right.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const N = 256;
const SOUS = 4; // samples per pixel side, for smooth edges
const BLEU = [0x2f, 0x5b, 0xd3];

function dansCarreArrondi(x, y) {
  const m = 8, r = 48;
  const cx = Math.min(Math.max(x, m + r), N - m - r);
  const cy = Math.min(Math.max(y, m + r), N - m - r);
  return x >= m && x <= N - m && y >= m && y <= N - m && Math.hypot(x - cx, y - cy) <= r;
}

function distanceSegment(x, y, [x1, y1], [x2, y2]) {
  const dx = x2 - x1, dy = y2 - y1;
  const k = Math.max(0, Math.min(1, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(x - (x1 + k * dx), y - (y1 + k * dy));
}

function estBlanc(x, y) {
  const ligne = (v, c) => Math.abs(v - c) <= 5;
  const grille = (ligne(x, 96) && y > 40 && y < 216) ||
    ((ligne(y, 88) || ligne(y, 136)) && x > 40 && x < 216);
  const stylo = distanceSegment(x, y, [162, 214], [214, 162]) <= 10;
  return grille || stylo;
}

function pixel(px, py) {
  let couvert = 0, blanc = 0;
  for (let i = 0; i < SOUS; i++) {
    for (let j = 0; j < SOUS; j++) {
      const x = px + (i + 0.5) / SOUS, y = py + (j + 0.5) / SOUS;
      if (!dansCarreArrondi(x, y)) continue;
      couvert++;
      if (estBlanc(x, y)) blanc++;
    }
  }
  if (!couvert) return [0, 0, 0, 0];
  const f = blanc / couvert;
  const rgb = BLEU.map((c) => Math.round(c + (255 - c) * f));
  return [...rgb, Math.round(255 * couvert / (SOUS * SOUS))];
}

function crc32(buf) {
  let c, crc = 0xffffffff;
  for (const b of buf) {
    c = (crc ^ b) & 0xff;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function bloc(type, donnees) {
  const t = Buffer.concat([Buffer.from(type, 'ascii'), donnees]);
  const taille = Buffer.alloc(4); taille.writeUInt32BE(donnees.length);
  const crc = Buffer.alloc(4); crc.writeUInt32BE(crc32(t));
  return Buffer.concat([taille, t, crc]);
}

function png() {
  const brut = Buffer.alloc(N * (1 + N * 4));
  for (let y = 0; y < N; y++) {
    brut[y * (1 + N * 4)] = 0;
    for (let x = 0; x < N; x++) brut.set(pixel(x, y), y * (1 + N * 4) + 1 + x * 4);
  }
  const entete = Buffer.alloc(13);
  entete.writeUInt32BE(N, 0); entete.writeUInt32BE(N, 4);
  entete[8] = 8; entete[9] = 6;
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    bloc('IHDR', entete),
    bloc('IDAT', zlib.deflateSync(brut, { level: 9 })),
    bloc('IEND', Buffer.alloc(0)),
  ]);
}

fs.writeFileSync(path.join(__dirname, '..', 'page', 'icon.png'), png());
