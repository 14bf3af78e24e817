// The scorer's web page in headless Chromium, served by scripts/run-web: a leg by keypad and taps
// on a touch screen; taps, at whole and fractional CSS positions, reaching the board pixel under
// them at whole and fractional scales, and crisp pixels at the whole ones, on screens of whole and
// fractional device pixels per CSS pixel; the mouse likewise; the click, and the first frame shown
// before the sound starts; the keyboard, Exit's ended page, the question before a reload, the wake
// lock, installability and a start with the server stopped; the final panel and the blink under
// the winner's box, a tap after a cancelled touch, one key for two fingers, portrait phones from
// 320 CSS pixels, a change of device ratio, a hidden page, the line on an insecure page and
// scripts/run-web --lan. No page may log an error.
'use strict';

const {describe, it, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const kRepo = path.resolve(__dirname, '..', '..');
const kSite = process.env.TOLVANE_WEB_SITE || path.join(kRepo, 'build-web', 'site');
const kBoardWidth = 640;
const kBoardHeight = 480;
const kPurple = [128, 0, 128];
const kCaptionBar = [0, 0, 128];
// The board window's client area starts inside its one-pixel border, at canvas pixel (1, 1).
const kClientOffset = 1;
const kBoardCentre = {x: 320, y: 257};
const kSectors = [20, 1, 18, 4, 13, 6, 10, 15, 2, 17, 3, 19, 7, 16, 8, 11, 14, 9, 12, 5];
const kTripleRadius = 128;
const kDoubleRadius = 197;
// The left player's score in big digits, in canvas pixels.
const kLeftScore = {left: 6, top: 6, right: 136, bottom: 66};

// Each with the device pixels per board pixel that the page is to choose: a whole number while it
// fills three quarters of the largest fit beside the keypad, else the largest fit. At the
// fractional ratios (a tablet or laptop at 150 %, a phone at 2.625) a whole number of device
// pixels is a fraction of a CSS pixel. The last two show a board pixel as 1.6 and as half a CSS
// pixel.
const kTouchScreens = [
  {viewport: {width: 1280, height: 800, deviceScaleFactor: 2}, scale: 3},
  {viewport: {width: 2048, height: 1536, deviceScaleFactor: 1}, scale: 2},
  {viewport: {width: 1024, height: 768, deviceScaleFactor: 2}, scale: 2},
  {viewport: {width: 1707, height: 1067, deviceScaleFactor: 1.5}, scale: 3},
  {viewport: {width: 1280, height: 800, deviceScaleFactor: 1.5}, scale: 2},
  {viewport: {width: 915, height: 412, deviceScaleFactor: 2.625}, scale: 2},
  {viewport: {width: 1366, height: 768, deviceScaleFactor: 1}, scale: 1.6},
  {viewport: {width: 568, height: 320, deviceScaleFactor: 2}, scale: 1},
];
// Screens with a mouse, where no keypad takes a margin: a fractional scale, and a whole one at a
// fractional ratio.
const kMouseScreens = [
  {viewport: {width: 1280, height: 800, deviceScaleFactor: 1}, scale: 800 / 480},
  {viewport: {width: 1707, height: 1067, deviceScaleFactor: 1.5}, scale: 3},
];
// Where inside a board pixel a finger or the mouse lands in the fractional taps, as a share of
// the pixel's width and height.
const kTapShares = [0.25, 0.75];
// Board pixels above the command areas along the bottom (a tap there would run a command),
// corners and borders among them.
const kTapPixels = [[0, 0], [639, 0], [1, 1], [320, 257], [0, 439], [639, 439], [123, 45],
                    [500, 300], [321, 130], [77, 400]];

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function chromiumPath() {
  if (process.env.CHROMIUM)
    return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch {
      // not on PATH; try the next name
    }
  }
  throw new Error('no Chromium on PATH (Debian package chromium; or set CHROMIUM)');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// scripts/run-web in a process group of its own, stopped with all it started.
async function startServer() {
  const port = await freePort();
  const child = spawn(path.join(kRepo, 'scripts', 'run-web'), [String(port), kSite],
                      {detached: true, stdio: 'ignore'});
  const origin = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 100; ++i) {
    try {
      const response = await fetch(origin + '/index.html');
      if (response.ok)
        return {origin, stop: () => stopServer(child)};
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  stopServer(child);
  throw new Error('scripts/run-web did not start serving');
}

function stopServer(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null)
      return resolve();
    child.once('exit', () => resolve());
    process.kill(-child.pid, 'SIGTERM');
  });
}

