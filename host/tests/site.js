// The update site of the black-box tests: plain http on 127.0.0.1, whose
// answers each test sets, and which remembers what it was asked.
'use strict';
const http = require('http');

const attendre = (ms) => new Promise((r) => setTimeout(r, ms));

async function ouvrirSite() {
  const routes = new Map();
  const requetes = [];
  const serveur = http.createServer((req, res) => {
    const chemin = req.url.split('?')[0];
    requetes.push({ chemin, url: req.url, entetes: req.headers });
    const action = routes.get(chemin);
    if (action) return action(req, res);
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    res.end('introuvable');
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  const origine = `http://127.0.0.1:${serveur.address().port}`;
  return {
    origine,
    routes,
    requetes,
    demandes: (chemin) => requetes.filter((r) => r.chemin === chemin).length,
    fermer: () => {
      serveur.closeAllConnections();
      return new Promise((r) => serveur.close(r));
    },
  };
}

// Answers with a JSON text (an object is written out).
function json(corps, statut = 200) {
  const texte = typeof corps === 'string' ? corps : JSON.stringify(corps);
  return (req, res) => {
    res.writeHead(statut, { 'Content-Type': 'application/json' });
    res.end(texte);
  };
}

// Sends `octets`: with their length announced or not, in pieces spaced out in
// time, and possibly cut off after `coupe` bytes by closing the connection.
function octets(donnees, { annonce = true, morceau = 65536, pauseMs = 0, coupe = null } = {}) {
  return async (req, res) => {
    const entetes = { 'Content-Type': 'application/zip' };
    if (annonce) entetes['Content-Length'] = donnees.length;
    res.writeHead(200, entetes);
    const fin = coupe ?? donnees.length;
    for (let i = 0; i < fin; i += morceau) {
      res.write(donnees.subarray(i, Math.min(i + morceau, fin)));
      if (pauseMs) await attendre(pauseMs);
    }
    if (coupe === null) res.end();
    else res.socket.destroy();
  };
}

// Keeps the request open without ever answering.
function muet() {
  return () => {};
}

module.exports = { ouvrirSite, json, octets, muet };
