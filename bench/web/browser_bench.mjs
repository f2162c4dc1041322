// The web build's figures, taken in Debian's headless Chromium on a phone's screen (390 x 844 CSS
// pixels, density 3, touch) with the site served from this machine:
//
//   1. start-up: navigation to the game's first drawn frame and to a title that answers a tap,
//      through the logo and straight into the title (?scene=TitleScreen), on a first visit (a
//      fresh browser profile) and on a second one (the service worker holds the site);
//   2. the game's own script time per frame while the reels turn, and the browser's frame rate;
//   3. the download: every file of the site, as it is and as gzip -9 and brotli -q 11 bring it;
//   4. the tab's memory after a stretch of auto play.
//
//   node bench/web/browser_bench.mjs [--runs 5] [--auto-seconds 30] [--json FILE]
//
// It needs the built site (build/web, or NINEFOLD_WEB_SITE) and the browser tests' puppeteer-core
// (bash tests/web/setup.sh). It prints its figures and checks nothing: a benchmark, never a test.
import { execFile } from "node:child_process";
import { readdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { join, relative } from "node:path";
import { launch, phonePage, probe, removeProfile, saveSettled, serve, site, sleep, tap, text,
  waitFor, waitForScene, PHONES } from "../../tests/web/support.mjs";

// The goals the figures are held against.
const GOALS = { titleMs: 1500, spinFrameMs: 2, downloadBytes: 12e6 };

function options(argv) {
  const o = { runs: 5, autoSeconds: 30, json: null };
  for (let i = 0; i < argv.length; i++) {
    const value = () => {
      if (i + 1 >= argv.length)
        throw new Error(argv[i] + " needs a value");
      return argv[++i];
    };
    if (argv[i] === "--runs") o.runs = Math.max(1, Number(value()));
    else if (argv[i] === "--auto-seconds") o.autoSeconds = Math.max(1, Number(value()));
    else if (argv[i] === "--json") o.json = value();
    else if (argv[i] === "--help" || argv[i] === "-h") {
      console.log("usage: node bench/web/browser_bench.mjs [--runs N] [--auto-seconds S] [--json FILE]");
      process.exit(0);
    } else throw new Error("unknown option " + argv[i]);
  }
  return o;
}

// ---- figures

function summary(values) {
  const v = values.filter((x) => typeof x === "number" && Number.isFinite(x)).sort((a, b) => a - b);
  if (v.length === 0)
    return null;
  const mid = v.length >> 1;
  const median = v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
  return { median, min: v[0], max: v[v.length - 1], runs: v.length };
}

const ms = (x) => (x === null || x === undefined ? "-" : Math.round(x) + " ms");
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const spread = (s, unit = ms) => (s ? `${unit(s.median)} (${unit(s.min)} to ${unit(s.max)}, ${s.runs} runs)` : "-");
const verdict = (met) => (met ? "met" : "MISSED");

// ---- 1. start-up

// Runs in the page before any of its scripts. Marks, in ms from the navigation's start
// (performance.now()):
//   runtimeReady: the game's runtime is up (the wasm compiled, the packed resources and the save
//     folder in place): the page hides its loading notice then, just before the game's main();
//   published: the game is made and its first scene loaded (the probes find it), seen at the
//     first animation frame after main() returned;
//   firstFrame: the game's frame counter has advanced: its first frame is drawn;
//   title: the title screen is the scene; interactive: and its START button can be found.
// The poll runs once per animation frame, so each mark is late by up to one frame (17 to 35 ms in
// the headless browser). It calls frames(), which resets the game's counts; nothing else reads
// them during start-up.
function watchStartUp() {
  const marks = { runtimeReady: null, published: null, firstFrame: null, title: null,
    interactive: null, scenes: [] };
  window.__ninefoldStartUp = marks;
  // The notice goes in onRuntimeInitialized, in the same task as main(): a mutation observer
  // would only hear of it after main() has returned, so the class change itself is timed.
  const add = DOMTokenList.prototype.add;
  DOMTokenList.prototype.add = function (...names) {
    if (marks.runtimeReady === null && names.includes("gone"))
      marks.runtimeReady = performance.now();
    return add.apply(this, names);
  };
  let scene = null;
  function poll() {
    const M = window.Module;
    if (M && M.ninefoldGame && M.ninefoldProbe) {
      const now = performance.now();
      if (marks.published === null)
        marks.published = now;
      if (marks.firstFrame === null && M.ninefoldProbe.frames().frames > 0)
        marks.firstFrame = now;
      const name = M.ninefoldProbe.scene();
      if (name !== scene) {
        scene = name;
        marks.scenes.push({ scene: name, at: now });
        if (name === "TitleScreen" && marks.title === null)
          marks.title = now;
      }
      if (name === "TitleScreen" && M.ninefoldProbe.point("StartButton")) {
        marks.interactive = now;
        return;
      }
    }
    requestAnimationFrame(poll);
  }
  requestAnimationFrame(poll);
}

// What the page knew of its own loading once the title answered: the start-up marks, when each
// big file had arrived and whether the service worker served it.
function loadingFigures() {
  const files = {};
  for (const entry of performance.getEntriesByType("resource")) {
    const name = new URL(entry.name).pathname.split("/").pop();
    if (/^ninefold(-[a-z]+)?\.(js|wasm|data)$/.test(name))
      files[name] = { start: entry.startTime, end: entry.responseEnd, bytes: entry.encodedBodySize,
        fromWorker: entry.workerStart > 0 };
  }
  const nav = performance.getEntriesByType("navigation")[0];
  return { marks: window.__ninefoldStartUp, files, pageArrived: nav ? nav.responseEnd : null,
    controlled: !!(navigator.serviceWorker && navigator.serviceWorker.controller) };
}

// One visit of the page: navigation to an interactive title. Returns the page's figures.
async function visit(browser, url) {
  const page = await phonePage(browser, PHONES.tall);
  await page.evaluateOnNewDocument(watchStartUp);
  await page.goto(url, { waitUntil: "load" });
  await waitFor("an interactive title", () => page.evaluate(() =>
    window.__ninefoldStartUp && window.__ninefoldStartUp.interactive !== null), 30000, 50);
  const figures = await page.evaluate(loadingFigures);
  figures.page = page;
  return figures;
}

// A first visit in a fresh profile (cold), then, once the service worker has the site and the
// save has reached IndexedDB, the browser is closed and started again on the same profile for a
// second visit (warm): a player coming back.
async function startUpRun(server, query) {
  const url = server.url + query;
  let browser = await launch();
  const profile = browser.profile;
  try {
    const cold = await visit(browser, url);
    await cold.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await saveSettled(cold.page);
    await browser.close();
    browser = await launch(profile);
    const warm = await visit(browser, url);
    delete cold.page;
    delete warm.page;
    return { cold, warm };
  } finally {
    await browser.close();
    removeProfile(browser);
  }
}

function startUpFigures(visits) {
  const pick = (f) => summary(visits.map(f));
  return {
    firstFrame: pick((v) => v.marks.firstFrame),
    interactive: pick((v) => v.marks.interactive),
    title: pick((v) => v.marks.title),
    pageArrived: pick((v) => v.pageArrived),
    scriptArrived: pick((v) => v.files["ninefold.js"] && v.files["ninefold.js"].end),
    wasmArrived: pick((v) => v.files["ninefold.wasm"] && v.files["ninefold.wasm"].end),
    // The first package: the one the title waits for.
    dataArrived: pick((v) => v.files["ninefold-boot.data"] && v.files["ninefold-boot.data"].end),
    runtimeReady: pick((v) => v.marks.runtimeReady),
    published: pick((v) => v.marks.published),
    fromWorker: visits.filter((v) => v.controlled && Object.values(v.files).every((f) => f.fromWorker)).length,
    visits: visits.length,
  };
}

async function measureStartUp(server, runs) {
  const out = {};
  for (const [key, query] of [["throughLogo", ""], ["straightToTitle", "?scene=TitleScreen"]]) {
    const cold = [], warm = [];
    for (let i = 0; i < runs; i++) {
      const run = await startUpRun(server, query);
      cold.push(run.cold);
      warm.push(run.warm);
      console.log(`  ${key} run ${i + 1}: cold title ${ms(run.cold.marks.interactive)}, ` +
        `warm ${ms(run.warm.marks.interactive)}`);
    }
    out[key] = { cold: startUpFigures(cold), warm: startUpFigures(warm) };
  }
  return out;
}

// ---- 2. frames during a spin

// In the page: counts the browser's animation frames from the first call (reset with reset()).
function countAnimationFrames() {
  const counter = { frames: 0, since: performance.now() };
  counter.reset = () => { counter.frames = 0; counter.since = performance.now(); };
  counter.rate = () => (1000 * counter.frames) / Math.max(1, performance.now() - counter.since);
  window.__ninefoldFrames = counter;
  const tick = () => { counter.frames++; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
}

// The play screen, settled: a fresh profile, straight into it, its fades over.
async function playScreen(browser, server) {
  const page = await phonePage(browser, PHONES.tall);
  await page.evaluateOnNewDocument(countAnimationFrames);
  await page.goto(server.url + "?scene=GameScreen", { waitUntil: "load" });
  await waitForScene(page, "GameScreen");
  await waitFor("START", () => probe(page, "point", "StartButton"));
  await sleep(2000);
  return page;
}

// Frame figures over a stretch: the game's script time per frame and both frame rates.
async function frameWindow(page, body) {
  await probe(page, "frames");
  await page.evaluate(() => window.__ninefoldFrames.reset());
  const started = Date.now();
  await body();
  const game = await probe(page, "frames");
  const seconds = (Date.now() - started) / 1000;
  const browserRate = await page.evaluate(() => window.__ninefoldFrames.rate());
  return { seconds, frames: game.frames, meanMs: game.meanMs, maxMs: game.maxMs,
    gameRate: game.frames / seconds, browserRate };
}

async function measureSpins(server, runs) {
  const browser = await launch();
  try {
    // The browser's own pace with nothing of the game on the page: a static page of the site.
    const still = await phonePage(browser, PHONES.tall);
    await still.evaluateOnNewDocument(countAnimationFrames);
    await still.goto(server.url + "Pages/credits.html", { waitUntil: "load" });
    await sleep(500);
    await still.evaluate(() => window.__ninefoldFrames.reset());
    await sleep(2000);
    const staticPageRate = await still.evaluate(() => window.__ninefoldFrames.rate());
    await still.close();

    const page = await playScreen(browser, server);
    const idle = await frameWindow(page, () => sleep(3000));
    const spins = [];
    for (let i = 0; i < runs; i++) {
      // A win is paid out and its double-up offer may wait for COLLECT before START plays again.
      if (await probe(page, "point", "CollectButton"))
        await tap(page, "CollectButton");
      // The STOP button is up exactly while the reels turn: from START until the last reel stops.
      const spin = await frameWindow(page, async () => {
        await waitFor("the reels to turn", async () => {
          if (await probe(page, "point", "StopButton"))
            return true;
          await tap(page, "StartButton");
          return waitFor("STOP", () => probe(page, "point", "StopButton"), 3000, 20).catch(() => false);
        }, 90000, 500);  // a missed butterfly or the daily draw can hold the round for 40 s
        await waitFor("the reels to stop", async () => !(await probe(page, "point", "StopButton")), 30000, 20);
      });
      spins.push(spin);
      console.log(`  spin ${i + 1}: ${spin.frames} frames in ${spin.seconds.toFixed(1)} s, script ` +
        `${spin.meanMs.toFixed(2)} ms a frame (longest ${spin.maxMs.toFixed(1)} ms)`);
      await sleep(3000);  // the win's count-up
    }
    await page.close();
    return {
      staticPageRate,
      idle,
      spins,
      meanMs: summary(spins.map((s) => s.meanMs)),
      maxMs: summary(spins.map((s) => s.maxMs)),
      gameRate: summary(spins.map((s) => s.gameRate)),
      browserRate: summary(spins.map((s) => s.browserRate)),
    };
  } finally {
    await browser.close();
    removeProfile(browser);
  }
}

// ---- 3. download

function siteFiles(dir) {
  const out = [];
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory())
      out.push(...siteFiles(path));
    else if (entry.isFile())
      out.push(path);
  }
  return out;
}

