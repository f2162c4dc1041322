// Installed and updated like an app: the title shows INSTALL where the browser offers
// installation (and only the title), a tap opens the browser's install sheet, and it is gone once
// the game is installed; a new build waiting behind this one says "UPDATE READY - TAP TO
// RESTART" between rounds only, and a tap restarts on it once the save is in the browser's
// storage. Screenshots of both stay in the artifacts (app/).
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { artifacts, check, checkNoConsoleErrors, launch, phonePage, removeProfile, run,
  savedRecord, serve, site, sleep, tap, tapTo, text, waitFor, waitForScene } from "./support.mjs";

function shown(page, id) {
  return page.evaluate((i) => !document.getElementById(i).hidden, id);
}

// What a browser's install offer looks like to the page; `prompted` counts the sheets shown.
function offerInstall(page) {
  return page.evaluate(() => {
    window.prompted = 0;
    const offer = new Event("beforeinstallprompt", { cancelable: true });
    offer.prompt = () => { window.prompted++; return Promise.resolve(); };
    offer.userChoice = Promise.resolve({ outcome: "accepted", platform: "web" });
    window.dispatchEvent(offer);
    return offer.defaultPrevented;
  });
}

run("installed and updated like an app", async () => {
  const folder = mkdtempSync(join(tmpdir(), "ninefold-site-"));
  cpSync(site(), folder, { recursive: true });
  let server = await serve(folder);
  const url = server.url;
  const browser = await launch();
  const shots = artifacts("app");
  try {
    const page = await phonePage(browser);
    await page.goto(url, { waitUntil: "load" });
    await waitForScene(page, "TitleScreen", 30000);
    await sleep(1500);
    // This browser finds the site installable and offers it by itself; the offer is stood in for
    // here, so that the sheet it opens can be counted.
    check(await offerInstall(page), "the page keeps the browser's own install bar away");
    await waitFor("INSTALL on the title", () => shown(page, "install"), 3000);
    await page.screenshot({ path: join(shots, "install.png") });
    const box = await page.evaluate(() => {
      const r = document.getElementById("install").getBoundingClientRect();
      return { w: r.width, h: r.height, y: r.top };
    });
    check(box.w >= 48 && box.h >= 48, "INSTALL is a finger's size: " + JSON.stringify(box));
    await page.tap("#install");
    await waitFor("the install sheet", () => page.evaluate(() => window.prompted === 1), 3000);
    check(!(await shown(page, "install")), "INSTALL goes once it was used");
    check((await page.evaluate(() => Module.ninefoldProbe.scene())) === "TitleScreen",
      "a tap on INSTALL is not a tap on the game");
    // Offered again, then installed: gone.
    await offerInstall(page);
    await waitFor("INSTALL again", () => shown(page, "install"), 3000);
    await page.evaluate(() => window.dispatchEvent(new Event("appinstalled")));
    check(!(await shown(page, "install")), "INSTALL goes once the game is installed");

    // Only on the title.
    await offerInstall(page);
    await tapTo(page, "StartButton", "GameScreen", 20000);
    check(!(await shown(page, "install")), "no INSTALL on the play screen");

    // A new build: waiting behind this one, told between rounds only.
    await waitFor("the service worker in charge", () =>
      page.evaluate(() => !!navigator.serviceWorker.controller), 30000, 250);
    const worker = readFileSync(join(folder, "sw.js"), "utf8");
    const version = /const VERSION = "([0-9a-f]+)"/.exec(worker)[1];
    writeFileSync(join(folder, "sw.js"), worker.replace(version, "e".repeat(16)));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitFor("the update notice", () => shown(page, "update"), 30000, 250);
    await page.screenshot({ path: join(shots, "update-ready.png") });
    check(/UPDATE READY - TAP TO RESTART/.test(await page.evaluate(() =>
      document.getElementById("update").textContent)), "the notice's words");
    check(await page.evaluate(() => navigator.serviceWorker.getRegistration()
      .then((r) => !!r.waiting)), "the new build waits for the player");

    await tap(page, "StartButton");
    await waitFor("the round in play", () => page.evaluate(() => NinefoldPage.state().inPlay),
      5000, 50);
    check(!(await shown(page, "update")), "no update notice while the round turns");
    await waitFor("the round to end", () => page.evaluate(() => !NinefoldPage.state().inPlay),
      60000, 100);
    await waitFor("the notice back between rounds", () => shown(page, "update"), 5000);
    const credit = await text(page, "CounterCredit/Value");

    const reloaded = page.waitForNavigation({ waitUntil: "load", timeout: 30000 });
    await page.tap("#update");
    await reloaded;
    await waitForScene(page, "TitleScreen", 30000);
    const now = await page.evaluate(() => fetch("sw.js").then((r) => r.text()))
      .then((s) => /const VERSION = "([0-9a-f]+)"/.exec(s)[1]);
    check(now === "e".repeat(16), "the page restarted on the new build (" + now + ")");
    check(await page.evaluate(() => navigator.serviceWorker.getRegistration()
      .then((r) => !r.waiting)), "nothing waits any more");
    const saved = await savedRecord(page);
    check(String(saved.credit) === credit, `the save made it across: ${saved.credit} / ${credit}`);
    await tapTo(page, "StartButton", "GameScreen", 20000);
    check((await text(page, "CounterCredit/Value")) === credit, "the credit is the same");
    checkNoConsoleErrors(page);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});