// Chromium as a screen of ratio device pixels per CSS pixel starts it: the page is laid out in
// device pixels. DevTools' emulated ratio (a viewport's deviceScaleFactor) lays it out in CSS
// pixels and scales the result, which at a fractional ratio places boxes as no screen does.
async function launchBrowser(ratio, extraArgs = []) {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvane-chromium-'));
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync',
                `--force-device-scale-factor=${ratio}`, ...extraArgs];
  // Chromium refuses to start as root with its sandbox.
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args,
                                          userDataDir});
  return {browser, close: async () => {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }};
}

// One Chromium for each ratio the tests need, started at its first use.
const browsers = new Map();

function browserAt(ratio) {
  if (!browsers.has(ratio))
    browsers.set(ratio, launchBrowser(ratio));
  return browsers.get(ratio).then((launched) => launched.browser);
}

async function closeBrowsers() {
  for (const launched of browsers.values())
    await (await launched).close();
  browsers.clear();
}

// A page of the viewport's size in the Chromium of its ratio (1 unless it names one), with its
// console errors and uncaught exceptions collected.
async function openPage(viewport, origin, beforeLoad = async () => {}) {
  const page = await (await browserAt(viewport.deviceScaleFactor || 1)).newPage();
  await beforeLoad(page);
  const errors = [];
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  // A deviceScaleFactor of 0 keeps the browser's own ratio.
  await page.setViewport({hasTouch: false, isMobile: false, ...viewport, deviceScaleFactor: 0});
  await page.goto(origin + '/', {waitUntil: 'load'});
  await waitForBoard(page);
  return {page, errors};
}

// The board is on the canvas once its purple background is.
async function waitForBoard(page) {
  await page.waitForFunction(() => {
    const canvas = document.getElementById('canvas');
    const pixel = canvas.getContext('2d').getImageData(321, 20, 1, 1).data;
    return pixel[0] === 128 && pixel[1] === 0 && pixel[2] === 128;
  }, {timeout: 20000});
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000)
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  const bytes = Buffer.from(base64, 'base64');
  return {at: (x, y) => Array.from(bytes.subarray((y * kBoardWidth + x) * 4,
                                                  (y * kBoardWidth + x) * 4 + 3))};
}

const sameColour = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

// Which pixels of the left score (and with both, of the right one too) are digit (not
// background): the same in either blink phase.
async function leftScoreShape(page, both = false) {
  const pixels = await canvasPixels(page);
  let shape = '';
  for (const left of both ? [kLeftScore.left, kBoardWidth - kLeftScore.right] : [kLeftScore.left]) {
    for (let y = kLeftScore.top; y < kLeftScore.bottom; ++y) {
      for (let x = left; x < left + kLeftScore.right - kLeftScore.left; ++x)
        shape += sameColour(pixels.at(x, y), kPurple) ? '.' : '#';
    }
  }
  return shape;
}

// The winner's box: its caption bar, a navy run at least 150 pixels long; the box's frame is one
// pixel outside it.
async function findMessageBox(page) {
  const pixels = await canvasPixels(page);
  for (let y = 0; y < kBoardHeight; ++y) {
    let run = 0;
    for (let x = 0; x < kBoardWidth; ++x) {
      run = sameColour(pixels.at(x, y), kCaptionBar) ? run + 1 : 0;
      if (run >= 150 && !sameColour(pixels.at(x + 1, y), kCaptionBar)) {
        const left = x - run;
        const right = x + 2;
        let bottom = y;
        while (bottom < kBoardHeight && !sameColour(pixels.at(left + 1, bottom), [0, 0, 0]))
          ++bottom;
        return {left, right, top: y - 1, bottom: bottom + 1};
      }
    }
  }
  return null;
}

async function waitForMessageBox(page, present) {
  for (let i = 0; i < 60; ++i) {
    const box = await findMessageBox(page);
    if (Boolean(box) === present)
      return box;
    await sleep(100);
  }
  throw new Error(`the winner's box did not ${present ? 'appear' : 'close'}`);
}

async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

// Where to tap a canvas pixel: puppeteer sends touches at whole CSS pixels, so the whole CSS
// position nearest the pixel's centre that lies inside it; null where a board pixel smaller than
// a CSS pixel has none.
async function pagePointOf(page, x, y) {
  const rect = await canvasRect(page);
  const inside = (start, size, pixel, pixels) => {
    const from = start + pixel * size / pixels;
    const to = from + size / pixels;
    const centre = Math.round(from + size / pixels / 2);
    const whole = centre < to ? Math.max(centre, Math.ceil(from)) : Math.ceil(from);
    return whole < to ? whole : null;
  };
  const point = {x: inside(rect.left, rect.width, x, kBoardWidth),
                 y: inside(rect.top, rect.height, y, kBoardHeight)};
  return point.x === null || point.y === null ? null : point;
}

