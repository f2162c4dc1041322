// Two tabs of the game never share the save: the second says the game is open elsewhere and does
// not start; once the first is closed, the second starts by itself and plays the same save.
import { check, launch, phonePage, probe, removeProfile, run, savedRecord, serve, sleep,
  waitFor, waitForScene } from "./support.mjs";

run("one tab at a time", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const first = await phonePage(browser);
    await first.goto(server.url, { waitUntil: "load" });
    await waitForScene(first, "TitleScreen", 30000);
    const saved = await savedRecord(first);

    const second = await phonePage(browser);
    await second.goto(server.url, { waitUntil: "load" });
    await sleep(3000);
    const notice = await second.evaluate(() => document.getElementById("notice-text").textContent);
    check(/already open in another tab/.test(notice), "the second tab says: " + notice);
    check(await second.evaluate(() => typeof window.Module === "undefined"),
      "the second tab did not start the game");

    await first.close();
    await waitForScene(second, "TitleScreen", 30000);
    const record = await savedRecord(second);
    check(record.complete && record.credit === saved.credit && record.date === saved.date,
      "the second tab plays the same save " + JSON.stringify({ saved, record }));
    check((await probe(second, "scene")) === "TitleScreen", "the second tab is on the title");
    const hidden = await waitFor("the notice to go", () =>
      second.evaluate(() => document.getElementById("notice").classList.contains("gone")), 10000);
    check(hidden, "the notice is gone");
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
