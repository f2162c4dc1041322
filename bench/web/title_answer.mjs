// How soon a phone's first visit has a title that answers a tap, and what it downloaded before:
// Debian's headless Chromium on a phone's screen (390 x 844, density 3, touch), the processor
// slowed (6 times by default, as a mid-range phone), a fresh profile for every run, straight to
// the title (?scene=TitleScreen). START is tapped as soon as the page can find it, and the figure
// is the moment the game answers it (its log's "Start Game : GameScreen"), from the navigation's
// start; then when the play screen shows. The site is served by tools/web/serve.py on this machine, or by a throttling server of
// this script's own (--mbits, --latency-ms: one link shared by every response, a latency per
// response) to count the bytes that arrived before the title answered.
//
//   node bench/web/title_answer.mjs [--runs 5] [--cpu 6] [--mbits 1.6 --latency-ms 150]
//                                   [--site build/web] [--no-worker]
//
// --no-worker keeps the page from registering its service worker (whose offline copy would
// cross the same link), to count only what the page itself fetches.
//
// It needs the built site and the browser tests' puppeteer-core (bash tests/web/setup.sh). It
// prints its figures and checks nothing: a benchmark, never a test.
import { createServer } from "node:http";
import { readFileSync, statSync } from "node:fs";
import { extname, join, normalize } from "node:path";
import { launch, phonePage, probe, removeProfile, serve, site, sleep, waitFor, PHONES }
  from "../../tests/web/support.mjs";

function options(argv) {
  const o = { runs: 5, cpu: 6, mbits: 0, latencyMs: 0, site: site(), worker: true };
  for (let i = 0; i < argv.length; i++) {
    const value = () => argv[++i];
    if (argv[i] === "--runs") o.runs = Math.max(1, Number(value()));
    else if (argv[i] === "--cpu") o.cpu = Math.max(1, Number(value()));
    else if (argv[i] === "--mbits") o.mbits = Number(value());
    else if (argv[i] === "--latency-ms") o.latencyMs = Number(value());
    else if (argv[i] === "--site") o.site = value();
    else if (argv[i] === "--no-worker") o.worker = false;
    else throw new Error("unknown option " + argv[i]);
  }
  return o;
}

const TYPES = { ".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html",
  ".css": "text/css", ".png": "image/png", ".webmanifest": "application/manifest+json" };

// One link for every response: bytes leave at `mbits`, each response after `latencyMs`.
function throttledServer(folder, mbits, latencyMs) {
  const bytesPerMs = mbits * 1e6 / 8 / 1000;
  const queue = [];
  let sent = 0;
  let busy = false;
  const log = [];
  function pump() {
    if (busy || queue.length === 0)
      return;
    busy = true;
    const started = Date.now();
    const slice = 16384;
    // Round robin over the open responses, one slice each, at the link's pace.
    const job = queue.shift();
    const chunk = job.body.subarray(job.at, job.at + slice);
    job.at += chunk.length;
    job.res.write(chunk);
    sent += chunk.length;
    log.push({ at: Date.now(), sent });
    if (job.at < job.body.length)
      queue.push(job);
    else
      job.res.end();
    setTimeout(() => {
      busy = false;
      pump();
    }, Math.max(0, chunk.length / bytesPerMs - (Date.now() - started)));
  }
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = join(folder, normalize(path === "/" ? "/index.html" : path));
    setTimeout(() => {
      let body;
      try {
        if (!statSync(file).isFile())
          throw new Error("not a file");
        body = readFileSync(file);
      } catch {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
        "Content-Length": body.length, "Cache-Control": "no-cache" });
      queue.push({ res, body, at: 0 });
      pump();
    }, latencyMs);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    sentBy: (t) => {
      let bytes = 0;
      for (const e of log)
        if (e.at <= t)
          bytes = e.sent;
      return bytes;
    },
    stop: () => server.close(),
  })));
}

// In the page before its scripts: when the game answered START, in ms from the navigation.
function watchAnswer() {
  window.__answer = { found: null, answered: null, play: null };
  (function poll() {
    const M = window.Module;
    if (M && M.ninefoldGame && M.ninefoldProbe && M.ninefoldProbe.scene() === "GameScreen") {
      window.__answer.play = performance.now();
      return;
    }
    requestAnimationFrame(poll);
  })();
  const info = console.info;
  console.info = function (...args) {
    if (window.__answer.answered === null && String(args[0]).includes("Start Game : GameScreen"))
      window.__answer.answered = performance.now();
    return info.apply(this, args);
  };
}

// In the page before its scripts, with --no-worker: the offline copy is not made, so only what
// the page itself fetches crosses the link.
function noWorker() {
  if (navigator.serviceWorker)
    navigator.serviceWorker.register = () => Promise.reject(new Error("not in this measurement"));
}

async function visit(server, cpu, worker) {
  const browser = await launch();
  try {
    const page = await phonePage(browser, PHONES.tall);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
    await page.evaluateOnNewDocument(watchAnswer);
    if (!worker)
      await page.evaluateOnNewDocument(noWorker);
    const opened = Date.now();
    await page.goto(server.url + "?scene=TitleScreen", { waitUntil: "domcontentloaded",
      timeout: 240000 });
    const at = await waitFor("START", () => probe(page, "point", "StartButton"), 240000, 10);
    await page.touchscreen.tap(Math.round(at.x), Math.round(at.y));
    const found = Date.now() - opened;
    const answered = await waitFor("the answer", () => page.evaluate(() => window.__answer.answered),
      240000, 20);
    const origin = await page.evaluate(() => performance.timeOrigin);
    const play = await waitFor("the play screen", () => page.evaluate(() => window.__answer.play),
      240000, 20);
    // The game's longest frame until then (script time): the title's first frames among them.
    const frames = await probe(page, "frames");
    return { answeredMs: answered, foundMs: found, longestFrameMs: frames ? frames.maxMs : null,
      bytesBefore: server.sentBy ? server.sentBy(origin + answered) : null, playMs: play,
      bytesBeforePlay: server.sentBy ? server.sentBy(origin + play) : null };
  } finally {
    await browser.close();
    removeProfile(browser);
  }
}

const o = options(process.argv.slice(2));
const server = o.mbits > 0 ? await throttledServer(o.site, o.mbits, o.latencyMs)
  : await serve(o.site);
const runs = [];
for (let i = 0; i < o.runs; i++) {
  const r = await visit(server, o.cpu, o.worker);
  runs.push(r);
  console.log(`run ${i + 1}: answered START at ${Math.round(r.answeredMs)} ms, longest frame ` +
    `${Math.round(r.longestFrameMs)} ms` +
    (r.bytesBefore !== null ? `, ${(r.bytesBefore / 1e6).toFixed(2)} MB sent before` : "") +
    `; the play screen at ${Math.round(r.playMs)} ms` +
    (r.bytesBeforePlay !== null ? `, ${(r.bytesBeforePlay / 1e6).toFixed(2)} MB sent before` : ""));
  await sleep(500);
}
const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
const sorted = runs.map((r) => r.answeredMs).sort((a, b) => a - b);
console.log(`longest frame: median ${Math.round(median(runs.map((r) => r.longestFrameMs)))} ms`);
console.log(`median ${Math.round(sorted[sorted.length >> 1])} ms (${Math.round(sorted[0])} to ` +
  `${Math.round(sorted[sorted.length - 1])} ms, ${runs.length} runs, CPU slowed ${o.cpu}x` +
  (o.mbits > 0 ? `, ${o.mbits} Mbit/s, ${o.latencyMs} ms a response` : ", localhost") + ")");
server.stop();
