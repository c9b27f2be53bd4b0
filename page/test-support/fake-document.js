// A stand-in for the page's document, for tests that run code which draws:
// every element asked for by id or by selector exists (made on first
// request, then kept),
// takes what the page writes into it, and measures nothing (sizes and
// positions are 0). The texts shown by the #toast line are kept in order in
// `document.toasts`.

class FakeElement {
  constructor(document, tagName, id = '') {
    this.ownerDocument = document;
    this.tagName = tagName.toUpperCase();
    this.id = id;
    this.children = [];
    this.className = '';
    this.style = {};
    this.dataset = {};
    this.attributes = new Map();
    this.listeners = {};
    this.hidden = false;
    this.title = '';
    this.value = '';
    this.colSpan = 1;
    this.rowSpan = 1;
    this.offsetWidth = 0;
    this.offsetHeight = 0;
    this.offsetTop = 0;
    this.offsetLeft = 0;
    this.clientWidth = 0;
    this.clientHeight = 0;
    this.scrollLeft = 0;
    this.scrollTop = 0;
  }

  get textContent() {
    return this.children.map((n) => (typeof n === 'string' ? n : n.textContent)).join('');
  }

  set textContent(text) {
    this.children = text === '' ? [] : [String(text)];
  }

  // Read from and written to className, as the browser's is.
  get classList() {
    const el = this;
    const names = () => el.className.split(/\s+/).filter(Boolean);
    const write = (list) => { el.className = list.join(' '); };
    return {
      contains: (name) => names().includes(name),
      add: (...added) => write([...new Set([...names(), ...added])]),
      remove: (...removed) => write(names().filter((n) => !removed.includes(n))),
      toggle(name, force) {
        const on = force === undefined ? !this.contains(name) : !!force;
        if (on) this.add(name);
        else this.remove(name);
        return on;
      },
    };
  }

  get lastChild() { return this.children.at(-1) ?? null; }

  append(...nodes) { this.children.push(...nodes); }
  insertBefore(node, before) {
    const i = this.children.indexOf(before);
    this.children.splice(i < 0 ? this.children.length : i, 0, node);
  }
  replaceChildren(...nodes) { this.children = nodes; }

  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
  removeAttribute(name) {
    this.attributes.delete(name);
    if (name === 'style') this.style = {};
    if (name === 'title') this.title = '';
  }

  addEventListener(type, f) { (this.listeners[type] ||= []).push(f); }
  // Elements keep no parent here: taking one out of the page only marks it.
  remove() { this.removed = true; }
  getBoundingClientRect() { return { x: 0, y: 0, left: 0, top: 0, right: 0, bottom: 0, width: 0, height: 0 }; }
  // A canvas's drawing context, which measures every text as 0 wide.
  getContext() { return { font: '', measureText: () => ({ width: 0 }) }; }
  focus() { this.ownerDocument.activeElement = this; }
}

// Keeps the text of each toast as it is put on screen.
class FakeToastLine extends FakeElement {
  replaceChildren(...nodes) {
    super.replaceChildren(...nodes);
    this.ownerDocument.toasts.push(this.textContent);
  }
}

export function fakeDocument() {
  const byId = new Map();
  const document = {
    toasts: [],
    createElement: (tag) => new FakeElement(document, tag),
    getElementById(id) {
      if (!byId.has(id)) byId.set(id, new (id === 'toast' ? FakeToastLine : FakeElement)(document, 'div', id));
      return byId.get(id);
    },
    querySelector(selector) {
      return document.getElementById('selector ' + selector);
    },
  };
  document.body = new FakeElement(document, 'body');
  document.activeElement = document.body;
  return document;
}
