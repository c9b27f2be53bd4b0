// ZIP archives made by the black-box tests: any entry name, Unix permissions,
// deflated data; only what a package needs.
'use strict';
const zlib = require('zlib');

const TABLE_CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(octets) {
  let c = 0xffffffff;
  for (const o of octets) c = TABLE_CRC[(c ^ o) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const UTF8 = 0x0800;
const PREMIER_JANVIER_1980 = (1 << 5) | 1;
const FAIT_SOUS_UNIX = (3 << 8) | 20;

// entrees: [{ nom, donnees (Buffer or text), mode }]; a folder's name ends with "/".
function archiveZip(entrees) {
  const locaux = [];
  const centraux = [];
  let position = 0;
  for (const e of entrees) {
    const nom = Buffer.from(e.nom);
    const dossier = e.nom.endsWith('/');
    const brut = Buffer.from(e.donnees || '');
    const donnees = dossier ? brut : zlib.deflateRawSync(brut);
    const methode = dossier ? 0 : 8;
    const mode = e.mode ?? (dossier ? 0o40755 : 0o100644);
    const crc = crc32(brut);

    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(UTF8, 6);
    local.writeUInt16LE(methode, 8);
    local.writeUInt16LE(PREMIER_JANVIER_1980, 12);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(donnees.length, 18);
    local.writeUInt32LE(brut.length, 22);
    local.writeUInt16LE(nom.length, 26);
    locaux.push(local, nom, donnees);

    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(FAIT_SOUS_UNIX, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(UTF8, 8);
    central.writeUInt16LE(methode, 10);
    central.writeUInt16LE(PREMIER_JANVIER_1980, 14);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(donnees.length, 20);
    central.writeUInt32LE(brut.length, 24);
    central.writeUInt16LE(nom.length, 28);
    central.writeUInt32LE((mode << 16) >>> 0, 38);
    central.writeUInt32LE(position, 42);
    centraux.push(central, nom);
    position += local.length + nom.length + donnees.length;
  }
  const repertoire = Buffer.concat(centraux);
  const fin = Buffer.alloc(22);
  fin.writeUInt32LE(0x06054b50, 0);
  fin.writeUInt16LE(entrees.length, 8);
  fin.writeUInt16LE(entrees.length, 10);
  fin.writeUInt32LE(repertoire.length, 12);
  fin.writeUInt32LE(position, 16);
  return Buffer.concat([...locaux, repertoire, fin]);
}

module.exports = { archiveZip };
