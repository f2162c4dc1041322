// A phone's first visit to the site, as a new player makes it: a fresh browser profile on a
// mid-range phone (390 x 844 CSS px at density 3, touch, the processor slowed 4x through DevTools'
// Emulation.setCPUThrottlingRate) over a throttled link of this machine's own (one link shared by
// all the browser's connections at a given bit rate, a latency per response:
// bench/web/throttled_link.mjs in front of tools/web/serve.py), opening the site's address and
// tapping START as soon as the title answers. For each link and each address (through the logo,
// and straight to the title with ?scene=TitleScreen) it takes:
//
//   - the time from opening the address to a title that answers a tap, and to the play screen
//     (its scene up and its START button found);
//   - the bytes on the wire before the play screen, and for the whole first visit (until the link
//     has been quiet for 5 s after the play screen: the offline copy made, nothing more to fetch);
//   - every URL path the server sent whole (status 200) more than once;
//   - the second visit's time to the title (the browser closed and started again on the same
//     profile, the same link), and the same offline (the link cut, DevTools offline);
//
// then, on localhost with no throttled link and the processor slowed 6x, a first visit straight
// to the title until it answers a tap.
//
//   node bench/web/first_visit.mjs [--site DIR] [--runs N] [--links 9:40,1.6:150] [--json FILE]
//
// --links lists bit rates (Mbit/s) and latencies (ms) (--links "": only the visit on localhost).
// It needs a built site (build/web, or
// NINEFOLD_WEB_SITE, or --site) and the browser tests' puppeteer-core (bash tests/web/setup.sh).
// It prints a table and checks nothing: a benchmark, never a test.
import { writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { launch, phonePage, probe, removeProfile, saveSettled, serve, site,
  waitFor } from "../../tests/web/support.mjs";
import { throttledLink } from "./throttled_link.mjs";

const GOALS = {
  play: { "9:40": 6000, "1.6:150": 15000 },
  bytesBeforePlay: 2.5e6,
  bytesFirstVisit: 7e6,
  titleAtCpu6: 1500,
  secondVisitTitle: 2000,
};
const ADDRESSES = [["through the logo", ""], ["straight to the title", "?scene=TitleScreen"]];
const QUIET_MS = 5000;
const LONG_MS = 400000;

function options(argv) {
  const o = { site: null, runs: 1, links: "9:40,1.6:150", json: null };
  for (let i = 0; i < argv.length; i++) {
    const value = () => {
      if (i + 1 >= argv.length)
        throw new Error(argv[i] + " needs a value");
      return argv[++i];
    };
    if (argv[i] === "--site") o.site = resolve(value());
    else if (argv[i] === "--runs") o.runs = Math.max(1, Number(value()));
    else if (argv[i] === "--links") o.links = value();
    else if (argv[i] === "--json") o.json = value();
    else if (argv[i] === "--help" || argv[i] === "-h") {
      console.log("usage: node bench/web/first_visit.mjs [--site DIR] [--runs N] [--links 9:40,1.6:150] [--json FILE]");
      process.exit(0);
    } else throw new Error("unknown option " + argv[i]);
  }
  o.links = o.links.split(",").filter(Boolean).map((given) => {
    const [mbit, latency] = given.split(":").map(Number);
    if (!(mbit > 0) || !(latency >= 0))
      throw new Error("a link is MBIT:MS, not " + given);
    return { key: given, bitsPerSecond: mbit * 1e6, latencyMs: latency, label: `${mbit} Mbit/s + ${latency} ms` };
  });
  return o;
}

// Runs in the page before any of its scripts: marks, in ms from the navigation's start, when the
// title first answers a tap (its scene up and START found) and when the play screen does.
function watchVisit() {
  const marks = { title: null, play: null, scenes: [] };
  window.__ninefoldVisit = marks;
  let scene = null;
  function poll() {
    const M = window.Module;
    if (M && M.ninefoldGame && M.ninefoldProbe) {
      const now = performance.now();
      const name = M.ninefoldProbe.scene();
      if (name !== scene) {
        scene = name;
        marks.scenes.push({ scene: name, at: Math.round(now) });
      }
      const start = M.ninefoldProbe.point("StartButton");
      if (name === "TitleScreen" && start && marks.title === null) {
        marks.title = now;
        marks.titleStart = start;
      }
      if (name === "GameScreen" && start && marks.play === null) {
        marks.play = now;
        return;
      }
    }
    requestAnimationFrame(poll);
  }
  requestAnimationFrame(poll);
}

async function phone(browser, cpuRate) {
  const page = await phonePage(browser);
  const session = await page.createCDPSession();
  await session.send("Emulation.setCPUThrottlingRate", { rate: cpuRate });
  await page.evaluateOnNewDocument(watchVisit);
  page.setDefaultTimeout(LONG_MS);
  return page;
}

const marks = (page) => page.evaluate(() => ({ ...window.__ninefoldVisit,
  origin: performance.timeOrigin }));

// Opens the address and waits for a title that answers a tap; returns the page and its marks.
async function toTitle(browser, url, cpuRate, { offline = false } = {}) {
  const page = await phone(browser, cpuRate);
  if (offline)
    await page.setOfflineMode(true);
  await page.goto(url, { waitUntil: "domcontentloaded", timeout: LONG_MS });
  await waitFor("an answering title", async () => (await marks(page)).title !== null, LONG_MS, 50);
  return { page, marks: await marks(page) };
}

// The first visit on a link: to the title, START tapped at once (again each second until the
// play screen comes, should a tap fall into a fade), then the visit left to settle.
async function firstVisit(browser, link, url) {
  const { page, marks: atTitle } = await toTitle(browser, url, 4);
  const at = atTitle.titleStart;
  await page.touchscreen.tap(Math.round(at.x), Math.round(at.y));
  let tapped = Date.now();
  await waitFor("the play screen", async () => {
    if ((await marks(page)).play !== null)
      return true;
    if (Date.now() - tapped > 1000 && (await probe(page, "scene")) === "TitleScreen") {
      const again = await probe(page, "point", "StartButton");
      if (again)
        await page.touchscreen.tap(Math.round(again.x), Math.round(again.y));
      tapped = Date.now();
    }
    return false;
  }, LONG_MS, 50);
  const m = await marks(page);
  const playAt = m.origin + m.play;
  await waitFor("the first visit to settle", () => link.idleMs() >= QUIET_MS, LONG_MS, 250);
  await saveSettled(page, 60000);
  const caches = await page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys())
      out[name] = (await (await caches.open(name)).keys()).length;
    return out;
  });
  // When the page asked for each of the game's files and when it had it (ms from the start).
  const files = await page.evaluate(() => performance.getEntriesByType("resource")
    .map((e) => ({ name: new URL(e.name).pathname.split("/").pop(), start: e.startTime, end: e.responseEnd }))
    .filter((e) => /^ninefold\./.test(e.name))
    .map((e) => ({ ...e, name: e.name.replace(/\.[0-9a-f]{16}(?=\.)/, "") })));
  const whole = new Map();
  for (const r of link.responses) {
    const path = r.path.split("?")[0];
    if (r.status === 200)
      whole.set(path, (whole.get(path) || 0) + 1);
  }
  const twice = [...whole].filter(([, n]) => n > 1).map(([p, n]) => `${p} x${n}`);
  const revalidated = link.responses.filter((r) => r.status === 304).length;
  return {
    title: m.title, play: m.play, scenes: m.scenes, files,
    bytesBeforePlay: link.bytesBefore(playAt), bytesFirstVisit: link.bytes(),
    responses: link.responses.length, revalidated, twice, caches,
  };
}

