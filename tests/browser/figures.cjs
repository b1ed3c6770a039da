'use strict';
// The browser build's figures, as a Markdown table on standard output (and a
// JSON copy): the download, file by file, raw and compressed; the time from
// navigation to the first frame over cold loads; frames per second and the
// page's main-thread time per frame while level 1 and level 6 are played by
// touch in headless Chromium.
//
//   node tests/browser/figures.cjs [--site DIR] [--loads N] [--seconds S]
//        [--level6-prefs FILE] [--json FILE]
// --level6-prefs is a store (prefs.sqlite) that starts level 6 with the
// policy accepted, written by the native runner (scripts/web-figures.sh makes
// it); it replaces the page's own store in IndexedDB before the second load.
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { SKIPPED, findChromium, loadPuppeteer, launchChromium } = require('./lib/chromium.cjs');
const { serveFolder } = require('./lib/site-server.cjs');
const { readLooks, summarise } = require('./lib/screens.cjs');
const { GamePage, sleep } = require('./lib/game-page.cjs');
const { frameFigures } = require('./lib/frame-probe.cjs');

const sourceDir = path.resolve(__dirname, '..', '..');
const viewport = { width: 540, height: 960 };

function parseArguments(argv) {
  const options = { site: path.join(sourceDir, 'build', 'web', 'site'), loads: 5, seconds: 10, level6Prefs: null,
                    json: null };
  for (let i = 0; i < argv.length; i++) {
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} needs a value`);
      return argv[++i];
    };
    switch (argv[i]) {
      case '--site': options.site = path.resolve(value()); break;
      case '--loads': options.loads = Number(value()); break;
      case '--seconds': options.seconds = Number(value()); break;
      case '--level6-prefs': options.level6Prefs = path.resolve(value()); break;
      case '--json': options.json = path.resolve(value()); break;
      default: throw new Error(`unknown option ${argv[i]}`);
    }
  }
  return options;
}

function filesUnder(folder, prefix = '') {
  const files = [];
  for (const entry of fs.readdirSync(path.join(folder, prefix), { withFileTypes: true })) {
    const relative = path.join(prefix, entry.name);
    if (entry.isDirectory()) files.push(...filesUnder(folder, relative));
    else if (entry.isFile()) files.push(relative);
  }
  return files.sort();
}

function downloadSizes(site) {
  const rows = filesUnder(site).map((file) => {
    const bytes = fs.readFileSync(path.join(site, file));
    return {
      file, raw: bytes.length,
      gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }).length,
    };
  });
  const total = rows.reduce((sum, r) => ({ file: 'all', raw: sum.raw + r.raw, gzip: sum.gzip + r.gzip,
                                           brotli: sum.brotli + r.brotli }), { raw: 0, gzip: 0, brotli: 0 });
  return { rows, total };
}

const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Runs `body` in a browser of its own on a new profile, removed afterwards.
async function withBrowser(context, body) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'storerun-figures-'));
  try {
    const browser = await launchChromium(context.puppeteer, context.chromium, profile, viewport);
    try {
      const game = await GamePage.open(browser, context.colours, context.artefacts, viewport);
      return await body(game, browser);
    } finally {
      await browser.close().catch(() => {});
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function coldLoad(context) {
  return withBrowser(context, async (game) => {
    await game.goto(context.server.url);
    const probe = await game.waitForFirstFrame(60000);
    const navigation = await game.page.evaluate(() => {
      const n = performance.getEntriesByType('navigation')[0];
      const files = {};
      for (const r of performance.getEntriesByType('resource')) files[new URL(r.name).pathname] = r.responseEnd;
      return { responseEnd: n ? n.responseEnd : null, loadEventEnd: n ? n.loadEventEnd : null, files };
    });
    // The page's own note of its first frame comes a little after it.
    let pageFirstFrameMs = probe.pageFirstFrameAt;
    for (let i = 0; i < 20 && pageFirstFrameMs === null; i++) {
      await sleep(100);
      pageFirstFrameMs = (await game.probe()).pageFirstFrameAt;
    }
    return { firstDrawMs: probe.firstDrawAt, firstFrameMs: probe.firstFrameAt, pageFirstFrameMs,
             loadEventMs: navigation.loadEventEnd, filesArrivedMs: navigation.files };
  });
}

// Plays the level on screen for `seconds` by a finger circling on the floor,
// and counts the frames drawn meanwhile.
async function playAndCount(game, seconds, name) {
  const level = await game.waitForScreen('level', 30000);
  const picture = level.picture;
  const finger = await game.pressAndDrag(picture, 0.5, 0.72, 0, -0.06);
  const from = await game.page.evaluate(() => performance.now());
  const started = Date.now();
  let angle = 0;
  while (Date.now() - started < seconds * 1000) {
    angle += 0.35;
    const p = game.pagePoint(picture, (0.5 + 0.06 * Math.sin(angle)) * picture.width,
                             (0.72 - 0.06 * Math.cos(angle)) * picture.height);
    await finger.move(p.x, p.y);
    await sleep(100);
  }
  const to = await game.page.evaluate(() => performance.now());
  await finger.end();
  const { frames, ticks } = await game.page.evaluate(() => ({ frames: window.__frameProbe.frames,
                                                              ticks: window.__frameProbe.ticks }));
  const after = await game.describe();
  game.keep(after.picture, `${name}-after-play`);
  const inFrames = frameFigures(frames, from, to);
  // A page that draws outside animation-frame callbacks is counted by ticks.
  const counted = inFrames.frames > 0 ? inFrames : { ...frameFigures(ticks, from, to), countedBy: 'ticks' };
  return { ...counted, screenAfter: after.description.screen };
}

async function levelOne(context) {
  return withBrowser(context, async (game) => {
    await game.goto(context.server.url);
    await game.waitForFirstFrame(60000);
    await game.tapElement(await game.waitForScreen('policy', 30000), 'accept');
    await game.tapElement(await game.waitForScreen('home', 15000), 'play');
    return playAndCount(game, context.seconds, 'level-1');
  });
}

// Level 6: the page's own store in IndexedDB is replaced by one that starts
// level 6, while no page of the game is open (so none writes it back).
async function levelSix(context, storeFile) {
  return withBrowser(context, async (game) => {
    await game.goto(context.server.url);
    await game.waitForFirstFrame(60000);
    await game.tapElement(await game.waitForScreen('policy', 30000), 'accept');
    await game.waitForScreen('home', 15000);
    await sleep(1500);
    await game.page.goto(new URL('figures-no-page', context.server.url).href);
    await sleep(500);
    const contents = Array.from(fs.readFileSync(storeFile));
    const replaced = await game.page.evaluate(async (name, bytes) => {
      const request = (r) => new Promise((resolve, reject) => { r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
      const keys = [];
      for (const info of await indexedDB.databases()) {
        const db = await request(indexedDB.open(info.name));
        for (const storeName of Array.from(db.objectStoreNames)) {
          const store = db.transaction(storeName, 'readwrite').objectStore(storeName);
          const all = await request(store.getAllKeys());
          for (const key of all) {
            if (!String(key).endsWith('/' + name)) continue;
            const entry = await request(store.get(key));
            await request(store.put({ ...entry, timestamp: new Date(), contents: new Uint8Array(bytes) }, key));
            keys.push(`${info.name}:${key}`);
            // The journal beside the old store (SQLite's -wal, -shm or
            // -journal) would be replayed onto the new one.
            for (const other of all) {
              if (String(other).startsWith(String(key) + '-')) {
                await request(store.delete(other));
                keys.push(`${info.name}:${other} (removed)`);
              }
            }
          }
        }
        db.close();
      }
      return keys;
    }, path.basename(storeFile), contents);
    if (!replaced.length) return { skipped: `the page keeps no ${path.basename(storeFile)} in IndexedDB` };
    await game.goto(context.server.url);
    const home = await game.waitForScreen('home', 60000, { forbidden: ['policy'] });
    await game.tapElement(home, 'play');
    return { replaced, ...(await playAndCount(game, context.seconds, 'level-6')) };
  });
}

const kb = (bytes) => (bytes / 1024).toFixed(1);

function table(figures) {
  const lines = [];
  lines.push(`Browser figures (${figures.browser}, ${figures.renderer}; ${figures.date}, ${os.cpus().length} cores ` +
             `${os.cpus()[0].model.trim()})`, '');
  lines.push('| file | raw KiB | gzip -9 KiB | brotli 11 KiB |', '|---|---:|---:|---:|');
  for (const r of [...figures.sizes.rows, figures.sizes.total]) {
    lines.push(`| ${r.file} | ${kb(r.raw)} | ${kb(r.gzip)} | ${kb(r.brotli)} |`);
  }
  lines.push('');
  const loads = figures.loads;
  lines.push('| measure | value |', '|---|---|');
  lines.push(`| first frame after navigation, median of ${loads.length} cold loads | ` +
             `${median(loads.map((l) => l.firstFrameMs)).toFixed(0)} ms (each: ${loads.map((l) => l.firstFrameMs.toFixed(0)).join(', ')}) |`);
  const pageCounted = loads.map((l) => l.pageFirstFrameMs).filter((v) => v !== null && v !== undefined);
  if (pageCounted.length === loads.length) {
    lines.push(`| the same by the page's own count (Module.storerunFirstFrameAt), median | ` +
               `${median(pageCounted).toFixed(0)} ms (each: ${pageCounted.map((v) => v.toFixed(0)).join(', ')}) |`);
  }
  lines.push(`| load event after navigation, median | ${median(loads.map((l) => l.loadEventMs)).toFixed(0)} ms |`);
  const files = Object.keys(loads[0].filesArrivedMs || {}).sort();
  for (const file of files) {
    const arrived = loads.map((l) => l.filesArrivedMs[file]).filter((v) => v !== undefined);
    lines.push(`| ${file} fully arrived after navigation, median | ${median(arrived).toFixed(0)} ms |`);
  }
  for (const [name, f] of Object.entries(figures.levels)) {
    if (f.skipped) { lines.push(`| ${name} | not measured: ${f.skipped} |`); continue; }
    if (f.replaced) lines.push(`| ${name}: the store put in IndexedDB | ${f.replaced.join(', ')} |`);
    lines.push(`| ${name}: frames per second over ${f.seconds.toFixed(1)} s of play | ${f.fps.toFixed(1)} (${f.frames} frames` +
               `${f.countedBy ? ', drawn outside animation frames' : ''}; the ${f.screenAfter} screen at the end) |`);
    lines.push(`| ${name}: main-thread time in the frame callback, median / 95th percentile | ` +
               `${f.busyMedianMs.toFixed(1)} / ${f.busyP95Ms.toFixed(1)} ms |`);
  }
  return lines.join('\n');
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!fs.existsSync(path.join(options.site, 'index.html'))) {
    console.log(`SKIPPED: no browser build at ${options.site} (scripts/web.sh --build-only)`);
    process.exit(SKIPPED);
  }
  const chromium = findChromium();
  const puppeteer = loadPuppeteer(sourceDir);
  if (!chromium || !puppeteer) {
    console.log('SKIPPED: chromium or puppeteer-core is missing (scripts/browser-test.sh --install-only)');
    process.exit(SKIPPED);
  }
  const server = await serveFolder(options.site);
  const context = { puppeteer, chromium, server, colours: readLooks(sourceDir), seconds: options.seconds,
                    artefacts: path.join(sourceDir, 'build', 'browser-test', 'figures') };
  try {
    const figures = { date: new Date().toISOString(), sizes: downloadSizes(options.site), loads: [], levels: {} };
    for (let i = 0; i < options.loads; i++) {
      const load = await coldLoad(context);
      console.error(`figures: cold load ${i + 1}: first frame ${load.firstFrameMs.toFixed(0)} ms`);
      figures.loads.push(load);
    }
    await withBrowser(context, async (game, browser) => {
      figures.browser = await browser.version();
      await game.goto(server.url);
      figures.renderer = (await game.waitForFirstFrame(60000)).context.renderer;
    });
    figures.levels['level 1'] = await levelOne(context);
    console.error(`figures: level 1: ${figures.levels['level 1'].fps.toFixed(1)} frames a second`);
    figures.levels['level 6'] = options.level6Prefs ? await levelSix(context, options.level6Prefs)
                                                    : { skipped: 'no --level6-prefs store given' };
    if (options.json) fs.writeFileSync(options.json, JSON.stringify(figures, null, 2));
    console.log(table(figures));
  } finally {
    await server.close();
  }
}

main().catch((error) => {
  console.error(`figures: ${error.stack || error}`);
  process.exit(1);
});
