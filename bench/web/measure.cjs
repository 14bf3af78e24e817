// The web page's figures: what the site costs to transfer (each file gzipped, as a web host
// sends it), and in headless Chromium the first frame of the board on a cold start (new profile,
// nothing cached) and a warm one (the service worker's cache), and the CPU time that the renderer
// and GPU processes use while the scorer idles, against a plain-JavaScript page that blinks as
// often, measured in the same run.
// Usage: NODE_PATH=build-web/node/node_modules node bench/web/measure.cjs [IDLE_SECONDS]
// (TOLVANE_WEB_SITE names another built site than build-web/site.)
'use strict';

const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const kRepo = path.resolve(__dirname, '..', '..');
const kSite = process.env.TOLVANE_WEB_SITE || path.join(kRepo, 'build-web', 'site');
const kIdleSeconds = Number(process.argv[2] || 20);
const kPort = 8700 + Math.floor(Math.random() * 200);
const kClockTicks = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / kClockTicks;  // utime + stime
}

// The browser's processes by their --type, each with its CPU seconds so far.
function processCpu(browserPid) {
  const result = {};
  const walk = (pid) => {
    let children = [];
    try {
      children = fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/)
                     .filter(Boolean);
    } catch {
      return;
    }
    for (const child of children) {
      const command = fs.readFileSync(`/proc/${child}/cmdline`, 'utf8');
      const type = (command.match(/--type=([a-z-]+)/) || [])[1];
      if (type && !command.includes('--extension-process'))
        (result[type] = result[type] || []).push(child);
      walk(child);
    }
  };
  walk(browserPid);
  return result;
}

async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'tolvane-bench-'));
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  const executablePath =
      process.env.CHROMIUM || execFileSync('which', ['chromium'], {encoding: 'utf8'}).trim();
  const browser = await puppeteer.launch({executablePath,
                                          headless: true, args, userDataDir});
  return {browser, close: async () => {
    await browser.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }};
}

async function firstFrameMs(page, url) {
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  return page.evaluate(() => new Promise((resolve) => {
    const check = () => {
      const pixel = document.getElementById('canvas').getContext('2d')
                        .getImageData(321, 20, 1, 1).data;
      if (pixel[0] === 128 && pixel[2] === 128)
        resolve(performance.now());
      else
        requestAnimationFrame(check);
    };
    check();
  }));
}

// Renderer + GPU CPU as a percentage of one core while the page idles in the only tab.
async function idlePercent(chromium, url) {
  const page = await chromium.browser.newPage();
  await page.setViewport({width: 1280, height: 800});
  await page.goto(url, {waitUntil: 'load'});
  await sleep(3000);
  const pid = chromium.browser.process().pid;
  // Each process's CPU seconds; a process that ends in between (an earlier page's) counts not.
  const sample = () => {
    const types = processCpu(pid);
    const seconds = (list) => new Map((list || []).map((p) => [p, cpuSeconds(p)]));
    return {renderer: seconds(types.renderer), gpu: seconds(types['gpu-process'])};
  };
  const before = sample();
  await sleep(kIdleSeconds * 1000);
  const after = sample();
  await page.close();
  const percent = (key) => {
    let used = 0;
    for (const [p, seconds] of after[key]) {
      if (before[key].has(p))
        used += seconds - before[key].get(p);
    }
    return 100 * used / kIdleSeconds;
  };
  return {renderer: percent('renderer'), gpu: percent('gpu')};
}

// Bytes of each file of the site, as it is and gzipped.
function transferSizes() {
  return fs.readdirSync(kSite).sort().map((name) => {
    const bytes = fs.readFileSync(path.join(kSite, name));
    return {name, size: bytes.length, gzipped: zlib.gzipSync(bytes, {level: 9}).length};
  });
}

(async () => {
  const sizes = transferSizes();
  const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
  for (const {name, size, gzipped} of sizes)
    console.log(`transfer: ${name} ${kib(size)}, gzip ${kib(gzipped)}`);
  const total = (key) => sizes.reduce((sum, file) => sum + file[key], 0);
  console.log(`transfer: all ${kib(total('size'))}, gzip ${kib(total('gzipped'))}`);
  const server = spawn(path.join(kRepo, 'scripts', 'run-web'), [String(kPort), kSite],
                       {detached: true, stdio: 'ignore'});
  const blinkServer = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1',
                                        '--directory', __dirname, String(kPort + 1)],
                            {detached: true, stdio: 'ignore'});
  try {
    await sleep(1500);
    const origin = `http://127.0.0.1:${kPort}/`;
    const chromium = await launch();
    const page = await chromium.browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    const cold = await firstFrameMs(page, origin);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(1000);
    const warm = await firstFrameMs(page, origin);
    await page.close();
    console.log(`first frame: cold ${cold.toFixed(0)} ms, warm ${warm.toFixed(0)} ms`);
    const scorer = await idlePercent(chromium, origin);
    const blink = await idlePercent(chromium, `http://127.0.0.1:${kPort + 1}/blink.html`);
    const show = (figures) => `renderer ${figures.renderer.toFixed(2)} %, GPU ` +
                              `${figures.gpu.toFixed(2)} %, sum ` +
                              `${(figures.renderer + figures.gpu).toFixed(2)} %`;
    console.log(`idle over ${kIdleSeconds} s: scorer ${show(scorer)}`);
    console.log(`idle over ${kIdleSeconds} s: plain blink ${show(blink)}`);
    await chromium.close();
  } finally {
    for (const child of [server, blinkServer])
      process.kill(-child.pid, 'SIGTERM');
  }
})();
