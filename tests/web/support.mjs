// What the browser tests (and the web benchmark) share: the site served on this machine, Debian's
// headless Chromium with a phone's screen and touch, the game's read-only probes, taps on named
// objects, and the saved record read out of the browser's IndexedDB and decoded here.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync, mkdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = dirname(fileURLToPath(import.meta.url));
export const repo = resolve(here, "..", "..");

// The phones the tests play on, in CSS pixels.
export const PHONES = {
  tall: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  small: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  tablet: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};
const PHONE_AGENT =
  "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
  "Chrome/156.0.0.0 Mobile Safari/537.36";

// Writes a file of a copy of the site anew, dropping the compressed copies the build made of the
// old one (a host would otherwise send those).
export function rewriteSiteFile(folder, name, contents) {
  writeFileSync(join(folder, name), contents);
  rmSync(join(folder, name + ".br"), { force: true });
  rmSync(join(folder, name + ".gz"), { force: true });
}

export function site() {
  return process.env.NINEFOLD_WEB_SITE || join(repo, "build", "web");
}

export function artifacts(name) {
  const dir = join(process.env.NINEFOLD_WEB_ARTIFACTS || join(repo, "build", "web-artifacts"), name);
  mkdirSync(dir, { recursive: true });
  return dir;
}

export function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// The site (or another folder holding one) on a free port of this machine; resolves to
// { url, stop() }. `requestLog`: a file the server appends a line of JSON to per response.
export function serve(folder = site(), port = 0, { requestLog = null } = {}) {
  return new Promise((resolvePromise, reject) => {
    const server = spawn("python3", [join(repo, "tools", "web", "serve.py"), "--site", folder,
      "--port", String(port), "--quiet", ...(requestLog ? ["--request-log", requestLog] : [])],
    { stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const m = /at (http:\/\/[^ ]+:\d+\/)/.exec(out);
      if (m)
        resolvePromise({ url: m[1], stop: () => server.kill() });
    });
    server.on("exit", (code) => reject(new Error("the site server ended (" + code + "): " + out)));
  });
}

// Debian's Chromium, headless, WebGL on SwiftShader. `profile`: a folder that keeps the
// browser's storage between launches (a new one when not given).
export async function launch(profile) {
  const userDataDir = profile || mkdtempSync(join(tmpdir(), "ninefold-web-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--autoplay-policy=user-gesture-required", "--no-first-run", "--no-default-browser-check"],
  });
  browser.profile = userDataDir;
  return browser;
}

export function removeProfile(browser) {
  rmSync(browser.profile, { recursive: true, force: true });
}

// A page on a phone's screen, its console and errors kept in page.messages / page.errors.
export async function phonePage(browser, phone = PHONES.tall) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: PHONE_AGENT });
  page.messages = [];
  page.errors = [];
  page.on("console", (m) => page.messages.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => page.errors.push(String(e)));
  return page;
}

// Chrome's note when a touch the DevTools protocol sends arrives while the page is busy: such
// synthetic touches can come non-cancelable, which a finger's never do on this page (touch-action
// none everywhere), so the note says something of the test's taps, not of the game.
const SYNTHETIC_TOUCH_NOTE = /^Ignored attempt to cancel a touch\w+ event with cancelable=false/;

// Console lines that are errors (what a player's browser would show as red).
export function consoleErrors(page) {
  return page.messages.filter((m) => m.type === "error" && !SYNTHETIC_TOUCH_NOTE.test(m.text))
    .map((m) => m.text).concat(page.errors);
}

// Fails the test where the page showed any console error (`when` says in which part of it).
export function checkNoConsoleErrors(page, when = "") {
  const errors = consoleErrors(page);
  check(errors.length === 0, "console errors" + (when ? " " + when : "") + ": " +
    errors.join(" | "));
}

export async function waitFor(what, check, timeoutMs = 30000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  const late = new Error("timed out waiting for " + what);
  for (;;) {
    // A page that never answers (a check's evaluate left without a reply) times out as well.
    let timer;
    const expired = new Promise((_, fail) => {
      timer = setTimeout(() => fail(late), Math.max(0, end - Date.now()) + everyMs);
    });
    let value;
    try {
      value = await Promise.race([check(), expired]);
    } finally {
      clearTimeout(timer);
    }
    if (value)
      return value;
    if (Date.now() > end)
      throw late;
    await sleep(everyMs);
  }
}

