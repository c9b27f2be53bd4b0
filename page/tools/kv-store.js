// A small key-value store in the browser's IndexedDB, for what local storage
// cannot hold (a file handle). Every failure reads as nothing stored.

const DB_NAME = 'tableur-grivo';
const STORE = 'kv';

function openDb() {
  return new Promise((resolve, reject) => {
    const req = indexedDB.open(DB_NAME, 1);
    req.onupgradeneeded = () => {
      if (!req.result.objectStoreNames.contains(STORE)) req.result.createObjectStore(STORE);
    };
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

function request(mode, run) {
  return openDb().then((db) => new Promise((resolve, reject) => {
    const req = run(db.transaction(STORE, mode).objectStore(STORE));
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  }).finally(() => db.close()));
}

export async function kvGet(key) {
  try {
    return (await request('readonly', (s) => s.get(key))) ?? null;
  } catch {
    return null;
  }
}

export async function kvSet(key, value) {
  try {
    await request('readwrite', (s) => (value == null ? s.delete(key) : s.put(value, key)));
  } catch {
    // Without IndexedDB the handle is simply not remembered.
  }
}
