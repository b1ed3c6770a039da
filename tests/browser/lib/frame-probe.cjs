'use strict';
// Watches the page's frames from outside the game: the script below runs in
// the page before any of its own and wraps the WebGL context's draw calls and
// requestAnimationFrame. A frame is an animation-frame callback in which the
// page drew; its end is taken when the callback returns, so the first one's
// time is the moment the first picture was complete, counted from the start
// of the navigation (performance.now()'s zero).

function installFrameProbe() {
  const probe = {
    draws: 0, firstDrawAt: null, firstFrameAt: null, frames: [], ticks: [], context: null, keepFrames: true,
  };
  Object.defineProperty(window, '__frameProbe', { value: probe, enumerable: false });

  const drawCalls = ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced',
                     'drawRangeElements', 'blitFramebuffer'];
  const wrapContext = (context) => {
    if (!context || context.__frameProbeWrapped) return context;
    Object.defineProperty(context, '__frameProbeWrapped', { value: true });
    for (const name of drawCalls) {
      const original = context[name];
      if (typeof original !== 'function') continue;
      context[name] = function (...args) {
        probe.draws++;
        if (probe.firstDrawAt === null) probe.firstDrawAt = performance.now();
        return original.apply(this, args);
      };
    }
    return context;
  };
  const originalGetContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const context = originalGetContext.call(this, type, ...rest);
    if (context && (type === 'webgl2' || type === 'webgl' || type === 'experimental-webgl')) {
      if (!probe.context) {
        const info = context.getExtension('WEBGL_debug_renderer_info');
        probe.context = {
          type,
          version: context.getParameter(context.VERSION),
          renderer: info ? context.getParameter(info.UNMASKED_RENDERER_WEBGL) : context.getParameter(context.RENDERER),
          canvasId: this.id || null,
        };
      }
      return wrapContext(context);
    }
    return context;
  };

  const originalRequestAnimationFrame = window.requestAnimationFrame.bind(window);
  // For a page that draws outside animation frames (a timer-driven loop):
  // the animation frames in which the draw count grew since the last one.
  let drawsAtLastTick = 0;
  const tick = () => {
    if (probe.draws > drawsAtLastTick && probe.keepFrames) probe.ticks.push([performance.now(), NaN]);
    drawsAtLastTick = probe.draws;
    originalRequestAnimationFrame(tick);
  };
  originalRequestAnimationFrame(tick);
  window.requestAnimationFrame = (callback) => originalRequestAnimationFrame((time) => {
    const drawsBefore = probe.draws;
    const start = performance.now();
    try {
      callback(time);
    } finally {
      if (probe.draws > drawsBefore) {
        const end = performance.now();
        if (probe.firstFrameAt === null) probe.firstFrameAt = end;
        if (probe.keepFrames) probe.frames.push([end, end - start]);
      }
    }
  });
}

// Frames ended inside [from, to] (page milliseconds): how many, the rate, and
// the main thread's time in the page's frame callback (median and 95th
// percentile), which is the browser's CPU per frame less the compositor's.
function frameFigures(frames, from, to) {
  const inside = frames.filter(([end]) => end >= from && end <= to);
  const sorted = inside.map(([, busy]) => busy).sort((a, b) => a - b);
  const at = (q) => (sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : NaN);
  const seconds = (to - from) / 1000;
  return { frames: inside.length, seconds, fps: inside.length / seconds, busyMedianMs: at(0.5), busyP95Ms: at(0.95) };
}

module.exports = { installFrameProbe, frameFigures };
