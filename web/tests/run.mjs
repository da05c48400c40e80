// Plays the web build in headless Chromium as a phone would, with a finger, and checks what a player
// sees: node run.mjs SITE_DIR [SHOTS_DIR]. Screenshots of the home screen, a race and the results go
// to SHOTS_DIR (default SITE_DIR/../test-shots). With DRIFT_DESKTOP_BINARY set to the desktop game,
// the browser's autopilot race must match the desktop's line for line. Exits non-zero when a check
// fails.
import { createServer } from 'node:http';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const site = resolve(process.argv[2] || '../../build-web/site');
const shots = resolve(process.argv[3] || join(site, '..', 'test-shots'));
const WIDTH = 540;
const HEIGHT = 960;
// Where the home screen's start button and the end screen's next-race button sit, as fractions of
// the screen.
const START_BUTTON = { x: 0.5, y: 0.88 };
const NEXT_BUTTON = { x: 0.5, y: 0.605 };

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

function serve(root) {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    try {
      if (!file.startsWith(root)) throw new Error('outside');
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok     ' : 'FAILED ') + what);
  if (!ok) failures.push(what);
}

// The share of pixels unlike the most common colour, and how many colours there are.
function variety(png) {
  const counts = new Map();
  for (let i = 0; i < png.rgba.length; i += 4) {
    const key = (png.rgba[i] >> 3) << 10 | (png.rgba[i + 1] >> 3) << 5 | png.rgba[i + 2] >> 3;
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const most = Math.max(...counts.values());
  return { otherShare: 1 - most / (png.width * png.height), colours: counts.size };
}

// How much of a 120 x 40 box around (fx, fy) has a colour that `matches`.
function share(png, fx, fy, matches) {
  let hits = 0;
  let all = 0;
  for (let y = Math.round(fy * png.height) - 20; y < Math.round(fy * png.height) + 20; y++) {
    for (let x = Math.round(fx * png.width) - 60; x < Math.round(fx * png.width) + 60; x++) {
      const i = (y * png.width + x) * 4;
      hits += matches(png.rgba[i], png.rgba[i + 1], png.rgba[i + 2]) ? 1 : 0;
      all++;
    }
  }
  return hits / all;
}

const startYellow = (r, g, b) => r > 200 && g > 140 && g < 220 && b < 80;
const nextGreen = (r, g, b) => r > 70 && r < 140 && g > 170 && g < 230 && b > 60 && b < 130;

// Degrees between two headings, the short way round.
function turn(from, to) {
  return Math.abs(((to - from) % 360 + 540) % 360 - 180);
}

async function screenshot(page, name) {
  const buffer = await page.screenshot();
  writeFileSync(join(shots, name), buffer);
  return decodePng(buffer);
}

class Game {
  constructor(context, base) {
    this.context = context;
    this.base = base;
    this.console = [];
    this.errors = [];
  }

  async open(query) {
    this.page = await this.context.newPage();
    this.cdp = await this.context.newCDPSession(this.page);
    this.page.on('console', (message) => {
      this.console.push(message.text());
      if (message.type() === 'error') this.errors.push('console error: ' + message.text());
    });
    this.page.on('pageerror', (error) => this.errors.push('uncaught: ' + error.message));
    await this.page.goto(this.base + query);
  }

  async firstFrame() {
    await this.page.waitForFunction(() => window.driftFirstFrameMs !== undefined, null, { timeout: 30000 });
    return this.page.evaluate(() => window.driftFirstFrameMs);
  }

  line(pattern, timeout = 120000) {
    const found = () => this.console.find((text) => pattern.test(text));
    return new Promise((done, fail) => {
      const started = Date.now();
      const poll = setInterval(() => {
        if (found() || Date.now() - started > timeout) {
          clearInterval(poll);
          found() ? done(found()) : fail(new Error('no console line like ' + pattern));
        }
      }, 100);
    });
  }

  yaw() {
    return this.page.evaluate(() => Module._drift_camera_yaw_degrees());
  }

  async touch(type, x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  }

  // A finger put down at (x0, y) and moved to (x1, y) over `ms` milliseconds, then held and lifted.
  async drag(x0, x1, y, ms) {
    await this.touch('touchStart', x0, y);
    const steps = Math.max(1, Math.round(ms / 50));
    for (let i = 1; i <= steps; i++) {
      await this.page.waitForTimeout(ms / steps);
      await this.touch('touchMove', x0 + (x1 - x0) * i / steps, y);
    }
    await this.page.waitForTimeout(400);
    await this.touch('touchEnd');
  }

  async framesPerSecond(ms) {
    return this.page.evaluate((span) => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        frames++;
        if (performance.now() - start < span) requestAnimationFrame(count);
        else done(frames * 1000 / (performance.now() - start));
      };
      requestAnimationFrame(count);
    }), ms);
  }

  async close() {
    await this.page.close();
  }
}

