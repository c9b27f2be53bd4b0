// Date and time functions. Serials are whole UTC days plus the time as a
// fraction, so only TODAY and NOW ever look at the computer's time zone.

import { dateSerial, serialParts } from '../dates.js';
import { N, T, addMonths, isWeekend, nums, todaySerial } from './args.js';
import { C_DATE, def } from './catalogue.js';
import { nombreFini } from '../coerce.js';
import { err } from '../values.js';

// NB.JOURS.OUVRES examines at most this many days, whatever the span.
const JOURS_OUVRES_MAX = 40000;

// A serial whose day the calendar can hold: finite and within the years the
// date helpers reach (beyond them their parts are NaN).
function dateValide(s) {
  if (!Number.isFinite(s) || !Number.isFinite(serialParts(s).y)) throw err('#NOMBRE!');
  return s;
}

function partiesDate(v) {
  return serialParts(dateValide(N(v)));
}

// Whole seconds of the time of day of x, rounded half away from zero;
// negative for a negative x.
function secondesDuJour(heure) {
  const s = (nombreFini(N(heure)) % 1) * 86400;
  return Math.sign(s) * Math.round(Math.abs(s));
}

def(C_DATE, 'TODAY', 'AUJOURDHUI', 'AUJOURDHUI()', 'Date du jour.', () => todaySerial());

// Date and time are read from one clock reading, so that a call at midnight
// cannot pair one day's date with the other day's time.
def(C_DATE, 'NOW', 'MAINTENANT', 'MAINTENANT()', 'Date et heure actuelles.', () => {
  const d = new Date();
  return dateSerial(d.getFullYear(), d.getMonth() + 1, d.getDate())
    + (d.getHours() * 60 + d.getMinutes()) / 1440;
});

def(C_DATE, 'DATE', 'DATE', 'DATE(année; mois; jour)', 'Construit une date.',
  (annee, mois, jour) => dateValide(dateSerial(N(annee), N(mois), N(jour))));

def(C_DATE, 'YEAR', 'ANNEE', 'ANNEE(date)', 'Année d’une date.', (date) => partiesDate(date).y);

def(C_DATE, 'MONTH', 'MOIS', 'MOIS(date)', 'Mois d’une date (1 à 12).', (date) => partiesDate(date).m);

def(C_DATE, 'DAY', 'JOUR', 'JOUR(date)', 'Jour du mois d’une date.', (date) => partiesDate(date).d);

def(C_DATE, 'WEEKDAY', 'JOURSEM', 'JOURSEM(date; [type])',
  'Jour de la semaine (type 1 : dimanche = 1 ; type 2 : lundi = 1).',
  (date, type) => {
    const w = partiesDate(date).wd;
    const t = type === undefined ? 1 : N(type);
    if (t === 2) return w === 0 ? 7 : w;
    if (t === 3) return (w + 6) % 7;
    return w + 1;
  });

def(C_DATE, 'DAYS', 'JOURS', 'JOURS(date_fin; date_début)', 'Nombre de jours entre deux dates.',
  (fin, debut) => {
    const b = Math.floor(N(fin));
    const a = Math.floor(N(debut));
    return nombreFini(b - a);
  });

def(C_DATE, 'EDATE', 'MOIS.DECALER', 'MOIS.DECALER(date; mois)', 'Date décalée d’un nombre de mois.',
  (date, mois) => addMonths(N(date), Math.trunc(N(mois))));

def(C_DATE, 'EOMONTH', 'FIN.MOIS', 'FIN.MOIS(date; mois)', 'Dernier jour du mois, décalé de n mois.',
  (date, mois) => {
    const p = serialParts(addMonths(N(date), Math.trunc(N(mois))));
    return dateValide(dateSerial(p.y, p.m + 1, 0));
  });

// Whole seconds are wrapped before dividing, so that 25 hours is exactly 1/24.
def(C_DATE, 'TIME', 'TEMPS', 'TEMPS(heure; minute; seconde)', 'Construit une heure.',
  (heure, minute, seconde) => {
    const total = nombreFini(N(heure) * 3600 + N(minute) * 60 + N(seconde));
    const reste = total - 86400 * Math.floor(total / 86400);
    return reste >= 86400 ? 0 : reste / 86400;
  });

def(C_DATE, 'HOUR', 'HEURE', 'HEURE(heure)', 'Heure (0 à 23).',
  (heure) => (Math.floor(secondesDuJour(heure) / 3600) % 24) || 0);

def(C_DATE, 'MINUTE', 'MINUTE', 'MINUTE(heure)', 'Minutes (0 à 59).',
  (heure) => (Math.floor(secondesDuJour(heure) / 60) % 60) || 0);

def(C_DATE, 'SECOND', 'SECONDE', 'SECONDE(heure)', 'Secondes (0 à 59).',
  (heure) => (secondesDuJour(heure) % 60) || 0);

def(C_DATE, 'NETWORKDAYS', 'NB.JOURS.OUVRES', 'NB.JOURS.OUVRES(date_début; date_fin; [jours_fériés])',
  'Nombre de jours ouvrés (lundi à vendredi) entre deux dates.',
  (debut, fin, feries) => {
    let a = Math.floor(dateValide(N(debut)));
    let b = Math.floor(dateValide(N(fin)));
    const signe = a > b ? -1 : 1;
    if (signe < 0) [a, b] = [b, a];
    const conges = new Set(feries === undefined || feries === null ? [] : nums([feries]).map(Math.floor));
    const dernier = Math.min(b, a + JOURS_OUVRES_MAX - 1);
    let n = 0;
    for (let s = a; s <= dernier; s++) if (!isWeekend(s) && !conges.has(s)) n++;
    return signe * n;
  });

// French and English unit letters both work: A is Y (years) and J is D (days).
def(C_DATE, 'DATEDIF', 'DATEDIF', 'DATEDIF(date_début; date_fin; unité)',
  'Écart entre deux dates : "A" années, "M" mois, "J" jours (aussi "Y", "D", "YM", "MD").',
  (debut, fin, unite) => {
    const a = Math.floor(dateValide(N(debut)));
    const b = Math.floor(dateValide(N(fin)));
    if (b < a) throw err('#NOMBRE!');
    const u = T(unite).toUpperCase().replace(/A/g, 'Y').replace(/J/g, 'D');
    const pa = serialParts(a);
    const pb = serialParts(b);
    const m = 12 * (pb.y - pa.y) + (pb.m - pa.m) - (pb.d < pa.d ? 1 : 0);
    switch (u) {
      case 'Y': return Math.floor(m / 12);
      case 'M': return m;
      case 'D': return b - a;
      case 'YM': return m % 12;
      case 'MD': return b - addMonths(a, m);
      case 'YD': return b - addMonths(a, 12 * Math.floor(m / 12));
      default: throw err('#NOMBRE!');
    }
  });

// A week belongs to the year of its Thursday; week 1 holds 4 January.
def(C_DATE, 'ISOWEEKNUM', 'NO.SEMAINE.ISO', 'NO.SEMAINE.ISO(date)', 'Numéro de semaine ISO (1 à 53).',
  (date) => {
    const s = Math.floor(dateValide(N(date)));
    const jeudi = s - ((serialParts(s).wd + 6) % 7) + 3;
    const debutAnnee = dateSerial(serialParts(jeudi).y, 1, 1);
    return nombreFini(Math.floor((jeudi - debutAnnee) / 7) + 1);
  });
