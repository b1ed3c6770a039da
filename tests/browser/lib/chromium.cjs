'use strict';
// Finds Chromium and puppeteer-core and starts the browser the way this
// machine allows: headless, WebGL 2 on SwiftShader, no background
// connections (the network is closed; Chromium would keep retrying), a
// profile folder of the caller's so a reload can find its saves again.
const fs = require('fs');
const path = require('path');

// Exit code that tells CTest the test was skipped (SKIP_RETURN_CODE).
const SKIPPED = 77;

function findOnPath(names) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  return null;
}

function findChromium() {
  const configured = process.env.STORERUN_CHROMIUM;
  if (configured) return fs.existsSync(configured) ? configured : null;
  return findOnPath(['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']);
}

function loadPuppeteer(sourceDir) {
  const folders = [process.env.STORERUN_BROWSER_MODULES, path.join(sourceDir, 'build', 'browser-test', 'node_modules')]
      .filter(Boolean);
  for (const folder of folders) {
    const entry = path.join(folder, 'puppeteer-core');
    if (fs.existsSync(path.join(entry, 'package.json'))) return require(entry);
  }
  return null;
}

function chromiumArguments({ width, height }) {
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--no-first-run', '--no-default-browser-check', '--disable-default-apps', '--disable-extensions',
    '--mute-audio', '--autoplay-policy=no-user-gesture-required',
    // A hidden or covered page would throttle its frames and timers.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    `--window-size=${width},${height}`,
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

async function launchChromium(puppeteer, executablePath, userDataDir, viewport) {
  return puppeteer.launch({
    executablePath,
    headless: true,
    userDataDir,
    args: chromiumArguments(viewport),
    ignoreDefaultArgs: ['--enable-automation'],
    defaultViewport: null,
    protocolTimeout: 120000,
  });
}

module.exports = { SKIPPED, findChromium, loadPuppeteer, launchChromium, chromiumArguments };