async function oneLink(siteDir, linkSpec, query) {
  const upstream = await serve(siteDir);
  const link = await throttledLink({ upstreamPort: Number(new URL(upstream.url).port),
    bitsPerSecond: linkSpec.bitsPerSecond, latencyMs: linkSpec.latencyMs });
  const url = link.url + query;
  let browser = await launch();
  const profile = browser.profile;
  try {
    const first = await firstVisit(browser, link, url);
    await browser.close();
    browser = await launch(profile);
    const second = (await toTitle(browser, url, 4)).marks.title;
    await browser.close();
    link.cut();
    browser = await launch(profile);
    const offline = await toTitle(browser, url, 4, { offline: true }).then((v) => v.marks.title,
      (error) => { console.log("  offline: " + error.message); return null; });
    return { ...first, second, offline };
  } finally {
    await browser.close();
    removeProfile(browser);
    await link.close();
    upstream.stop();
  }
}

async function localTitle(siteDir, cpuRate) {
  const upstream = await serve(siteDir);
  const browser = await launch();
  try {
    return (await toTitle(browser, upstream.url + "?scene=TitleScreen", cpuRate)).marks.title;
  } finally {
    await browser.close();
    removeProfile(browser);
    upstream.stop();
  }
}

// ---- figures and the table

function median(values) {
  const v = values.filter((x) => typeof x === "number" && Number.isFinite(x)).sort((a, b) => a - b);
  if (v.length === 0)
    return null;
  const mid = v.length >> 1;
  return v.length % 2 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

const sec = (x) => (x === null ? "-" : (x / 1000).toFixed(1) + " s");
const mb = (x) => (x === null ? "-" : (x / 1e6).toFixed(2) + " MB");
const goal = (value, limit) => (value === null ? "" : value <= limit ? " (met)" : " (MISSED)");

function table(rows) {
  const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => String(r[c]).length)));
  return rows.map((r) => r.map((cell, c) => String(cell).padEnd(widths[c])).join("  ").trimEnd()).join("\n");
}

