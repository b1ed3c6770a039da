'use strict';
// The browser test's own eyes, checked without a browser: the PNG reader
// against pictures written here with every row filter and colour type, and
// the screen reader against the window's gallery pictures of each screen at
// both phone shapes (the page draws the same interface).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { decodePng } = require('./lib/png.cjs');
const { readLooks, describePicture, changedShare } = require('./lib/screens.cjs');
const { frameFigures } = require('./lib/frame-probe.cjs');

const sourceDir = path.resolve(__dirname, '..', '..');

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

// Writes samples (channels a pixel) with row y filtered by filter y % 5.
function writePng(width, height, channels, samples) {
  const colourType = { 1: 0, 2: 4, 3: 2, 4: 6 }[channels];
  const stride = width * channels;
  const raw = Buffer.alloc(height * (stride + 1));
  const at = (x, y) => (x < 0 || y < 0 ? 0 : samples[y * stride + x]);
  for (let y = 0; y < height; y++) {
    const filter = y % 5;
    raw[y * (stride + 1)] = filter;
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? at(x - channels, y) : 0;
      const up = at(x, y - 1);
      const upLeft = x >= channels ? at(x - channels, y - 1) : 0;
      const p = left + up - upLeft;
      const nearest = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft)
                        ? left : (Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft);
      const predicted = [0, left, up, (left + up) >> 1, nearest][filter];
      raw[y * (stride + 1) + 1 + x] = (at(x, y) - predicted) & 0xff;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = colourType;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

test('the PNG reader gives back every pixel of every colour type and row filter', () => {
  const width = 7, height = 11;
  for (const channels of [1, 2, 3, 4]) {
    const samples = Buffer.alloc(width * height * channels);
    for (let i = 0; i < samples.length; i++) samples[i] = (i * 37 + ((i * i) % 251)) & 0xff;
    const picture = decodePng(writePng(width, height, channels, samples));
    assert.equal(picture.width, width);
    assert.equal(picture.height, height);
    for (let i = 0; i < width * height; i++) {
      const s = samples.subarray(i * channels, (i + 1) * channels);
      const expected = channels <= 2 ? [s[0], s[0], s[0], channels === 2 ? s[1] : 255]
                                     : [s[0], s[1], s[2], channels === 4 ? s[3] : 255];
      assert.deepEqual(Array.from(picture.rgba.subarray(i * 4, i * 4 + 4)), expected,
                       `pixel ${i} of a ${channels}-channel picture`);
    }
  }
});

test('the PNG reader refuses what it cannot read', () => {
  assert.throws(() => decodePng(Buffer.from('GIF89a......')), /not a PNG/);
  const good = writePng(2, 2, 3, Buffer.alloc(12, 9));
  assert.throws(() => decodePng(good.subarray(0, good.length - 30)), /cut short|unexpected end|incorrect header/i);
});

test('each gallery picture is read as the screen it shows, at both shapes', () => {
  const colours = readLooks(sourceDir);
  const cases = [
    ['policy', 'policy'], ['home', 'home'], ['level', 'level'], ['revive', 'revive'],
    // Screens the test never waits for must not pass for one that it does.
    ['settings', 'unknown'], ['collection', 'unknown'], ['rating', 'unknown'], ['summary-won', 'unknown'],
    ['reward', 'unknown'],
  ];
  for (const shape of ['540x960', '1080x2400']) {
    for (const [name, screen] of cases) {
      const file = path.join(sourceDir, 'docs', 'gallery', `${name}-${shape}.png`);
      const description = describePicture(decodePng(fs.readFileSync(file)), colours);
      assert.equal(description.screen, screen, `${name}-${shape}.png`);
    }
  }
});

test('the buttons are found where the gallery shows them', () => {
  const colours = readLooks(sourceDir);
  const read = (name) => describePicture(decodePng(fs.readFileSync(path.join(sourceDir, 'docs', 'gallery', name))), colours);
  // Centres as fractions of the picture: Accept and "Tap to play" in the
  // middle column, "No, thanks" under the revive buttons.
  const cases = [['policy-540x960.png', 'accept', 0.5, 0.70], ['home-540x960.png', 'play', 0.5, 0.595],
                 ['revive-540x960.png', 'plainButton', 0.5, 0.635]];
  for (const [file, element, x, y] of cases) {
    const blob = read(file).elements[element];
    assert.ok(Math.abs(blob.x / 540 - x) < 0.03 && Math.abs(blob.y / 960 - y) < 0.03,
              `${element} in ${file} at ${(blob.x / 540).toFixed(3)}, ${(blob.y / 960).toFixed(3)}`);
  }
});

test('changed pixels are counted against a threshold, inside the region', () => {
  const plain = (value) => ({ width: 4, height: 2, rgba: Buffer.alloc(32, value) });
  const before = plain(100);
  const after = plain(100);
  after.rgba.fill(200, 0, 4);       // the top-left pixel moves a lot
  after.rgba.fill(105, 4, 8);       // its neighbour by less than the threshold
  assert.equal(changedShare(before, after), 1 / 8);
  assert.equal(changedShare(before, after, { left: 0.5, top: 0, right: 1, bottom: 1 }), 0);
  assert.equal(changedShare(before, { width: 2, height: 2, rgba: Buffer.alloc(16) }), 1);
});

test('frame figures count only the frames inside the window', () => {
  const frames = [[500, 1], [1000, 4], [1500, 2], [2000, 8], [2500, 3]];
  const f = frameFigures(frames, 1000, 2000);
  assert.equal(f.frames, 3);
  assert.equal(f.fps, 3);
  assert.equal(f.busyMedianMs, 4);
  assert.equal(f.busyP95Ms, 8);
});
