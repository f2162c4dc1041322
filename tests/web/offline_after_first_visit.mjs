// The site is an installable app: after the first visit the game starts and plays with the
// network cut (DevTools offline mode and the server stopped), served whole by its service worker;
// and a new build of the site, once the player restarts on it, replaces the old build's cache as a
// whole.
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { check, checkNoConsoleErrors, launch, phonePage, removeProfile, run, serve, site, tap,
  waitFor, waitForScene } from "./support.mjs";

// The service worker's file list and version, read from the built sw.js.
function workerOf(folder) {
  const source = readFileSync(join(folder, "sw.js"), "utf8");
  return {
    version: /const VERSION = "([0-9a-f]+)"/.exec(source)[1],
    files: JSON.parse("[" + /const FILES = \[([\s\S]*?)\];/.exec(source)[1] + "]"),
  };
}

function cacheState(page) {
  return page.evaluate(async () => {
    const names = await caches.keys();
    const out = {};
    for (const name of names)
      out[name] = (await (await caches.open(name)).keys()).length;
    return out;
  });
}

run("offline after the first visit", async () => {
  // A copy of the site, so that a "new build" can be made of it below.
  const folder = mkdtempSync(join(tmpdir(), "ninefold-site-"));
  cpSync(site(), folder, { recursive: true });
  const first = workerOf(folder);
  let server = await serve(folder);
  const url = server.url;
  const browser = await launch();
  try {
    const page = await phonePage(browser);
    await page.goto(url, { waitUntil: "load" });
    await waitForScene(page, "Startup", 30000);
    await waitFor("the service worker to keep the whole build", async () => {
      const state = await cacheState(page);
      return state["ninefold-" + first.version] === first.files.length &&
        (await page.evaluate(() => !!navigator.serviceWorker.controller));
    }, 30000, 250);

    // The browser finds the site installable as an app: manifest, icons, service worker.
    const session = await page.createCDPSession();
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0,
      "not installable: " + JSON.stringify(installabilityErrors));
    const { errors: manifestErrors } = await session.send("Page.getAppManifest");
    check(manifestErrors.length === 0, "manifest errors: " + JSON.stringify(manifestErrors));
    await session.detach();

    // The network goes: the browser is offline and the server is gone.
    server.stop();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await waitForScene(page, "TitleScreen", 30000);
    await tap(page, "StartButton");
    await waitForScene(page, "GameScreen", 30000);
    checkNoConsoleErrors(page, "offline");
    await page.setOfflineMode(false);

    // A new build (another page text, so another version) replaces the cache whole.
    writeFileSync(join(folder, "style.css"), readFileSync(join(folder, "style.css"), "utf8") + "\n/* next build */\n");
    const worker = readFileSync(join(folder, "sw.js"), "utf8");
    const next = "f".repeat(16);
    writeFileSync(join(folder, "sw.js"), worker.replace(first.version, next));
    // Served again at the same address (the worker belongs to the origin), the page finds the
    // new worker, which keeps the new build and deletes the old one's cache.
    server = await serve(folder, Number(new URL(url).port));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    // The new build waits for the player, who restarts on it between rounds.
    await waitFor("the update notice", () => page.evaluate(() =>
      !document.getElementById("update").hidden), 30000, 250);
    const reloaded = page.waitForNavigation({ waitUntil: "load", timeout: 30000 });
    await page.tap("#update");
    await reloaded;
    await waitFor("the new build to replace the old", async () => {
      const state = await cacheState(page);
      const names = Object.keys(state);
      return names.length === 1 && state["ninefold-" + next] === first.files.length;
    }, 30000, 250);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});
