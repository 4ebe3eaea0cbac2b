// A small W3C WebDriver client over fetch: just the commands our end-to-end tests use.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverError extends Error {
  constructor(method, path, status, value) {
    super(`${method} ${path} -> ${status}: ${value?.error ?? ''} ${value?.message ?? JSON.stringify(value)}`);
    this.value = value;
  }
}

export class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  static async create(base, capabilities = {}) {
    const value = await request(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    return new Session(base, value.sessionId);
  }

  cmd(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body);
  }

  // Runs `fn` (a function or its source) in the page with `args`; returns its JSON result.
  execute(fn, ...args) {
    return this.cmd('POST', '/execute/sync', { script: body(fn), args });
  }

  // Like execute, but `fn` receives a callback as its last argument and calls it with the result.
  executeAsync(fn, ...args) {
    return this.cmd('POST', '/execute/async', { script: body(fn), args });
  }

  async find(css) {
    const value = await this.cmd('POST', '/element', { using: 'css selector', value: css });
    return value[ELEMENT];
  }

  sendKeys(element, text) {
    return this.cmd('POST', `/element/${element}/value`, { text });
  }

  click(element) {
    return this.cmd('POST', `/element/${element}/click`, {});
  }

  title() { return this.cmd('GET', '/title'); }
  url() { return this.cmd('GET', '/url'); }
  windowRect() { return this.cmd('GET', '/window/rect'); }
  screenshot() { return this.cmd('GET', '/screenshot'); }
  setTimeouts(t) { return this.cmd('POST', '/timeouts', t); }
  closeWindow() { return this.cmd('DELETE', '/window'); }
  delete() { return request(this.base, 'DELETE', `/session/${this.id}`); }
}

// Functions travel as their source: call them with the arguments WebDriver passes.
function body(fn) {
  return typeof fn === 'string' ? fn : `return (${fn}).apply(null, arguments);`;
}

export async function request(base, method, path, payload, timeoutMs = 60000) {
  const response = await fetch(base + path, {
    method,
    signal: AbortSignal.timeout(timeoutMs),
    headers: payload === undefined ? {} : { 'content-type': 'application/json' },
    body: payload === undefined ? undefined : JSON.stringify(payload),
  });
  const text = await response.text();
  let parsed;
  try {
    parsed = JSON.parse(text);
  } catch {
    throw new WebDriverError(method, path, response.status, { message: text });
  }
  if (!response.ok) throw new WebDriverError(method, path, response.status, parsed.value);
  return parsed.value;
}