async function homeAndRace(game) {
  await game.open('');
  const firstFrameMs = await game.firstFrame();
  console.log(`first frame ${firstFrameMs.toFixed(0)} ms after the page started loading`);
  await game.page.waitForTimeout(1500);
  const home = await screenshot(game.page, 'home.png');
  const { otherShare, colours } = variety(home);
  check(otherShare > 0.3 && colours > 100, `the home screen is drawn (${colours} colours, ${(otherShare * 100).toFixed(0)} % off the main one)`);
  check(share(home, START_BUTTON.x, START_BUTTON.y, startYellow) > 0.5, 'the start button is on the home screen');

  await game.page.touchscreen.tap(START_BUTTON.x * WIDTH, START_BUTTON.y * HEIGHT);
  await game.page.waitForTimeout(1500);
  const racing = await screenshot(game.page, 'race-start.png');
  check(share(racing, START_BUTTON.x, START_BUTTON.y, startYellow) < 0.1, 'a touch on start starts the race (the start button is gone)');

  // The road starts straight: without a finger the heading holds; a drag to the right turns it.
  const still = await game.yaw();
  await game.page.waitForTimeout(800);
  const unsteered = turn(still, await game.yaw());
  await screenshot(game.page, 'race.png');
  await game.drag(WIDTH * 0.5, WIDTH * 0.7, HEIGHT * 0.7, 300);
  const steered = turn(still, await game.yaw());
  check(steered > 10 && steered > 4 * unsteered,
        `a drag steers the car (heading changed ${steered.toFixed(1)}° with the drag, ${unsteered.toFixed(1)}° without)`);

  const fps = await game.framesPerSecond(4000);
  console.log(`frame rate while racing at ${WIDTH} x ${HEIGHT}: ${fps.toFixed(1)} fps (software rasteriser)`);
  await game.close();
}

async function autopilotRace(game) {
  await game.open('?autopilot&races=1-1&seed=1');
  const text = await game.line(/^\{.*"race":1/);
  console.log('result line: ' + text);
  const result = JSON.parse(text);
  check(result.result === 'won' || result.result === 'lost', `the autopilot race ends with a result line (${result.result}, score ${result.score})`);
  const desktop = process.env.DRIFT_DESKTOP_BINARY;
  if (desktop) {
    const expected = desktopRace(desktop, ['--autopilot', '--races', '1-1', '--seed', '1']);
    check(withoutWallClock(text) === withoutWallClock(expected), 'the browser races as the desktop does (same result line)');
  }
  await game.line(/the game ended with code 0/, 10000);
  await game.close();
  return result;
}

// The autopilot at the pace of a player, from a touch on start to the end screen's next-race button.
async function autopilotToEndScreen(game) {
  await game.open('?autopilot');
  await game.firstFrame();
  await game.page.waitForTimeout(1000);
  await game.page.touchscreen.tap(START_BUTTON.x * WIDTH, START_BUTTON.y * HEIGHT);
  let shown = false;
  for (const started = Date.now(); !shown && Date.now() - started < 120000;) {
    await game.page.waitForTimeout(2000);
    const shot = await screenshot(game.page, 'results.png');
    shown = share(shot, NEXT_BUTTON.x, NEXT_BUTTON.y, nextGreen) > 0.5;
  }
  check(shown, 'an autopilot race reaches the end screen with its next-race button');
  await game.close();
}

function withoutWallClock(line) {
  return line.replace(/,"wallMs":[0-9.e+-]+/, '');
}

// The first result line of the desktop game run headless with `args`.
function desktopRace(binary, args) {
  const dataDir = mkdtempSync(join(tmpdir(), 'drift-web-test-'));
  try {
    const run = spawnSync(binary, ['--headless', '--data-dir', dataDir, ...args], { encoding: 'utf8' });
    return run.stdout.split('\n')[0];
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
}

async function savedRaceAfterReload(game, result) {
  const expected = result.result === 'won' ? 2 : 1;
  await game.open('?print-save');
  const save = JSON.parse(await game.line(/^\{.*"cl":/, 30000));
  check(save.cl === expected, `a reload keeps the saved race number (${save.cl}, expected ${expected})`);
  await game.close();
}

// A bad address gets a message on the page naming what is wrong, not a blank page.
async function badAddresses(game) {
  const cases = [
    { query: '?seed=abc', names: /--seed/ },
    { query: '?race=0', names: /--race/ },
    { query: '?headless', names: /"headless"/ },
  ];
  for (const { query, names } of cases) {
    await game.open(query);
    await game.page.waitForFunction(() => document.getElementById('overlay').classList.contains('failed'), null,
                                    { timeout: 30000 });
    const message = await game.page.evaluate(() => document.getElementById('overlay').innerText);
    check(names.test(message), `${query} gets a message naming the problem: ${JSON.stringify(message.split('\n').slice(-1)[0])}`);
    await game.close();
  }
}

function launch(extraArgs) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs],
  });
}

// A browser that refuses WebGL 2 gets a message saying so rather than a blank page.
async function withoutWebGl2(base) {
  const browser = await launch(['--disable-webgl2']);
  const page = await browser.newPage();
  await page.goto(base);
  await page.waitForFunction(() => document.getElementById('overlay').classList.contains('failed'), null,
                             { timeout: 30000 });
  const message = await page.evaluate(() => document.getElementById('status').innerText);
  check(/WebGL 2/.test(message), `without WebGL 2 the page says so: ${JSON.stringify(message)}`);
  await browser.close();
}

async function main() {
  mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const browser = await launch([]);
  const context = await browser.newContext({
    viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: 1, isMobile: true, hasTouch: true,
  });
  const game = new Game(context, `http://127.0.0.1:${server.address().port}/`);
  try {
    await homeAndRace(game);
    const result = await autopilotRace(game);
    await savedRaceAfterReload(game, result);
    await autopilotToEndScreen(game);
    await badAddresses(game);
    await withoutWebGl2(game.base);
  } catch (error) {
    check(false, 'the browser run went through: ' + error.message);
  }
  check(game.errors.length === 0, 'no uncaught error' + (game.errors.length ? ': ' + game.errors.join('; ') : ''));
  await browser.close();
  server.close();
  console.log(failures.length ? `${failures.length} check(s) failed` : 'all browser checks passed');
  console.log(`screenshots in ${shots}`);
  process.exit(failures.length ? 1 : 0);
}

main();