// Bytes of `command args < file` (the compressed file), or null when the command is missing.
function compressedSize(command, args, file) {
  return new Promise((done) => {
    const child = execFile(command, args, { encoding: "buffer", maxBuffer: 1 << 30 }, (error, stdout) =>
      done(error ? null : stdout.length));
    child.stdin.on("error", () => {});
    child.stdin.end(readFileSync(file));
  });
}

async function measureDownload() {
  const root = site();
  const files = await Promise.all(siteFiles(root).map(async (path) => ({
    name: relative(root, path),
    bytes: statSync(path).size,
    gzip: await compressedSize("gzip", ["-9", "-c"], path),
    brotli: await compressedSize("brotli", ["-c", "-q", "11"], path),
  })));
  files.sort((a, b) => b.bytes - a.bytes);
  const total = (key) => (files.some((f) => f[key] === null) ? null : files.reduce((s, f) => s + f[key], 0));
  return { files, bytes: total("bytes"), gzip: total("gzip"), brotli: total("brotli") };
}

// ---- 4. memory

// Memory of the browser's processes, from /proc: resident and private bytes of the game's
// renderer (the largest: the others are the blank first tab's and Chromium's spare one) and
// resident bytes of the GPU process (the canvas, drawn by SwiftShader on this machine's
// processor) and of the browser itself.
async function processMemory(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  await session.detach();
  const read = (pid) => {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
      const kib = (field) => Number((new RegExp(field + ":\\s+(\\d+)").exec(rollup) || [0, 0])[1]);
      return { rss: 1024 * kib("Rss"), private: 1024 * (kib("Private_Clean") + kib("Private_Dirty")) };
    } catch {
      return null;  // a process that has just gone
    }
  };
  const out = { renderer: null, gpu: null, browser: null };
  for (const p of processInfo) {
    const m = read(p.id);
    if (!m)
      continue;
    if (p.type === "renderer" && (!out.renderer || m.rss > out.renderer.rss))
      out.renderer = m;
    else if (p.type === "GPU")
      out.gpu = m;
    else if (p.type === "browser")
      out.browser = m;
  }
  return out;
}