export function probe(page, call, ...args) {
  return page.evaluate((c, a) => (window.Module && Module.ninefoldGame && Module.ninefoldProbe)
    ? Module.ninefoldProbe[c](...a) : null, call, args);
}

export function waitForScene(page, name, timeoutMs = 30000) {
  return waitFor("scene " + name, async () => (await probe(page, "scene")) === name, timeoutMs);
}

// Taps the named object (its centre) with a finger, once it is on screen.
export async function tap(page, name, timeoutMs = 15000) {
  const at = await waitFor("object " + name, () => probe(page, "point", name), timeoutMs);
  await page.touchscreen.tap(Math.round(at.x), Math.round(at.y));
  return at;
}

// Taps the named button and waits until its scene is on screen and has faded in (1 s).
export async function tapTo(page, name, scene, timeoutMs = 30000) {
  await tap(page, name);
  await waitForScene(page, scene, timeoutMs);
  await sleep(1500);
}

export function text(page, name) {
  return probe(page, "text", name);
}

// Waits until every save asked for has reached IndexedDB.
export function saveSettled(page, timeoutMs = 15000) {
  return waitFor("the save to reach IndexedDB", () => page.evaluate(() =>
    !!(window.Module && Module.ninefoldStorage && !Module.ninefoldStorage.pending())), timeoutMs);
}

// Waits until the round that START began has ended and its save is in IndexedDB: the round state
// back to 0, the balance changed (`before`: the record before START) and shown by CREDIT.
export function roundSaved(page, before, timeoutMs = 60000) {
  return waitFor("the round to end and its save to reach IndexedDB", async () => {
    await saveSettled(page);
    const saved = await savedRecord(page);
    return saved && saved.state === 0 && saved.credit !== before.credit &&
      String(saved.credit) === (await text(page, "CounterCredit/Value"));
  }, timeoutMs, 500);
}

// The store file as IndexedDB holds it now (null when there is none), read in a page of the site.
export async function storedFile(page) {
  const base64 = await page.evaluate(() => new Promise((done, fail) => {
    const open = indexedDB.open("/save");
    open.onerror = () => fail(String(open.error));
    open.onupgradeneeded = () => { open.transaction.abort(); done(null); };
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); done(null); return; }
      const get = db.transaction("FILE_DATA").objectStore("FILE_DATA").get("/save/prefs.sqlite");
      get.onerror = () => fail(String(get.error));
      get.onsuccess = () => {
        db.close();
        const entry = get.result;
        if (!entry || !entry.contents) { done(null); return; }
        const bytes = new Uint8Array(entry.contents);
        let s = "";
        for (let i = 0; i < bytes.length; i += 0x8000)
          s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        done(btoa(s));
      };
    };
  }));
  return base64 === null ? null : Buffer.from(base64, "base64");
}

// The saved record of a store file, decoded by tests/web/read_save.py: { complete, credit, ... }.
export function decodeStore(bytes) {
  const dir = mkdtempSync(join(tmpdir(), "ninefold-save-"));
  try {
    const file = join(dir, "prefs.sqlite");
    writeFileSync(file, bytes);
    const out = execFileSync("python3", [join(here, "read_save.py"), file], { encoding: "utf8" });
    return JSON.parse(out);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

export async function savedRecord(page) {
  const bytes = await storedFile(page);
  return bytes === null ? null : decodeStore(bytes);
}

// A minimal test runner with the plain closing line CTest and readers understand.
export async function run(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`ok: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    console.log("1 passed, 0 failed");
    process.exit(0);
  } catch (error) {
    console.log(`FAILED: ${name}: ${error && error.stack ? error.stack : error}`);
    console.log("0 passed, 1 failed");
    process.exit(1);
  }
}

export function check(condition, message) {
  if (!condition)
    throw new Error(message);
}