// The page position share of the way across a canvas pixel, fractions of a CSS pixel kept.
async function pagePointWithin(page, x, y, share) {
  const rect = await canvasRect(page);
  return {x: rect.left + (x + share) * rect.width / kBoardWidth,
          y: rect.top + (y + share) * rect.height / kBoardHeight};
}

async function tapCanvas(page, x, y) {
  const point = await pagePointOf(page, x, y);
  await page.touchscreen.tap(point.x, point.y);
  await sleep(150);
}

// A tap where a finger gives its position to a fraction of a CSS pixel, as touch screens do:
// straight through the DevTools protocol, since puppeteer's touchscreen rounds to whole pixels.
async function tapAtFraction(page, point) {
  const client = await page.createCDPSession();
  await client.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await client.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await client.detach();
  await sleep(50);
}

// A point of the board in canvas pixels: a sector's number at a distance from the centre.
function boardPoint(number, radius) {
  const angle = kSectors.indexOf(number) * Math.PI / 10;
  return [kClientOffset + Math.round(kBoardCentre.x + radius * Math.sin(angle)),
          kClientOffset + Math.round(kBoardCentre.y - radius * Math.cos(angle))];
}

async function tapKeys(page, keys) {
  for (const key of keys) {
    const button = await page.$(`#keypad button[data-key="${key}"]`);
    const box = await button.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await sleep(150);
  }
}

// Where SDL has the pointer, in canvas pixels: what the program's windows receive.
async function pointerPosition(page) {
  return page.evaluate(() => {
    const at = Module._malloc(8);
    Module._SDL_GetMouseState(at, at + 4);
    const position = [Module.HEAP32[at >> 2], Module.HEAP32[(at >> 2) + 1]];
    Module._free(at);
    return position;
  });
}

// Keeps a copy of what the canvas holds now, for assertCrisp.
async function keepCanvasCopy(page) {
  await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    window.tolvaneCanvasCopies = window.tolvaneCanvasCopies || [];
    window.tolvaneCanvasCopies.push(new Uint32Array(
        canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer));
  });
}

// Every block of device pixels that shows one board pixel has that pixel's one colour, at a whole
// scale, with the board drawn from the canvas's own corner, where a pointer is mapped from. The
// screenshot is of the whole page: a clip would be rounded to whole CSS pixels, which at a
// fractional ratio start between device pixels, and have the screenshot resampled. The score
// blinks every 333 ms meanwhile, so a block may show any colour its pixel had in copies of the
// canvas 200 ms apart around the screenshot, which see both colours of a blinking pixel.
async function assertCrisp(page, scale) {
  const corner = await page.evaluate(() => {
    const rect = document.getElementById('canvas').getBoundingClientRect();
    return {x: rect.left * window.devicePixelRatio, y: rect.top * window.devicePixelRatio};
  });
  // Chromium places boxes to 1/64 of a device pixel.
  const whole = (value) => Math.abs(value - Math.round(value)) < 1 / 64;
  assert.ok(whole(corner.x) && whole(corner.y),
            `the board's corner on a whole device pixel, not at ${corner.x}, ${corner.y}`);
  for (let i = 0; i < 3; ++i) {
    await keepCanvasCopy(page);
    await sleep(200);
  }
  const shot = await page.screenshot({encoding: 'base64', captureBeyondViewport: false});
  await keepCanvasCopy(page);
  const result = await page.evaluate(async (png, {left, top, blockSize, width, height}) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const bitmap = await createImageBitmap(blob, {colorSpaceConversion: 'none'});
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const shown = new Uint32Array(
        context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
    const copies = window.tolvaneCanvasCopies;
    window.tolvaneCanvasCopies = [];
    // Red, green and blue of a pixel's four bytes, whatever its alpha.
    const rgb = (word) => (word & 0xffffff).toString(16).padStart(6, '0');
    const wrong = [];
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const had = copies.map((copy) => copy[y * width + x] & 0xffffff);
        const first = shown[(top + y * blockSize) * bitmap.width + left + x * blockSize];
        let uniform = true;
        for (let dy = 0; dy < blockSize && uniform; ++dy) {
          const row = (top + y * blockSize + dy) * bitmap.width + left + x * blockSize;
          for (let dx = 0; dx < blockSize && uniform; ++dx)
            uniform = shown[row + dx] === first;
        }
        if (!uniform || !had.includes(first & 0xffffff))
          wrong.push(`${x},${y} shows ${uniform ? rgb(first) : 'two colours'} for ${rgb(had[0])}`);
      }
    }
    return {wrongCount: wrong.length, firstWrong: wrong.slice(0, 5),
            fits: left + width * blockSize <= bitmap.width &&
                  top + height * blockSize <= bitmap.height};
  }, shot, {left: Math.round(corner.x), top: Math.round(corner.y), blockSize: scale,
            width: kBoardWidth, height: kBoardHeight});
  assert.ok(result.fits, 'the board lies inside the screenshot');
  assert.equal(result.wrongCount, 0,
               `board pixels whose block shows another or two colours: ${result.firstWrong}`);
}