async function memoryFigures(browser, page) {
  const metrics = await page.metrics();
  const inPage = await page.evaluate(() => ({
    wasmBytes: window.Module && Module.HEAP8 ? Module.HEAP8.length : null,
    usedJSHeapSize: performance.memory ? performance.memory.usedJSHeapSize : null,
  }));
  return { jsHeapUsed: metrics.JSHeapUsedSize, jsHeapTotal: metrics.JSHeapTotalSize,
    performanceMemory: inPage.usedJSHeapSize, wasmMemory: inPage.wasmBytes,
    processes: await processMemory(browser) };
}

async function measureMemory(server, autoSeconds) {
  const browser = await launch();
  try {
    const page = await playScreen(browser, server);
    const before = await memoryFigures(browser, page);
    const creditBefore = await text(page, "CounterCredit/Value");
    await tap(page, "AutoButton");
    // Auto play plays on by itself but for the double-up offer after a feature's win, which waits
    // for an answer: COLLECT, once a second, as the desktop's auto-play benchmark answers it.
    const end = Date.now() + autoSeconds * 1000;
    let collected = 0;
    while (Date.now() < end) {
      await sleep(1000);
      if (await probe(page, "point", "CollectButton")) {
        await tap(page, "CollectButton").catch(() => {});
        collected++;
      }
    }
    const after = await memoryFigures(browser, page);
    const creditAfter = await text(page, "CounterCredit/Value");
    await page.close();
    return { autoSeconds, before, after, creditBefore, creditAfter, collected };
  } finally {
    await browser.close();
    removeProfile(browser);
  }
}

