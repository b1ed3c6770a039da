'use strict';
// The browser build played in headless Chromium by touch: the policy gate is
// accepted, level 1 is played until the energy runs out, the revive offer is
// declined; the canvas must fill the portrait screen at its pixel ratio, the
// page must not scroll or zoom under the finger, and the picture of the
// canvas is checked at every step (each screen's colours, the store's floor,
// the HUD's energy gauge, the store moving under the finger), then the page
// is reloaded and the browser restarted on the
// same profile, and the saves must have come back: the gate stays away and
// the files the page keeps in IndexedDB are still there.
//
//   node tests/browser/play-and-reload.cjs [SITE_DIR]
// Exit 0 passed, 1 failed (with the pictures kept), 77 skipped (says why).
const fs = require('fs');
const os = require('os');
const path = require('path');
const { SKIPPED, findChromium, loadPuppeteer, launchChromium } = require('./lib/chromium.cjs');
const { serveFolder } = require('./lib/site-server.cjs');
const { readLooks, summarise, changedShare } = require('./lib/screens.cjs');
const { GamePage, sleep } = require('./lib/game-page.cjs');

const sourceDir = path.resolve(__dirname, '..', '..');
const siteDir = path.resolve(process.argv[2] || process.env.STORERUN_WEB_SITE || path.join(sourceDir, 'build', 'web', 'site'));
const artefactsDir = path.join(process.env.STORERUN_BROWSER_ARTEFACTS || path.join(sourceDir, 'build', 'browser-test', 'artefacts'));
const viewport = { width: 540, height: 960 };