// The panel's big scores, both players, as one string of colours: it changes with a blink.
async function scoreColours(page) {
  const pixels = await canvasPixels(page);
  let colours = '';
  for (const left of [kLeftScore.left, kBoardWidth - kLeftScore.right]) {
    for (let y = kLeftScore.top; y < kLeftScore.bottom; y += 2) {
      for (let x = left; x < left + kLeftScore.right - kLeftScore.left; x += 2)
        colours += pixels.at(x, y).join(',') + ';';
    }
  }
  return colours;
}

// The distinct panel colourings seen over a second: two or more while it blinks.
async function blinkPhasesSeen(page) {
  const seen = new Set();
  for (let i = 0; i < 7; ++i) {
    seen.add(await scoreColours(page));
    await sleep(150);
  }
  return seen.size;
}

// Touches straight through the DevTools protocol, one session for a whole gesture: one event of a
// type with the touch points down after it.
async function touch(client, type, touchPoints) {
  await client.send('Input.dispatchTouchEvent', {type, touchPoints});
  await sleep(100);
}

async function keyCentre(page, key) {
  const box = await (await page.$(`#keypad button[data-key="${key}"]`)).boundingBox();
  return {x: box.x + box.width / 2, y: box.y + box.height / 2};
}

// Counts the puts onto the board's canvas.
const countPuts = (page) => page.evaluateOnNewDocument(() => {
  window.tolvanePuts = 0;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    if (this.canvas.id === 'canvas')
      ++window.tolvanePuts;
    return put.apply(this, args);
  };
});

function overlaps(a, b) {
  return a.x < b.left + b.width && b.left < a.x + a.width && a.y < b.top + b.height &&
         b.top < a.y + a.height;
}