// ---- report

function printStartUp(startUp) {
  for (const [key, label] of [["straightToTitle", "straight to the title (?scene=TitleScreen)"],
    ["throughLogo", "through the logo"]]) {
    for (const visitKind of ["cold", "warm"]) {
      const f = startUp[key][visitKind];
      console.log(`start-up ${label}, ${visitKind === "cold" ? "first visit" : "second visit"}:`);
      console.log(`  interactive title  ${spread(f.interactive)}`);
      console.log(`  first frame        ${spread(f.firstFrame)}`);
      console.log(`  page / ninefold.js / .wasm / first package arrived  ${ms(f.pageArrived && f.pageArrived.median)} / ` +
        `${ms(f.scriptArrived && f.scriptArrived.median)} / ${ms(f.wasmArrived && f.wasmArrived.median)} / ` +
        `${ms(f.dataArrived && f.dataArrived.median)}`);
      console.log(`  runtime ready ${ms(f.runtimeReady && f.runtimeReady.median)}, game made ` +
        `${ms(f.published && f.published.median)}, title scene ${ms(f.title && f.title.median)} (medians)`);
      if (visitKind === "warm")
        console.log(`  served by the service worker in ${f.fromWorker} of ${f.visits} visits`);
    }
  }
  const goal = startUp.straightToTitle.cold.interactive;
  console.log(`goal: an interactive title under ${GOALS.titleMs} ms (straight to the title, first visit): ` +
    `${goal ? verdict(goal.median < GOALS.titleMs) : "-"}`);
}

