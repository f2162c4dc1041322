// axe-core finds no violation on the page as a player meets it: the loading screen, the title
// with the game running, the notice of a second tab, and a phone held sideways (the turn-upright
// screen). Each finding is named in the failure.
import { createRequire } from "node:module";
import { check, launch, phonePage, removeProfile, run, serve, sleep, waitFor, waitForScene,
  PHONES } from "./support.mjs";

const require = createRequire(import.meta.url);
const AXE = require.resolve("axe-core/axe.min.js");

async function findings(page, where) {
  await page.addScriptTag({ path: AXE });
  const result = await page.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ["violations"] });
    return r.violations.map((v) => v.id + " (" + v.impact + "): " + v.nodes.length + " at " +
      v.nodes.map((n) => n.target.join(" ")).join(", "));
  });
  console.log(where + ": " + (result.length ? result.join(" | ") : "no violation"));
  return result.map((r) => where + ": " + r);
}

run("axe finds no violation on the page, loading, in a second tab or held sideways", async () => {
  const server = await serve();
  const browser = await launch();
  const found = [];
  try {
    // Loading: the game's files held back, so the loading screen stays.
    const loading = await phonePage(browser);
    await loading.setRequestInterception(true);
    loading.on("request", (r) => (/ninefold\.(js|wasm|data)$/.test(new URL(r.url()).pathname)
      ? r.abort() : r.continue()));
    await loading.goto(server.url, { waitUntil: "load" });
    await sleep(500);
    found.push(...await findings(loading, "loading"));
    await loading.close();

    const page = await phonePage(browser);
    await page.goto(server.url, { waitUntil: "load" });
    await waitForScene(page, "TitleScreen", 30000);
    await sleep(1500);
    found.push(...await findings(page, "title"));

    const second = await phonePage(browser);
    await second.goto(server.url, { waitUntil: "load" });
    await waitFor("the other-tab notice", () => second.evaluate(() =>
      /another tab/.test(document.getElementById("notice-text").textContent)), 10000);
    found.push(...await findings(second, "second tab"));
    await second.close();

    await page.setViewport({ ...PHONES.tall, width: PHONES.tall.height, height: PHONES.tall.width,
      isLandscape: true });
    await waitFor("the turn-upright screen", () => page.evaluate(() =>
      !document.getElementById("upright").hidden), 5000);
    found.push(...await findings(page, "sideways"));
    check(found.length === 0, found.join(" || "));
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