describe('the scorer in the browser', () => {
  let server;

  before(async () => {
    server = await startServer();
  });

  // The first touch screen's page, a tablet.
  const openTablet = () => openPage({...kTouchScreens[0].viewport, hasTouch: true, isMobile: true},
                                    server.origin);

  after(async () => {
    await closeBrowsers();
    if (server)
      await server.stop();
  });

  it('plays a leg by keypad and taps to the winner\'s box, and OK starts the next leg',
     async () => {
    const {page, errors} = await openPage({...kTouchScreens[0].viewport, hasTouch: true,
                                           isMobile: true},
                                          server.origin);
    const keys = await page.$$('#keypad button');
    assert.equal(keys.length, 12);
    const board = await canvasRect(page);
    for (const key of keys) {
      const box = await key.boundingBox();
      assert.ok(box && box.width >= 48 && box.height >= 48, 'keys at least 48 CSS pixels');
      assert.ok(!overlaps(box, board), 'the keypad leaves the board uncovered');
    }
    const startShape = await leftScoreShape(page);
    // 180 each, twice: both players at 141, the left to throw.
    for (let turn = 0; turn < 4; ++turn)
      await tapKeys(page, ['1', '8', '0', 'Enter']);
    assert.notEqual(await leftScoreShape(page), startShape, 'the typed totals count');
    // Treble 20 and treble 19 leave 24; double 12 wins. One dart per tap, or no box comes.
    await tapCanvas(page, ...boardPoint(20, kTripleRadius));
    await tapCanvas(page, ...boardPoint(19, kTripleRadius));
    assert.equal(await findMessageBox(page), null, 'no winner after two darts');
    await tapCanvas(page, ...boardPoint(12, kDoubleRadius));
    const box = await waitForMessageBox(page, true);
    // OK: 75 x 23 pixels, centred 16 pixels above the frame's bottom edge.
    await tapCanvas(page, Math.floor((box.left + box.right) / 2), box.bottom - 1 - 16 - 12);
    await waitForMessageBox(page, false);
    assert.equal(await leftScoreShape(page), startShape, 'the next leg starts at 501');
    assert.deepEqual(errors, []);
    await page.close();
  });

  for (const {viewport, scale} of kTouchScreens) {
    const name = `${viewport.width} x ${viewport.height} at ${viewport.deviceScaleFactor}x`;
    const crisp = Number.isInteger(scale) ? ' and board pixels are crisp' : '';
    it(`taps reach the board pixel under them${crisp} at ${name}`, async () => {
      const {page, errors} = await openPage({...viewport, hasTouch: true, isMobile: true},
                                            server.origin);
      const rect = await canvasRect(page);
      assert.ok(rect.left >= 0 && rect.top >= 0 && rect.left + rect.width <= viewport.width &&
                rect.top + rect.height <= viewport.height, 'the board fits the screen');
      const ratio = await page.evaluate(() => window.devicePixelRatio);
      assert.ok(Math.abs(rect.width * ratio / kBoardWidth - scale) < 0.01,
                `${scale} device pixels per board pixel, not ${rect.width * ratio / kBoardWidth}`);
      if (crisp)
        await assertCrisp(page, scale);
      for (const [x, y] of kTapPixels) {
        const whole = await pagePointOf(page, x, y);
        if (whole) {
          await tapCanvas(page, x, y);
          assert.deepEqual(await pointerPosition(page), [x, y], `tap at board pixel ${x}, ${y}`);
        }
        for (const share of kTapShares) {
          const point = await pagePointWithin(page, x, y, share);
          await tapAtFraction(page, point);
          assert.deepEqual(await pointerPosition(page), [x, y],
                           `tap at ${point.x}, ${point.y}, ${share} into board pixel ${x}, ${y}`);
        }
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  it('plays the click of a dart through WebAudio once a tap has resumed it', async () => {
    // Counts the sound samples SDL's audio processor hands to the speakers, as they are made.
    const countSamples = (page) => page.evaluateOnNewDocument(() => {
      window.tolvaneHeardSamples = 0;
      const create = AudioContext.prototype.createScriptProcessor;
      AudioContext.prototype.createScriptProcessor = function (...args) {
        const node = create.apply(this, args);
        let handler = null;
        Object.defineProperty(node, 'onaudioprocess', {
          get: () => handler,
          set: (process) => {
            handler = process;
            node.addEventListener('audioprocess', (event) => {
              const samples = event.outputBuffer.getChannelData(0);
              for (const sample of samples) {
                if (sample !== 0)
                  ++window.tolvaneHeardSamples;
              }
            });
          },
        });
        node.addEventListener('audioprocess', (event) => handler && handler(event));
        return node;
      };
    });
    const {page, errors} = await openPage({...kTouchScreens[2].viewport, hasTouch: true,
                                           isMobile: true},
                                          server.origin, countSamples);
    await tapCanvas(page, ...boardPoint(20, kTripleRadius));
    await page.waitForFunction(() => window.tolvaneHeardSamples > 0, {timeout: 5000})
        .catch(() => {});
    const state = await page.evaluate(() => {
      const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
      return {context: context ? context.state : 'none', heard: window.tolvaneHeardSamples};
    });
    assert.equal(state.context, 'running', 'the tap resumed the sound');
    assert.ok(state.heard > 0, 'the click reached the speakers');
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('lets the browser show the first frame before the sound\'s AudioContext holds up the page',
     async () => {
    // Notes whether a frame of the browser's has begun since the board went onto the canvas (its
    // paint follows at once, before any other task) when the first AudioContext is made.
    const watchStart = (page) => page.evaluateOnNewDocument(() => {
      let boardPut = false;
      window.tolvaneFrameAfterBoard = false;
      window.tolvaneShownBeforeAudio = null;
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        boardPut = boardPut || this.canvas.id === 'canvas';
        return put.apply(this, args);
      };
      const watchFrames = () => {
        window.tolvaneFrameAfterBoard = boardPut;
        if (!boardPut)
          requestAnimationFrame(watchFrames);
      };
      requestAnimationFrame(watchFrames);
      window.AudioContext = class extends window.AudioContext {
        constructor(...args) {
          if (window.tolvaneShownBeforeAudio === null)
            window.tolvaneShownBeforeAudio = window.tolvaneFrameAfterBoard;
          super(...args);
        }
      };
    });
    const {page, errors} = await openPage({width: 1024, height: 768}, server.origin, watchStart);
    await page.waitForFunction(() => window.tolvaneShownBeforeAudio !== null, {timeout: 5000});
    assert.equal(await page.evaluate(() => window.tolvaneShownBeforeAudio), true);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('blinks the score of the player to throw while nothing else happens', async () => {
    const {page, errors} = await openPage({width: 1024, height: 768},
                                          server.origin);
    // The digits' colours over a second: the program's timer must wake it between events.
    const colours = new Set();
    for (let i = 0; i < 10; ++i) {
      const pixels = await canvasPixels(page);
      for (let y = kLeftScore.top; y < kLeftScore.bottom; ++y) {
        for (let x = kLeftScore.left; x < kLeftScore.right; ++x) {
          if (!sameColour(pixels.at(x, y), kPurple))
            colours.add(pixels.at(x, y).join(','));
        }
      }
      await sleep(100);
    }
    assert.ok(colours.size >= 2, `the left score blinks: its colours ${[...colours]}`);
    assert.deepEqual(errors, []);
    await page.close();
  });

  for (const {viewport, scale} of kMouseScreens) {
    const name = `${viewport.width} x ${viewport.height} at ${viewport.deviceScaleFactor}x`;
    const crisp = Number.isInteger(scale) ? ', crisp,' : '';
    it(`places the mouse on the board pixel under it${crisp} at ${name}`, async () => {
      const {page, errors} = await openPage(viewport, server.origin);
      const rect = await canvasRect(page);
      assert.ok(Math.abs(rect.width * viewport.deviceScaleFactor / kBoardWidth - scale) < 0.01,
                `${scale} device pixels per board pixel`);
      if (crisp)
        await assertCrisp(page, scale);
      for (const [x, y] of kTapPixels) {
        for (const share of kTapShares) {
          const point = await pagePointWithin(page, x, y, share);
          await page.mouse.move(point.x, point.y);
          assert.deepEqual(await pointerPosition(page), [x, y],
                           `mouse at ${point.x}, ${point.y}, ${share} into board pixel ${x}, ${y}`);
        }
      }
      assert.deepEqual(errors, []);
      await page.close();
    });
  }

  it('takes keys from a keyboard, hides the keypad, asks before a reload, and E ends it',
     async () => {
    const {page, errors} = await openPage({width: 1280, height: 800},
                                          server.origin);
    assert.equal(await page.$eval('#keypad', (keypad) => keypad.hidden), true,
                 'no keypad where a fine pointer is primary');
    const dialogs = [];
    page.on('dialog', async (dialog) => {
      dialogs.push(dialog.type());
      await dialog.dismiss();
    });
    const startShape = await leftScoreShape(page);
    for (const key of ['1', '8', '0', 'Enter']) {
      await page.keyboard.press(key);
      await sleep(150);
    }
    assert.notEqual(await leftScoreShape(page), startShape, 'a typed total by keyboard');
    await page.keyboard.press('o');
    await sleep(300);
    assert.equal(await leftScoreShape(page), startShape, 'O undoes it');
    // A reload during the leg asks first; dismissed, the scorer goes on, and the reload's wait for
    // a navigation that never comes is cut short.
    await page.reload({timeout: 2000}).catch(() => {});
    await sleep(300);
    assert.deepEqual(dialogs, ['beforeunload']);
    await page.keyboard.press('e');
    await page.waitForSelector('#notice:not([hidden])', {timeout: 5000});
    assert.match(await page.$eval('#notice', (notice) => notice.textContent),
                 /ended.*tap.*start/i);
    assert.equal(await page.$eval('#canvas', (canvas) => canvas.hidden), true);
    // After Exit nothing is asked, and a tap starts the scorer again.
    await Promise.all([page.waitForNavigation({waitUntil: 'load'}), page.mouse.click(100, 100)]);
    await waitForBoard(page);
    assert.deepEqual(dialogs, ['beforeunload']);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('holds a wake lock while visible and is installable', async () => {
    const browser = await browserAt(1);
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setPermission', {permission: {name: 'screen-wake-lock'},
                                                 setting: 'granted', origin: server.origin});
    const page = await browser.newPage();
    const errors = [];
    page.on('console', (message) => message.type() === 'error' && errors.push(message.text()));
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.evaluateOnNewDocument(() => {
      window.wakeLocksTaken = [];
      const request = navigator.wakeLock.request.bind(navigator.wakeLock);
      navigator.wakeLock.request = async (type) => {
        const sentinel = await request(type);
        window.wakeLocksTaken.push(sentinel);
        return sentinel;
      };
    });
    await page.goto(server.origin + '/', {waitUntil: 'load'});
    await waitForBoard(page);
    await page.waitForFunction(() => window.wakeLocksTaken.some((lock) => !lock.released),
                               {timeout: 5000});
    await page.evaluate(() => navigator.serviceWorker.ready);
    const client = await page.createCDPSession();
    const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await (await fetch(server.origin + '/manifest.webmanifest')).json();
    assert.equal(manifest.display, 'fullscreen');
    assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('starts offline from its cache once the server has stopped', async () => {
    const ownServer = await startServer();
    try {
      const {page, errors} = await openPage({width: 1024, height: 768},
                                            ownServer.origin);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null,
                                 {timeout: 10000});
      await ownServer.stop();
      await page.reload({waitUntil: 'load'});
      await waitForBoard(page);
      assert.deepEqual(errors, []);
      await page.close();
    } finally {
      await ownServer.stop();
    }
  });
  // The winning input queues a blink tick behind the change; the box's loop must still take it.
  it('shows the final panel under the winner\'s box and keeps blinking, in legs won by a dart ' +
     'and by a typed total', async () => {
    const {page, errors} = await openTablet();
    // About one leg in six showed the stale panel: many legs, their totals typed on the keyboard
    // to keep each short.
    const type = async (keys) => {
      for (const key of keys) {
        await page.keyboard.press(key);
        await sleep(60);
      }
    };
    const stale = [];
    for (let leg = 0; leg < 20; ++leg) {
      const byDart = leg % 2 === 0;
      for (let turn = 0; turn < 4; ++turn)
        await type(['1', '8', '0', 'Enter']);
      if (byDart) {
        await tapCanvas(page, ...boardPoint(20, kTripleRadius));
        await tapCanvas(page, ...boardPoint(19, kTripleRadius));
      } else {
        await type(['1', '4', '1']);
      }
      // Legs start with each player in turn: the winner is either.
      const before = await leftScoreShape(page, true);
      if (byDart)
        await tapCanvas(page, ...boardPoint(12, kDoubleRadius));
      else
        await type(['Enter']);
      const box = await waitForMessageBox(page, true);
      let shown = false;
      for (let i = 0; i < 10 && !shown; ++i) {
        shown = await leftScoreShape(page, true) !== before;
        if (!shown)
          await sleep(100);
      }
      const phases = await blinkPhasesSeen(page);
      if (!shown || phases < 2)
        stale.push(`leg ${leg + 1} by ${byDart ? 'dart' : 'total'}: ` +
                   `${shown ? '' : 'the score before the win, '}${phases} blink phases`);
      await tapCanvas(page, Math.floor((box.left + box.right) / 2), box.bottom - 1 - 16 - 12);
      await waitForMessageBox(page, false);
    }
    assert.deepEqual(stale, []);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('takes the next tap after the browser cancels a touch', async () => {
    const {page, errors} = await openTablet();
    const point = await pagePointOf(page, ...boardPoint(20, kTripleRadius));
    const client = await page.createCDPSession();
    await touch(client, 'touchStart', [point]);
    await touch(client, 'touchCancel', []);
    await client.detach();
    await sleep(200);
    const afterCancel = await leftScoreShape(page);
    await tapCanvas(page, ...boardPoint(20, kTripleRadius));
    await sleep(200);
    assert.notEqual(await leftScoreShape(page), afterCancel, 'the tap after the cancel scores');
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('types only the first finger\'s key when two fingers press two keys', async () => {
    const {page, errors} = await openTablet();
    const one = await keyCentre(page, '1');
    const eight = await keyCentre(page, '8');
    const client = await page.createCDPSession();
    await touch(client, 'touchStart', [{...one, id: 1}]);
    await touch(client, 'touchStart', [{...one, id: 1}, {...eight, id: 2}]);
    await touch(client, 'touchEnd', []);
    await client.detach();
    await tapKeys(page, ['0', 'Enter']);
    const twoFingers = await leftScoreShape(page);
    const single = await openTablet();
    await tapKeys(single.page, ['1', '0', 'Enter']);
    assert.ok(twoFingers === await leftScoreShape(single.page),
              'the two fingers and 0 typed 10, as one finger typing 1 and 0 does, not 180');
    await single.page.close();
    assert.deepEqual(errors, []);
    await page.close();
  });

  // Portrait phones: the keypad's keys shrink to fit the width, at least 44 CSS pixels.
  for (const ratio of [2, 3]) {
    for (const [width, height] of [[320, 568], [360, 640], [375, 667]]) {
      it(`fits the keypad and the board on a ${width} x ${height} portrait screen at ${ratio}x`,
         async () => {
        const viewport = {width, height, deviceScaleFactor: ratio, hasTouch: true,
                          isMobile: true};
        const {page, errors} = await openPage(viewport, server.origin);
        const board = await canvasRect(page);
        assert.ok(board.left >= 0 && board.left + board.width <= width &&
                  board.top >= 0 && board.top + board.height <= height, 'the board fits');
        assert.ok(board.width >= width / 2, `the board keeps its size, ${board.width} wide`);
        for (const key of await page.$$('#keypad button')) {
          const box = await key.boundingBox();
          assert.ok(box.x >= 0 && box.x + box.width <= width && box.y >= 0 &&
                    box.y + box.height <= height, `a key inside the screen, at ${box.x}`);
          assert.ok(box.width >= 44 && box.height >= 44, `keys at least 44 CSS pixels`);
          assert.ok(!overlaps(box, board), 'the keypad leaves the board uncovered');
        }
        assert.deepEqual(errors, []);
        await page.close();
      });
    }
  }

  it('lays the board out again when only the device ratio changes', async () => {
    const viewport = {width: 1024, height: 768, deviceScaleFactor: 2};
    const {page, errors} = await openPage(viewport, server.origin);
    const scaleNow = async () => (await canvasRect(page)).width *
                                 await page.evaluate(() => window.devicePixelRatio) / kBoardWidth;
    assert.ok(Math.abs(await scaleNow() - 3) < 0.01, 'whole scale 3 at 2x');
    // The emulated ratio changes with the size unchanged: no resize event comes.
    await page.setViewport({width: 1024, height: 768, deviceScaleFactor: 1});
    await sleep(1000);
    assert.ok(Math.abs(await scaleNow() - 1.6) < 0.01, `the largest fit at 1x, not ${
        await scaleNow()}`);
    assert.deepEqual(errors, []);
    await page.close();
  });

  it('draws nothing while hidden, and all of it when shown again', async () => {
    const browser = await browserAt(1);
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(String(error)));
    await countPuts(page);
    await page.setViewport({width: 1024, height: 768});
    await page.goto(server.origin + '/', {waitUntil: 'load'});
    await waitForBoard(page);
    const startShape = await leftScoreShape(page);
    const other = await browser.newPage();
    await other.bringToFront();
    assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
    const putsBefore = await page.evaluate(() => window.tolvanePuts);
    for (const key of ['1', '8', '0', 'Enter']) {
      await page.keyboard.press(key);
      await sleep(150);
    }
    await sleep(1500);
    assert.equal(await page.evaluate(() => window.tolvanePuts), putsBefore,
                 'no canvas puts while hidden');
    await page.bringToFront();
    await sleep(500);
    assert.notEqual(await leftScoreShape(page), startShape, 'the total typed while hidden shows');
    assert.ok(await blinkPhasesSeen(page) >= 2, 'the blink goes on');
    assert.deepEqual(errors, []);
    await other.close();
    await page.close();
  });

  it('says in one line that offline use and the wake lock need https, where they do',
     async () => {
    const name = 'tolvane.test';
    const launched = await launchBrowser(1, [`--host-resolver-rules=MAP ${name} 127.0.0.1`]);
    try {
      const page = await launched.browser.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(String(error)));
      await page.goto(server.origin.replace('127.0.0.1', name) + '/', {waitUntil: 'load'});
      await waitForBoard(page);
      assert.equal(await page.evaluate(() => window.isSecureContext), false);
      const line = await page.$eval('#insecure', (p) => ({
        hidden: p.hidden, text: p.textContent,
        lines: Math.round(p.getBoundingClientRect().height /
                          parseFloat(getComputedStyle(p).lineHeight)),
      }));
      assert.equal(line.hidden, false);
      assert.match(line.text, /offline.*awake.*https/i);
      assert.equal(line.lines, 1);
      const board = await canvasRect(page);
      const lineBox = await (await page.$('#insecure')).boundingBox();
      assert.ok(!overlaps(lineBox, board), 'the line leaves the board uncovered');
      assert.deepEqual(errors, []);
      const secure = await openPage({width: 1024, height: 768}, server.origin);
      assert.equal(await secure.page.$eval('#insecure', (p) => p.hidden), true,
                   'no line on a secure page');
      await secure.page.close();
    } finally {
      await launched.close();
    }
  });

  it('serves on the machine\'s addresses with --lan and prints them', async () => {
    const port = await freePort();
    const child = spawn(path.join(kRepo, 'scripts', 'run-web'), ['--lan', String(port), kSite],
                        {detached: true, stdio: ['ignore', 'pipe', 'inherit']});
    try {
      let printed = '';
      child.stdout.on('data', (data) => { printed += data; });
      // Serving on loopback once the addresses are printed.
      let up = false;
      for (let i = 0; i < 100 && !up; ++i) {
        up = await fetch(`http://127.0.0.1:${port}/index.html`).then((r) => r.ok, () => false);
        if (!up)
          await sleep(100);
      }
      assert.ok(up, 'served on 127.0.0.1 too');
      const origins = [...printed.matchAll(/^The scorer, from the network: (http:\S+)\/$/gm)]
          .map((match) => match[1]);
      const local = Object.values(os.networkInterfaces()).flat()
          .filter((address) => address.family === 'IPv4' && !address.internal)
          .map((address) => `http://${address.address}:${port}`);
      assert.ok(local.length > 0, 'this machine has an address besides loopback');
      assert.deepEqual(origins.sort(), local.sort());
      for (const origin of origins) {
        let response = null;
        for (let i = 0; i < 50 && !response; ++i) {
          response = await fetch(origin + '/index.html').catch(() => null);
          if (!response)
            await sleep(100);
        }
        assert.ok(response && response.ok, `served at ${origin}`);
      }
    } finally {
      await stopServer(child);
    }
  });
});
