'use strict';
// Tells the game's screens apart in a picture of the canvas, by the colours
// the window and the page draw them in (resources/Render/Looks.json): an
// interface sprite's tint, shaded by its gradient, and the store's floor
// tiles, lit and graded. Each screen has a signature of large blobs of such
// colours; a button is tapped at the centre of its blob.
const fs = require('fs');
const path = require('path');

function readLooks(sourceDir) {
  const looks = JSON.parse(fs.readFileSync(path.join(sourceDir, 'resources', 'Render', 'Looks.json'), 'utf8'));
  const tintOf = (sprite) => {
    const entry = looks.sprites[sprite];
    if (!entry || !entry.tint) throw new Error(`Looks.json has no tint for the sprite ${sprite}`);
    return entry.tint.slice(0, 3).map((c) => c * 255);
  };
  const floor = looks.objects.Floor && looks.objects.Floor.parts && looks.objects.Floor.parts[0];
  if (!floor || !floor.color) throw new Error('Looks.json has no colour for the Floor');
  return {
    accept: tintOf('Policy/Accept'),
    play: tintOf('Home/Play'),
    gaugeFill: tintOf('Hud/GaugeFill'),
    reviveAd: tintOf('Panels/Ad'),
    plainButton: tintOf('Panels/Plain'),
    greenButton: tintOf('Panels/Green'),
    closeCross: tintOf('Panels/Close'),
    floor: floor.color.slice(0, 3).map((c) => c * 255),
  };
}

// A flat sprite: the tint times a shade (the gradients run from a little
// lighter to a little darker), every channel within a few steps of it.
function matchesSpriteTint(r, g, b, tint) {
  const shade = (r * tint[0] + g * tint[1] + b * tint[2]) /
                (tint[0] * tint[0] + tint[1] * tint[1] + tint[2] * tint[2]);
  if (shade < 0.85 || shade > 1.12) return false;
  return Math.abs(r - shade * tint[0]) <= 7 && Math.abs(g - shade * tint[1]) <= 7 &&
         Math.abs(b - shade * tint[2]) <= 7;
}

// The lit floor: the colour's direction kept, its brightness anywhere from
// shadow to highlight.
function matchesLitSurface(r, g, b, colour) {
  const length = Math.hypot(r, g, b);
  if (length === 0) return false;
  const reference = Math.hypot(colour[0], colour[1], colour[2]);
  const cosine = (r * colour[0] + g * colour[1] + b * colour[2]) / (length * reference);
  const brightness = length / reference;
  return cosine >= 0.9993 && brightness >= 0.55 && brightness <= 1.15;
}

// The largest 4-connected blob of matching pixels: its area as a share of
// the picture and its centre, in picture pixels.
function largestBlob(picture, matches) {
  const { width, height, rgba } = picture;
  const mask = new Uint8Array(width * height);
  for (let i = 0; i < width * height; i++) {
    if (matches(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2])) mask[i] = 1;
  }
  const seen = new Uint8Array(width * height);
  const stack = new Int32Array(width * height);
  let best = { share: 0, x: 0, y: 0, left: 0, top: 0, right: 0, bottom: 0 };
  for (let start = 0; start < width * height; start++) {
    if (!mask[start] || seen[start]) continue;
    let top = 0;
    stack[top++] = start;
    seen[start] = 1;
    let count = 0, sumX = 0, sumY = 0;
    let left = width, right = 0, up = height, down = 0;
    while (top > 0) {
      const i = stack[--top];
      const x = i % width, y = (i - x) / width;
      count++; sumX += x; sumY += y;
      if (x < left) left = x;
      if (x > right) right = x;
      if (y < up) up = y;
      if (y > down) down = y;
      const neighbours = [x > 0 ? i - 1 : -1, x + 1 < width ? i + 1 : -1, y > 0 ? i - width : -1,
                          y + 1 < height ? i + width : -1];
      for (const n of neighbours) {
        if (n >= 0 && mask[n] && !seen[n]) { seen[n] = 1; stack[top++] = n; }
      }
    }
    const share = count / (width * height);
    if (share > best.share) {
      best = { share, x: sumX / count, y: sumY / count, left, top: up, right, bottom: down };
    }
  }
  return best;
}

function shareOf(picture, matches) {
  const { width, height, rgba } = picture;
  let count = 0;
  for (let i = 0; i < width * height; i++) {
    if (matches(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2])) count++;
  }
  return count / (width * height);
}

// The smallest blob that counts as the element on screen, as a share of the
// picture (the buttons are 2-5 % of a 9:16 canvas, less their labels).
const SCREEN_ELEMENT_SHARES = { accept: 0.015, play: 0.015, gaugeFill: 0.002, reviveAd: 0.01, greenButton: 0.015,
                                plainButton: 0.008, closeCross: 0.001 };
const FLOOR_SHARE_OF_A_STORE = 0.12;

function describePicture(picture, colours) {
  const blob = (name) => largestBlob(picture, (r, g, b) => matchesSpriteTint(r, g, b, colours[name]));
  const elements = {};
  for (const name of Object.keys(SCREEN_ELEMENT_SHARES)) {
    const found = blob(name);
    elements[name] = { ...found, shown: found.share >= SCREEN_ELEMENT_SHARES[name] };
  }
  const floorShare = shareOf(picture, (r, g, b) => matchesLitSurface(r, g, b, colours.floor));
  const store = floorShare >= FLOOR_SHARE_OF_A_STORE;
  let screen = 'unknown';
  if (elements.accept.shown && !store) screen = 'policy';
  // The revive offer: its two large buttons and the close cross over the
  // dimmed store ("No, thanks" may still lie under the finger that steered;
  // the reward panel has the same two buttons but no cross).
  else if (elements.reviveAd.shown && elements.greenButton.shown && elements.closeCross.shown && !store) {
    screen = 'revive';
  }
  else if (elements.play.shown && store) screen = 'home';
  else if (elements.gaugeFill.shown && store) screen = 'level';
  return { screen, floorShare, elements };
}

function summarise(description) {
  const parts = Object.entries(description.elements).map(
      ([name, e]) => `${name} ${(e.share * 100).toFixed(2)}%${e.shown ? '' : ' (not shown)'}`);
  return `screen '${description.screen}': floor ${(description.floorShare * 100).toFixed(1)}%, ${parts.join(', ')}`;
}

// The share of pixels whose colour moved by more than a few steps between two
// pictures of the same size, inside the given rectangle (fractions of the
// picture; the whole picture by default).
function changedShare(before, after, region = { left: 0, top: 0, right: 1, bottom: 1 }) {
  if (before.width !== after.width || before.height !== after.height) return 1;
  const x0 = Math.floor(region.left * before.width), x1 = Math.ceil(region.right * before.width);
  const y0 = Math.floor(region.top * before.height), y1 = Math.ceil(region.bottom * before.height);
  let changed = 0, total = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = (y * before.width + x) * 4;
      const d = Math.abs(before.rgba[i] - after.rgba[i]) + Math.abs(before.rgba[i + 1] - after.rgba[i + 1]) +
                Math.abs(before.rgba[i + 2] - after.rgba[i + 2]);
      if (d > 24) changed++;
      total++;
    }
  }
  return total ? changed / total : 0;
}

module.exports = { readLooks, matchesSpriteTint, matchesLitSurface, largestBlob, describePicture, summarise,
                   changedShare };
