'use strict';
// The game's page in a Chromium tab, seen and touched from outside: pictures
// of its canvas, the screen they show, taps and drags by touch, and what the
// page keeps in IndexedDB.
const fs = require('fs');
const path = require('path');
const { decodePng } = require('./png.cjs');
const { describePicture, summarise } = require('./screens.cjs');
const { installFrameProbe } = require('./frame-probe.cjs');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class GamePage {
  constructor(page, colours, artefactsDir) {
    this.page = page;
    this.colours = colours;
    this.artefactsDir = artefactsDir;
    this.console = [];
    this.pageErrors = [];
    page.on('console', (message) => this.console.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => {
      this.console.push(`page error: ${error.message}`);
      this.pageErrors.push(error.message);
    });
    page.on('requestfailed', (request) =>
      this.console.push(`request failed: ${request.url()} (${request.failure()?.errorText})`));
  }

  static async open(browser, colours, artefactsDir, viewport) {
    const page = (await browser.pages())[0] || (await browser.newPage());
    await page.setViewport({ width: viewport.width, height: viewport.height, deviceScaleFactor: 1,
                             isMobile: true, hasTouch: true });
    await page.evaluateOnNewDocument(installFrameProbe);
    return new GamePage(page, colours, artefactsDir);
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: 'load', timeout: 60000 });
  }

  // What the frame probe saw, and what the page itself says when it says it
  // (Module.storerunFrames, Module.storerunFirstFrameAt, Module.storerunSaves).
  probe() {
    return this.page.evaluate(() => {
      const p = window.__frameProbe;
      const m = window.Module || {};
      return p ? { draws: p.draws, firstDrawAt: p.firstDrawAt, firstFrameAt: p.firstFrameAt,
                   frameCount: p.frames.length, context: p.context,
                   pageFrames: typeof m.storerunFrames === 'number' ? m.storerunFrames : null,
                   pageFirstFrameAt: typeof m.storerunFirstFrameAt === 'number' ? m.storerunFirstFrameAt : null,
                   pageSaves: m.storerunSaves ? { ...m.storerunSaves } : null } : null;
    });
  }

  // Waits until every copy of the saves the page has started has finished
  // (when the page counts them; otherwise for a second and a half).
  async waitForSavesCopied(timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const { pageSaves } = await this.probe();
      if (pageSaves === null) { await sleep(1500); return null; }
      if (pageSaves.started > 0 && pageSaves.finished >= pageSaves.started) return pageSaves;
      if (Date.now() > until) {
        throw new Error(`the page's copies of the saves did not finish within ${timeoutMs / 1000} s ` +
                        `(${pageSaves.finished} of ${pageSaves.started})`);
      }
      await sleep(100);
    }
  }

  async waitForFirstFrame(timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const probe = await this.probe();
      if (probe && probe.firstFrameAt !== null) return probe;
      this.failOnPageError('before its first frame');
      if (Date.now() > until) {
        throw new Error(`the page drew no frame within ${timeoutMs / 1000} s` +
                        (probe && probe.context ? '' : ' (it never asked the canvas for a WebGL context)'));
      }
      await sleep(50);
    }
  }

  // The canvas the game draws in: the one that holds the WebGL context, else
  // the largest on the page. Its box in page pixels.
  async canvasBox() {
    const box = await this.page.evaluate(() => {
      const canvases = Array.from(document.querySelectorAll('canvas'));
      if (!canvases.length) return null;
      const id = window.__frameProbe && window.__frameProbe.context && window.__frameProbe.context.canvasId;
      const chosen = (id && document.getElementById(id)) ||
                     canvases.sort((a, b) => b.clientWidth * b.clientHeight - a.clientWidth * a.clientHeight)[0];
      const r = chosen.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    if (!box || box.width < 10 || box.height < 10) throw new Error('the page shows no canvas');
    return box;
  }

  async picture() {
    const box = await this.canvasBox();
    const png = await this.page.screenshot({ type: 'png', clip: box, optimizeForSpeed: true });
    const picture = decodePng(Buffer.from(png));
    picture.png = Buffer.from(png);
    picture.box = box;
    return picture;
  }

  async describe() {
    const picture = await this.picture();
    return { picture, description: describePicture(picture, this.colours) };
  }

  // Waits until the canvas shows the screen; `forbidden` screens fail at once.
  async waitForScreen(screen, timeoutMs, { forbidden = [] } = {}) {
    const until = Date.now() + timeoutMs;
    let last = null;
    for (;;) {
      last = await this.describe();
      if (last.description.screen === screen) return last;
      this.failOnPageError(`while waiting for the ${screen} screen`);
      if (forbidden.includes(last.description.screen)) {
        const file = this.keep(last.picture, `unexpected-${last.description.screen}`);
        throw new Error(`the ${last.description.screen} screen showed while waiting for the ${screen} screen ` +
                        `(${summarise(last.description)}; picture ${file})`);
      }
      if (Date.now() > until) {
        const file = this.keep(last.picture, `no-${screen}`);
        throw new Error(`no ${screen} screen within ${timeoutMs / 1000} s: the canvas shows ` +
                        `${summarise(last.description)}; picture ${file}`);
      }
      await sleep(200);
    }
  }

  // Waits until the element is on screen (the screen as it is, whatever it is).
  async waitForElement(element, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const seen = await this.describe();
      if (seen.description.elements[element].shown) return seen;
      this.failOnPageError(`while waiting for ${element}`);
      if (Date.now() > until) {
        const file = this.keep(seen.picture, `no-${element}`);
        throw new Error(`${element} did not show within ${timeoutMs / 1000} s: ${summarise(seen.description)}; ` +
                        `picture ${file}`);
      }
      await sleep(200);
    }
  }

  // A page whose program has stopped draws nothing more: no use waiting.
  failOnPageError(when) {
    if (this.pageErrors.length) throw new Error(`the page failed ${when}: ${this.pageErrors[0]}`);
  }

  keep(picture, name) {
    fs.mkdirSync(this.artefactsDir, { recursive: true });
    const file = path.join(this.artefactsDir, `${name}.png`);
    fs.writeFileSync(file, picture.png);
    return file;
  }

  pagePoint(picture, x, y) {
    return { x: picture.box.x + x * (picture.box.width / picture.width),
             y: picture.box.y + y * (picture.box.height / picture.height) };
  }

  // Taps the centre of the element's blob in the picture.
  async tapElement(seen, element) {
    const blob = seen.description.elements[element];
    if (!blob.shown) throw new Error(`cannot tap ${element}: it is not on screen (${summarise(seen.description)})`);
    const point = this.pagePoint(seen.picture, blob.x, blob.y);
    await this.page.touchscreen.tap(point.x, point.y);
  }

  // Puts a finger down at (x, y) in picture fractions and drags it by
  // (dx, dy) fractions in a few steps, leaving it down: the joystick.
  async pressAndDrag(picture, x, y, dx, dy) {
    const start = this.pagePoint(picture, x * picture.width, y * picture.height);
    const handle = await this.page.touchscreen.touchStart(start.x, start.y);
    const steps = 6;
    for (let i = 1; i <= steps; i++) {
      const p = this.pagePoint(picture, (x + (dx * i) / steps) * picture.width, (y + (dy * i) / steps) * picture.height);
      await handle.move(p.x, p.y);
      await sleep(16);
    }
    return handle;
  }

  // Every record of every IndexedDB database of the page's origin (its key,
  // the byte length of its contents when it is a file, a hash of them), and
  // every file of the origin's private file system.
  indexedDbRecords() {
    return this.page.evaluate(async () => {
      const hash = (bytes) => {
        let h = 0x811c9dc5;
        for (let i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 0x01000193) >>> 0;
        return h.toString(16);
      };
      const request = (r) => new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
      });
      const records = [];
      for (const info of await indexedDB.databases()) {
        const db = await request(indexedDB.open(info.name));
        for (const storeName of Array.from(db.objectStoreNames)) {
          const store = db.transaction(storeName, 'readonly').objectStore(storeName);
          const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
          keys.forEach((key, i) => {
            const value = values[i];
            let contents = value && (value.contents !== undefined ? value.contents : value);
            if (contents instanceof ArrayBuffer) contents = new Uint8Array(contents);
            const bytes = ArrayBuffer.isView(contents) ? new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength) : null;
            records.push({ database: info.name, store: storeName, key: String(key),
                           bytes: bytes ? bytes.length : null, hash: bytes ? hash(bytes) : null });
          });
        }
        db.close();
      }
      // The origin's private file system, for a page that keeps its files there.
      if (navigator.storage && navigator.storage.getDirectory) {
        const walk = async (folder, prefix) => {
          for await (const [name, handle] of folder.entries()) {
            if (handle.kind === 'directory') {
              await walk(handle, `${prefix}${name}/`);
            } else {
              const bytes = new Uint8Array(await (await handle.getFile()).arrayBuffer());
              records.push({ database: 'origin private file system', store: '', key: prefix + name,
                             bytes: bytes.length, hash: hash(bytes) });
            }
          }
        };
        try { await walk(await navigator.storage.getDirectory(), '/'); } catch { /* not offered */ }
      }
      return records;
    });
  }

  consoleTail(lines = 40) {
    return this.console.slice(-lines).join('\n');
  }
}

module.exports = { GamePage, sleep };