function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIPPED);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function main() {
  if (!fs.existsSync(path.join(siteDir, 'index.html'))) {
    skip(`no browser build at ${siteDir} (scripts/web.sh --build-only makes it; scripts/browser-test.sh does all)`);
  }
  const chromium = findChromium();
  if (!chromium) skip('no chromium on PATH or in STORERUN_CHROMIUM (Debian: apt-get install chromium)');
  const puppeteer = loadPuppeteer(sourceDir);
  if (!puppeteer) skip('puppeteer-core is not installed (npm ci --prefix build/browser-test; scripts/browser-test.sh does it)');

  fs.rmSync(artefactsDir, { recursive: true, force: true });
  const colours = readLooks(sourceDir);
  const server = await serveFolder(siteDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'storerun-chromium-'));
  let browser = null;
  let game = null;
  const step = (text) => console.log(`- ${text}`);
  try {
    browser = await launchChromium(puppeteer, chromium, profile, viewport);
    step(`${await browser.version()} at ${chromium}, serving ${siteDir} at ${server.url}`);
    game = await GamePage.open(browser, colours, artefactsDir, viewport);
    await game.goto(server.url);
    const first = await game.waitForFirstFrame(60000);
    step(`first frame ${first.firstFrameAt.toFixed(0)} ms after navigation` +
         (first.pageFirstFrameAt !== null ? ` (${first.pageFirstFrameAt.toFixed(0)} ms by the page's own count)` : '') +
         `, on ${first.context.type} ` +
         `(${first.context.version}; ${first.context.renderer})`);
    check(first.context.type === 'webgl2', `the page draws with ${first.context.type}, not WebGL 2`);

    // A portrait canvas filling the screen, its pixels the screen's.
    const canvas = await game.page.evaluate(() => {
      const c = document.querySelector('canvas');
      return { css: [c.clientWidth, c.clientHeight], pixels: [c.width, c.height], ratio: devicePixelRatio };
    });
    step(`the canvas: ${canvas.css.join(' x ')} CSS pixels, ${canvas.pixels.join(' x ')} pixels`);
    check(canvas.css[0] === viewport.width && canvas.css[1] === viewport.height,
          `the canvas (${canvas.css.join(' x ')}) does not fill the ${viewport.width} x ${viewport.height} screen`);
    check(canvas.pixels[0] === Math.round(canvas.css[0] * canvas.ratio) &&
          canvas.pixels[1] === Math.round(canvas.css[1] * canvas.ratio),
          `the canvas draws ${canvas.pixels.join(' x ')} pixels for ${canvas.css.join(' x ')} CSS pixels at ` +
          `device pixel ratio ${canvas.ratio}`);

    // The gate on a fresh profile, then home once it is accepted by a tap.
    const gate = await game.waitForScreen('policy', 30000, { forbidden: ['home', 'level'] });
    step(`the policy gate: ${summarise(gate.description)}`);
    await game.tapElement(gate, 'accept');
    const home = await game.waitForScreen('home', 15000);
    step(`home after the tap on Accept: ${summarise(home.description)}`);

    await game.tapElement(home, 'play');
    const level = await game.waitForScreen('level', 20000);
    step(`level 1 with its HUD: ${summarise(level.description)}`);

    // The store moves under a finger dragged on the floor (the camera follows
    // the cart), far more than it does by itself in the same time.
    await sleep(1000);
    const still1 = await game.picture();
    await sleep(1500);
    const still2 = await game.picture();
    const idle = changedShare(still1, still2);
    const finger = await game.pressAndDrag(still2, 0.5, 0.75, 0, -0.12);
    await sleep(1500);
    const moved = await game.picture();
    const steered = changedShare(still2, moved);
    step(`changed pixels in 1.5 s: ${(idle * 100).toFixed(1)}% untouched, ${(steered * 100).toFixed(1)}% steered`);
    const view = await game.page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale }));
    check(view.x === 0 && view.y === 0 && view.scale === 1,
          `the drag moved the page itself (scrolled to ${view.x}, ${view.y}, zoomed ${view.scale})`);
    if (!(steered > 0.08 && steered > 3 * idle)) {
      game.keep(still2, 'before-steering');
      const file = game.keep(moved, 'after-steering');
      throw new Error(`steering by touch did not move the store: ${(steered * 100).toFixed(1)}% of the pixels ` +
                      `changed (${(idle * 100).toFixed(1)}% without a touch); picture ${file}`);
    }

    // Push against the left wall until the energy runs out, as a player who
    // gives up would; the revive offer opens, and "No, thanks" goes home.
    const left = game.pagePoint(moved, 0.35 * moved.width, 0.75 * moved.height);
    await finger.move(left.x, left.y);
    const revive = await game.waitForScreen('revive', 120000);
    await finger.end();
    step(`the revive offer when the energy ran out: ${summarise(revive.description)}`);
    // The joystick under the lifted finger fades; then "No, thanks" is clear.
    const offer = await game.waitForElement('plainButton', 5000);
    await sleep(300);
    await game.tapElement(offer, 'plainButton');
    const back = await game.waitForScreen('home', 20000);
    step(`home again after "No, thanks": ${summarise(back.description)}`);

    const copies = await game.waitForSavesCopied(15000);
    if (copies) step(`the page has copied its saves ${copies.finished} time(s)`);
    const saved = (await game.indexedDbRecords()).filter((r) => r.bytes);
    check(saved.length > 0, 'after the level the page keeps no file in IndexedDB or its private file system: the saves were not written');
    step(`the page keeps ${saved.length} file(s): ` + saved.map((r) => `${r.database}:${r.key} ${r.bytes} B`).join(', '));

    // A reload, then a browser started afresh on the same profile (a closed
    // tab): the consent must come back with the saves, so home shows at once.
    const comeBack = async (how) => {
      const seen = await game.waitForScreen('home', 60000, { forbidden: ['policy'] });
      const records = (await game.indexedDbRecords()).filter((r) => r.bytes);
      for (const before of saved) {
        check(records.some((r) => r.database === before.database && r.key === before.key && r.bytes > 0),
              `after ${how} the page's storage lost ${before.database}:${before.key}`);
      }
      step(`after ${how}: home without the gate, ${records.length} file(s) kept; ${summarise(seen.description)}`);
    };
    await game.page.reload({ waitUntil: 'load', timeout: 60000 });
    await comeBack('a reload');
    await browser.close();
    browser = await launchChromium(puppeteer, chromium, profile, viewport);
    game = await GamePage.open(browser, colours, artefactsDir, viewport);
    await game.goto(server.url);
    await comeBack('a restart of the browser');
    console.log('PASSED');
  } catch (error) {
    console.log(`FAILED: ${error.message}`);
    if (game) {
      try {
        const file = game.keep(await game.picture(), 'at-failure');
        console.log(`the canvas at the failure: ${file}`);
      } catch { /* the page may be gone */ }
      console.log(`the page's last messages:\n${game.consoleTail()}`);
    }
    process.exitCode = 1;
  } finally {
    if (browser) await browser.close().catch(() => {});
    await server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.log(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
