// The date tables run in child processes under time zones on both sides of
// UTC: calendar arithmetic must not move with the zone, today's date must.
import test from 'node:test';
import assert from 'node:assert';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { E, classeurDeTest } from '../../test-support/formules.js';
import { ecarts } from './fixture.js';

const ZONES = ['Pacific/Auckland', 'America/Los_Angeles'];

// Serial of a calendar day, computed apart from the page's own helpers.
const j = (y, m, d) => (Date.UTC(y, m - 1, d) - Date.UTC(1899, 11, 30)) / 86400000;

const FIXTURE = { A1: '17/01/2024', A2: '18/01/2024', A3: 'x' };

const CAS = [
  // DATE rolls months and days over; years 0 to 99 are 1900 onwards.
  ['=DATE(2024;14;1)', j(2025, 2, 1)],
  ['=DATE(24;1;1)', j(1924, 1, 1)],
  ['=DATE(2024;1;0)', j(2023, 12, 31)],
  ['=DATE(2024.9;1.9;15.9)', 45306],
  ['=DATE(2024;2;29)', j(2024, 2, 29)],
  ['=DATE(2023;2;29)', j(2023, 3, 1)],
  ['=DATE(1900;2;29)', 61],
  ['=DATE(1900;1;1)', 2],
  ['=DATE(300000;1;1)', E('#NOMBRE!')],
  ['=DATE("a";1;1)', E('#VALEUR!')],
  // Parts of a serial, time of day ignored; there is no 29 February 1900.
  ['=ANNEE(45306)', 2024],
  ['=MOIS(45306.99)', 1],
  ['=JOUR(45306)', 15],
  ['=JOUR(60)', 28],
  ['=MOIS(61)', 3],
  ['=JOUR(DATE(2024;2;29))', 29],
  ['=ANNEE("15/01/2024")', 2024],
  ['=ANNEE(1E+300)', E('#NOMBRE!')],
  ['=ANNEE(A3)', E('#VALEUR!')],
  // 15 January 2024 is a Monday, 21 January a Sunday.
  ['=JOURSEM(45306)', 2],
  ['=JOURSEM(45306;2)', 1],
  ['=JOURSEM(45306;3)', 0],
  ['=JOURSEM(45312)', 1],
  ['=JOURSEM(45312;2)', 7],
  ['=JOURSEM(45312;3)', 6],
  ['=JOURS("01/03/2024";"31/01/2024")', 30],
  ['=JOURS(10.9;2.1)', 8],
  // Months: the same day, or the last day of a shorter month.
  ['=MOIS.DECALER(DATE(2024;1;31);1)', j(2024, 2, 29)],
  ['=MOIS.DECALER(DATE(2023;1;31);1)', j(2023, 2, 28)],
  ['=MOIS.DECALER(DATE(2024;3;31);-1)', j(2024, 2, 29)],
  ['=MOIS.DECALER(DATE(2024;1;31);1.9)', j(2024, 2, 29)],
  ['=MOIS.DECALER(DATE(2024;1;15)+0.75;12)', j(2025, 1, 15)],
  ['=MOIS.DECALER(DATE(2024;11;30);3)', j(2025, 2, 28)],
  ['=FIN.MOIS(DATE(2024;1;15);0)', j(2024, 1, 31)],
  ['=FIN.MOIS(DATE(2024;1;15);-1)', j(2023, 12, 31)],
  ['=FIN.MOIS(DATE(2024;1;15);1)', j(2024, 2, 29)],
  ['=FIN.MOIS(DATE(1900;2;1);0)', 60],
  ['=FIN.MOIS(1E+300;0)', E('#NOMBRE!')],
  // Times wrap around the day, exactly.
  ['=TEMPS(25;0;0)=1/24', true],
  ['=TEMPS(0;-30;0)', 47 / 48],
  ['=TEMPS(1;2)', 3720 / 86400],
  ['=HEURE(0.75)', 18],
  ['=MINUTE(0.5208333)', 30],
  ['=SECONDE(TEMPS(1;2;3))', 3],
  ['=HEURE(45306)', 0],
  ['=HEURE(-0.25)', -6],
  ['=HEURE(0.99999999)', 0],
  ['=MINUTE(45306.99999999)', 0],
  ['=HEURE("abc")', E('#VALEUR!')],
  // Working days, both directions, with holidays.
  ['=NB.JOURS.OUVRES(DATE(2024;1;15);DATE(2024;1;21))', 5],
  ['=NB.JOURS.OUVRES(DATE(2024;1;21);DATE(2024;1;15))', -5],
  ['=NB.JOURS.OUVRES(DATE(2024;1;15);DATE(2024;1;21);DATE(2024;1;17))', 4],
  ['=NB.JOURS.OUVRES(DATE(2024;1;15);DATE(2024;1;21);A1:A2)', 3],
  ['=NB.JOURS.OUVRES(DATE(2024;1;15);DATE(2024;1;21);DATE(2024;1;20))', 5],
  ['=NB.JOURS.OUVRES(DATE(2024;1;15);DATE(2024;1;21);)', 5],
  ['=NB.JOURS.OUVRES(1;1E+6)', 28571],
  ['=NB.JOURS.OUVRES(1E+300;1E+300)', E('#NOMBRE!')],
  ['=NB.JOURS.OUVRES(10^400-10^400;1)', E('#NOMBRE!')],
  // DATEDIF in whole units, French or English letters.
  ['=DATEDIF(DATE(2024;1;31);DATE(2024;3;1);"M")', 1],
  ['=DATEDIF(DATE(2024;1;31);DATE(2024;3;1);"D")', 30],
  ['=DATEDIF(DATE(2024;1;31);DATE(2024;3;1);"j")', 30],
  ['=DATEDIF(DATE(2024;1;31);DATE(2024;3;1);"MD")', 1],
  ['=DATEDIF(DATE(2024;1;31);DATE(2024;3;1);"A")', 0],
  ['=DATEDIF(DATE(2024;3;1);DATE(2024;1;31);"M")', E('#NOMBRE!')],
  ['=DATEDIF(DATE(2024;1;31);DATE(2024;3;1);"X")', E('#NOMBRE!')],
  ['=DATEDIF(DATE(2020;5;10);DATE(2024;3;9);"Y")', 3],
  ['=DATEDIF(DATE(2020;5;10);DATE(2024;3;9);"am")', 9],
  ['=DATEDIF(DATE(2020;5;10);DATE(2024;3;9);"AJ")', j(2024, 3, 9) - j(2023, 5, 10)],
  ['=DATEDIF(DATE(2024;2;29);DATE(2025;2;28);"Y")', 0],
  ['=DATEDIF(DATE(2024;2;29);DATE(2025;3;1);"Y")', 1],
  // ISO weeks: the week of the Thursday, week 1 holds 4 January.
  ['=NO.SEMAINE.ISO(45306)', 3],
  ['=NO.SEMAINE.ISO(DATE(2021;1;1))', 53],
  ['=NO.SEMAINE.ISO(DATE(2024;12;30))', 1],
  ['=NO.SEMAINE.ISO(DATE(2026;12;31))', 53],
  ['=NO.SEMAINE.ISO(DATE(2027;1;4))', 1],
];

