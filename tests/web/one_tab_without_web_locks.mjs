// One tab at a time without Web Locks (a page over plain http from another machine has none; the
// test takes navigator.locks away before the page runs): a second tab says the game is open
// elsewhere and runs nothing for as long as the first lives; it starts by itself, on the same
// save, once the first is closed. A tab frozen past its lease (as phones freeze tabs in the
// background) gives the save to the tab that waits, and once it thaws it saves nothing more and
// says so: two tabs never write one save.
import { join } from "node:path";
import { artifacts, check, launch, phonePage, removeProfile, run, saveSettled, savedRecord, serve,
  sleep, storedFile, tap, waitFor, waitForScene } from "./support.mjs";
import { noteText } from "./storage_faults.mjs";

const WAITING = /already open in another tab/;

async function tabWithoutLocks(browser, url) {
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined, configurable: true });
  });
  await page.goto(url, { waitUntil: "load" });
  return page;
}

function notice(page) {
  return page.evaluate(() => document.getElementById("notice-text").textContent);
}

function gameRuns(page) {
  return page.evaluate(() => typeof window.Module !== "undefined");
}

async function waits(page, what, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    check(!(await gameRuns(page)), what + ": the game started beside the one that holds the save");
    await sleep(500);
  }
  check(WAITING.test(await notice(page)), what + ": it says " + (await notice(page)));
}

run("one tab at a time without Web Locks", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("one-tab-without-locks");
  try {
    const first = await tabWithoutLocks(browser, server.url);
    check(await first.evaluate(() => !navigator.locks), "the page still has Web Locks");
    await waitForScene(first, "TitleScreen", 40000);
    await saveSettled(first);
    const saved = await savedRecord(first);

    // Longer than a lease: the first tab's renewals keep it.
    const second = await tabWithoutLocks(browser, server.url);
    await waits(second, "the second tab", 11000);
    await second.screenshot({ path: join(shots, "1-second-tab-waits.png") });

    // Closed: the second starts at once (it is told), on the same save.
    const closed = Date.now();
    await first.close();
    await waitForScene(second, "TitleScreen", 40000);
    const after = (Date.now() - closed) / 1000;
    const record = await savedRecord(second);
    check(record.complete && record.credit === saved.credit && record.date === saved.date,
      "the second tab plays the same save " + JSON.stringify({ saved, record }));
    console.log(`the second tab waited while the first lived, and was on the title ` +
      `${after.toFixed(1)} s after the first was closed`);

    // --- the tab that holds the save stops (its script held still, as a phone stops a tab in
    // the background, past its lease): the one that waits takes the save over
    const third = await tabWithoutLocks(browser, server.url);
    await waits(third, "the third tab", 3000);
    const debug = await second.target().createCDPSession();
    await debug.send("Debugger.enable");
    await debug.send("Debugger.pause");
    const stopped = Date.now();
    await waitForScene(third, "TitleScreen", 40000);
    console.log(`the third tab took the save ${((Date.now() - stopped) / 1000).toFixed(1)} s ` +
      "after the second stopped");
    // Going on, the second finds the save gone to another tab: it says so and writes nothing.
    await debug.send("Debugger.resume");
    await debug.send("Debugger.disable");
    const note = await waitFor("the note that another tab has the save", () =>
      noteText(second, "save-other-tab"), 15000);
    check(/opened in another tab/.test(note), "the second tab says: " + note);
    await third.bringToFront();
    await tap(third, "StartButton");  // the title's start saves
    await waitForScene(third, "GameScreen", 30000);
    await saveSettled(third);
    const thirds = await storedFile(third);
    await second.bringToFront();
    await tap(second, "StartButton");  // saves, in this tab's memory only
    await waitForScene(second, "GameScreen", 30000);
    await sleep(3000);
    check((await storedFile(third)).equals(thirds), "the tab that went on wrote over the save");
    check(await second.evaluate(() => Module.ninefoldStorage.stopped),
      "the tab that went on still copies its saves");
    await second.screenshot({ path: join(shots, "2-tab-that-went-on-saves-nothing.png") });
    console.log("the tab that went on saved nothing and said so: " + note);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