function printSpins(s) {
  console.log(`static page of the site: ${s.staticPageRate.toFixed(1)} animation frames a second`);
  console.log(`play screen idle: ${s.idle.meanMs.toFixed(2)} ms of script a frame (longest ` +
    `${s.idle.maxMs.toFixed(1)} ms), ${s.idle.gameRate.toFixed(1)} game frames and ` +
    `${s.idle.browserRate.toFixed(1)} animation frames a second`);
  const f = (x) => x.toFixed(2) + " ms";
  console.log(`during a spin: ${spread(s.meanMs, f)} of script a frame; longest frame ${spread(s.maxMs, f)}`);
  const r = (x) => x.toFixed(1) + "/s";
  console.log(`  game frames ${spread(s.gameRate, r)}, animation frames ${spread(s.browserRate, r)}`);
  console.log(`goal: under ${GOALS.spinFrameMs} ms of script a frame: ${verdict(s.meanMs.median < GOALS.spinFrameMs)}`);
}

function printDownload(d) {
  const size = (b) => (b === null ? "-" : mb(b));
  console.log("download (as is / gzip -9 / brotli -q 11):");
  for (const f of d.files.slice(0, 3))
    console.log(`  ${f.name.padEnd(16)} ${size(f.bytes)} / ${size(f.gzip)} / ${size(f.brotli)}`);
  const rest = d.files.slice(3);
  const sum = (key) => (rest.some((f) => f[key] === null) ? null : rest.reduce((s, f) => s + f[key], 0));
  console.log(`  ${(rest.length + " others").padEnd(16)} ${size(sum("bytes"))} / ${size(sum("gzip"))} / ${size(sum("brotli"))}`);
  console.log(`  ${"whole site".padEnd(16)} ${size(d.bytes)} / ${size(d.gzip)} / ${size(d.brotli)}`);
  console.log(`goal: under ${mb(GOALS.downloadBytes)} as served (no compression): ${verdict(d.bytes < GOALS.downloadBytes)}`);
}

function printMemory(m) {
  for (const [label, f] of [["play screen", m.before], [`after ${m.autoSeconds} s of auto play`, m.after]]) {
    const p = f.processes;
    const rss = (m) => (m ? mb(m.rss) : "-");
    console.log(`memory, ${label}: JS heap ${mb(f.jsHeapUsed)} used of ${mb(f.jsHeapTotal)}, wasm memory ` +
      `${f.wasmMemory === null ? "-" : mb(f.wasmMemory)}; game's renderer ${rss(p.renderer)} resident ` +
      `(${p.renderer ? mb(p.renderer.private) : "-"} private), GPU process ${rss(p.gpu)}, browser ${rss(p.browser)}`);
  }
  console.log(`  CREDIT ${m.creditBefore} -> ${m.creditAfter}, COLLECT tapped ${m.collected} times`);
}

async function main() {
  const o = options(process.argv.slice(2));
  console.log(`Ninefold in the browser: ${process.env.CHROMIUM || "/usr/bin/chromium"}, a phone of ` +
    `${PHONES.tall.width} x ${PHONES.tall.height} CSS px at density ${PHONES.tall.deviceScaleFactor}, ${o.runs} runs`);
  const version = readFileSync(join(site(), "version.txt"), "utf8").trim();
  const server = await serve();
  const figures = { site: version, runs: o.runs, goals: GOALS };
  try {
    console.log("download sizes...");
    figures.download = await measureDownload();
    printDownload(figures.download);
    console.log("start-up...");
    figures.startUp = await measureStartUp(server, o.runs);
    printStartUp(figures.startUp);
    console.log("spins...");
    figures.spins = await measureSpins(server, o.runs);
    printSpins(figures.spins);
    console.log(`memory (${o.autoSeconds} s of auto play)...`);
    figures.memory = await measureMemory(server, o.autoSeconds);
    printMemory(figures.memory);
  } finally {
    server.stop();
  }
  if (o.json) {
    writeFileSync(o.json, JSON.stringify(figures, null, 2) + "\n");
    console.log("figures written to " + o.json);
  }
}

main().catch((error) => {
  console.error("browser_bench: " + (error && error.stack ? error.stack : error));
  process.exit(1);
});