// A clock fixed at 11:30 UTC on 15 January 2024: already 16 January, 00:30, in
// Auckland (UTC+13), still 15 January, 03:30, in Los Angeles (UTC-8).
const INSTANT = Date.UTC(2024, 0, 15, 11, 30, 45);
const AUJOURDHUI = {
  'Pacific/Auckland': { jour: j(2024, 1, 16), minutes: 30 },
  'America/Los_Angeles': { jour: j(2024, 1, 15), minutes: 3 * 60 + 30 },
};

const zone = process.env.GRIVO_TEST_TZ;

if (!zone) {
  test('date tables under two time zones', () => {
    // Without the runner's own context variable, the child reports and exits as a run of its own.
    const { NODE_TEST_CONTEXT, ...env } = process.env;
    for (const tz of ZONES) {
      const r = spawnSync(process.execPath, ['--test', fileURLToPath(import.meta.url)], {
        env: { ...env, TZ: tz, GRIVO_TEST_TZ: tz }, encoding: 'utf8',
      });
      assert.strictEqual(r.status, 0, `${tz}:\n${r.stdout}\n${r.stderr}`);
    }
  });
} else {
  test(`date functions on a fixture sheet (${zone})`, () => {
    const { valeur } = classeurDeTest({ Feuille1: FIXTURE });
    assert.deepStrictEqual(ecarts(valeur, CAS), []);
  });

  test(`today and now read the local clock (${zone})`, (t) => {
    t.mock.timers.enable({ apis: ['Date'], now: INSTANT });
    const { valeur } = classeurDeTest({ Feuille1: {} });
    const { jour, minutes } = AUJOURDHUI[zone];
    assert.strictEqual(valeur('=AUJOURDHUI()'), jour);
    assert.strictEqual(valeur('=MAINTENANT()'), jour + minutes / 1440);
  });
}