async function main() {
  const o = options(process.argv.slice(2));
  const siteDir = o.site || site();
  console.log(`Ninefold's first visit on a phone: ${siteDir}, ${o.runs} run(s) each, CPU 4x, 390 x 844 at density 3`);
  const figures = { site: siteDir, runs: o.runs, goals: GOALS, links: {} };
  for (const linkSpec of o.links) {
    for (const [label, query] of ADDRESSES) {
      const runs = [];
      for (let i = 0; i < o.runs; i++) {
        const r = await oneLink(siteDir, linkSpec, query);
        runs.push(r);
        console.log(`  ${linkSpec.label}, ${label}, run ${i + 1}: title ${sec(r.title)}, play ${sec(r.play)}, ` +
          `${mb(r.bytesBeforePlay)} before it, ${mb(r.bytesFirstVisit)} in all (${r.responses} responses, ` +
          `${r.revalidated} revalidated; sent twice: ${r.twice.join(", ") || "none"}); second visit ` +
          `${sec(r.second)}, offline ${sec(r.offline)}; caches ${JSON.stringify(r.caches)}`);
        console.log("    the game's files asked for / arrived: " + r.files.map((f) =>
          `${f.name} ${sec(f.start)} / ${sec(f.end)}`).join(", "));
      }
      figures.links[`${linkSpec.key} ${query || "/"}`] = { link: linkSpec.label, address: label, runs };
    }
  }
  const local = [];
  for (let i = 0; i < o.runs; i++)
    local.push(await localTitle(siteDir, 6));
  figures.localTitleCpu6 = local;

  const rows = [["link", "address", "title", "play screen", "before it", "whole visit", "sent twice",
    "2nd visit title", "offline title"]];
  for (const entry of Object.values(figures.links)) {
    const pick = (f) => median(entry.runs.map(f));
    const key = Object.keys(GOALS.play).find((k) => entry.link.startsWith(k.split(":")[0] + " Mbit"));
    const play = pick((r) => r.play);
    const before = pick((r) => r.bytesBeforePlay);
    const whole = pick((r) => r.bytesFirstVisit);
    const second = pick((r) => r.second);
    rows.push([entry.link, entry.address, sec(pick((r) => r.title)),
      sec(play) + (key ? goal(play, GOALS.play[key]) : ""),
      mb(before) + goal(before, GOALS.bytesBeforePlay), mb(whole) + goal(whole, GOALS.bytesFirstVisit),
      String(Math.max(...entry.runs.map((r) => r.twice.length))) + " paths",
      sec(second) + goal(second, GOALS.secondVisitTitle), sec(pick((r) => r.offline))]);
  }
  console.log("");
  console.log(table(rows));
  const l6 = median(local);
  console.log(`localhost, CPU 6x, straight to the title, first visit: it answers a tap at ${sec(l6)}` +
    goal(l6, GOALS.titleAtCpu6));
  if (o.json) {
    writeFileSync(o.json, JSON.stringify(figures, null, 2) + "\n");
    console.log("figures written to " + o.json);
  }
}

main().then(() => process.exit(0), (error) => {
  console.error("first_visit: " + (error && error.stack ? error.stack : error));
  process.exit(1);
});
