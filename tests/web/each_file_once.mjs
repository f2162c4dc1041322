// A phone's first visit sends each file once: counted at the server (its request log), no URL
// path is answered whole twice while a new player opens the site, taps START on the title and
// plays, and the offline copy is made (a file the browser holds already is only revalidated:
// headers, no body). The game's files come compressed, under names made from their contents,
// kept by the browser for a year. On the second visit the page and the game come from the
// service worker's copy.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, checkNoConsoleErrors, launch, phonePage, removeProfile, run, saveSettled, serve,
  site, tap, waitFor, waitForScene } from "./support.mjs";

function responses(log) {
  let text = "";
  try {
    text = readFileSync(log, "utf8");
  } catch {
    return [];
  }
  return text.split("\n").filter(Boolean).map((line) => JSON.parse(line))
    .map((r) => ({ ...r, path: r.path.split("?")[0] }));
}

function workerFiles() {
  const source = readFileSync(join(site(), "sw.js"), "utf8");
  return {
    version: /const VERSION = "([0-9a-f]+)"/.exec(source)[1],
    count: JSON.parse("[" + /const FILES = \[([\s\S]*?)\];/.exec(source)[1] + "]").length,
  };
}

run("each file crosses the network once", async () => {
  const dir = mkdtempSync(join(tmpdir(), "ninefold-requests-"));
  const log = join(dir, "requests.jsonl");
  const server = await serve(site(), 0, { requestLog: log });
  const worker = workerFiles();
  let browser = await launch();
  const profile = browser.profile;
  try {
    const page = await phonePage(browser);
    // (An address with flags, as a shared link may have: the page is kept under it.)
    await page.goto(server.url + "?seed=7", { waitUntil: "load" });
    await waitForScene(page, "TitleScreen", 60000);
    await tap(page, "StartButton");
    await waitForScene(page, "GameScreen", 30000);
    await waitFor("the offline copy to be whole", () => page.evaluate(async (name, count) =>
      (await caches.has(name)) && (await (await caches.open(name)).keys()).length === count,
    "ninefold-" + worker.version, worker.count), 60000, 250);
    await saveSettled(page);
    checkNoConsoleErrors(page, "on the first visit");

    const first = responses(log);
    const whole = new Map();
    for (const r of first.filter((r) => r.status === 200))
      whole.set(r.path, (whole.get(r.path) || 0) + 1);
    const twice = [...whole].filter(([, n]) => n > 1);
    check(twice.length === 0, "sent whole more than once: " + JSON.stringify(twice) +
      "\n" + first.map((r) => `${r.status} ${r.path}`).join("\n"));
    for (const r of first)
      check(r.status === 200 || r.status === 304, `${r.path} answered ${r.status}`);

    // The game's files: this build's names, compressed on the wire.
    const files = await page.evaluate(() => window.ninefoldFiles);
    for (const name of ["ninefold.js", "ninefold.wasm"]) {
      const hashed = files[name];
      check(/^ninefold\.[0-9a-f]{16}\.(js|wasm)$/.test(hashed), `${name} is served as ${hashed}`);
      const sent = first.filter((r) => r.path === "/" + hashed);
      check(sent.length === 1 && sent[0].status === 200, `${hashed} was sent ${sent.length} times`);
      check(sent[0].encoding === "br" || sent[0].encoding === "gzip",
        `${hashed} crossed uncompressed (${JSON.stringify(sent[0])})`);
    }
    await browser.close();

    // The second visit: everything from the worker's copy.
    browser = await launch(profile);
    const again = await phonePage(browser);
    const before = responses(log).length;
    await again.goto(server.url, { waitUntil: "load" });
    await waitForScene(again, "TitleScreen", 30000);
    // The page came from the worker's copy. (Chromium still sends the page's own address to the
    // network while the worker starts, and drops the answer: that alone may reach the server.)
    const delivered = await again.evaluate(() => performance.getEntriesByType("navigation")[0].deliveryType);
    check(delivered === "cache-storage", "the second visit's page came from " + delivered);
    const second = responses(log).slice(before)
      .filter((r) => r.status !== 304 && r.path !== "/" && r.path !== "/sw.js");
    check(second.length === 0, "the second visit fetched from the server " +
      second.map((r) => `${r.status} ${r.path}`).join(", "));
    checkNoConsoleErrors(again, "on the second visit");
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});
