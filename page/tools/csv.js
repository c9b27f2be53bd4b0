// CSV text: reading with any of the usual delimiters, and writing with ";".

const DELIMITERS = [';', ',', '\t'];
export const CSV_SEPARATOR = ';';

// The delimiter that cuts the first line into the most pieces; the earlier
// of the list on a tie, so a line without any gives ";".
export function pickDelimiter(text) {
  const end = text.indexOf('\n');
  const first = (end < 0 ? text : text.slice(0, end)).replace(/\r$/, '');
  let best = DELIMITERS[0];
  for (const d of DELIMITERS) if (first.split(d).length > first.split(best).length) best = d;
  return best;
}

export function parseCSV(text, d) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const ch = text[i];
    if (quoted) {
      if (ch !== '"') field += ch;
      else if (text[i + 1] === '"') field += text[++i];
      else quoted = false;
    } else if (ch === '"') quoted = true;
    else if (ch === d) {
      row.push(field);
      field = '';
    } else if (ch === '\n') {
      row.push(field);
      rows.push(row);
      row = [];
      field = '';
    } else if (ch !== '\r') field += ch;
  }
  if (field || row.length) {
    row.push(field);
    rows.push(row);
  }
  return rows;
}

function quoteField(s) {
  return /[";\n]/.test(s) ? '"' + s.replace(/"/g, '""') + '"' : s;
}

// Rows of field texts as CSV lines joined by line feeds.
export function writeCSV(rows) {
  return rows.map((row) => row.map(quoteField).join(CSV_SEPARATOR)).join('\n');
}
