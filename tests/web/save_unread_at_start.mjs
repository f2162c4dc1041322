// A saved game that cannot be read at start is never written over. A failed open of the browser's
// storage is tried again, and the save loads; where it still cannot be read, the game plays
// without saving, the page says so with a way to try again, and the save in IndexedDB stays byte
// for byte as it was and loads on the next visit.
import { join } from "node:path";
import { artifacts, check, checkNoConsoleErrors, launch, phonePage, removeProfile, roundSaved, run,
  savedRecord, serve, sleep, storedFile, tap, text, waitFor, waitForScene } from "./support.mjs";
import { failingSaveOpens, noteText, setOpenFault } from "./storage_faults.mjs";

const CREDIT = "CounterCredit/Value";
const READ_AGAIN = /Saved game: the browser's storage cannot be read .*tried again/;

async function gamePage(browser, url) {
  const page = await phonePage(browser);
  await failingSaveOpens(page);
  await page.goto(url, { waitUntil: "load" });
  await waitForScene(page, "GameScreen", 40000);
  await waitFor("the balance on screen", async () => !!(await text(page, CREDIT)), 10000);
  return page;
}

run("a save that cannot be read at start", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("save-unread");
  const play = server.url + "?scene=GameScreen&seed=3";
  try {
    // The player's save: one round played, so its balance is not a fresh game's.
    let page = await gamePage(browser, play);
    const before = await savedRecord(page);
    await tap(page, "StartButton");
    await roundSaved(page, before);
    await sleep(2500);  // the win counted up
    const saved = await savedRecord(page);
    const savedBytes = await storedFile(page);
    check(saved.complete && saved.credit !== 300, "the player's save " + JSON.stringify(saved));
    await page.close();

    // --- opens that fail now and then: tried again, and the save loads
    for (const fault of ["throws:1", "refuses:2"]) {
      const look = await phonePage(browser);
      await look.goto(server.url + "version.txt");
      await setOpenFault(look, fault);
      page = await gamePage(browser, play);
      const failed = await page.evaluate(() => window.failedOpens);
      check(failed === Number(fault.split(":")[1]), `${fault}: ${failed} opens failed`);
      const tries = page.messages.filter((m) => READ_AGAIN.test(m.text)).length;
      check(tries === failed, `${fault}: ${tries} lines say the read is tried again`);
      const shown = await text(page, CREDIT);
      check(shown === String(saved.credit), `${fault}: CREDIT shows ${shown}, not the saved ` +
        `${saved.credit}`);
      check((await noteText(page, "save-unread")) === null, `${fault}: the page says the save ` +
        "could not be read");
      console.log(`${fault}: ${failed} failed opens, the save loaded (credit ${shown})`);
      await page.close();
      await setOpenFault(look, null);
      await look.close();
    }

    // --- every open fails for this visit: the game plays, saves nothing, and says so
    const look = await phonePage(browser);
    await look.goto(server.url + "version.txt");
    await setOpenFault(look, "throws:all");
    page = await gamePage(browser, play);
    const note = await waitFor("the note that the save could not be read", () =>
      noteText(page, "save-unread"), 10000);
    check(/could not read your saved game/.test(note) && /saves nothing/.test(note),
      "the note says: " + note);
    const fresh = await text(page, CREDIT);
    check(fresh === "300", "the visit plays a fresh game, CREDIT " + fresh);
    await page.screenshot({ path: join(shots, "1-cannot-read.png") });
    // A round of play: its saves fail, and IndexedDB keeps the player's save byte for byte.
    await tap(page, "StartButton");
    await waitFor("the save of the round to fail", () => page.messages.some((m) =>
      /SaveData\.SaveGamePlay : Failed/.test(m.text)), 20000);
    await sleep(4000);
    const kept = await storedFile(page);
    check(kept.equals(savedBytes), "IndexedDB's save changed while it could not be read");
    check(page.messages.some((m) => /nothing can be saved in this run/.test(m.text)),
      "the console does not say that nothing is saved");
    const flushes = await page.evaluate(() => Module.ninefoldStorage.flushes +
      Module.ninefoldStorage.failures);
    check(flushes === 0, `the visit copied to IndexedDB ${flushes} times`);
    checkNoConsoleErrors(page, "in the visit that could not read");

    // Try again, with the storage readable again: the saved game is back.
    await setOpenFault(look, null);
    await page.evaluate(() => { window.sameDocument = true; });
    await page.click('#notes [data-note="save-unread"] button');
    await waitFor("the reload", () => page.evaluate(() => window.sameDocument !== true)
      .catch(() => false), 20000);
    await waitForScene(page, "GameScreen", 40000);
    await waitFor("the balance on screen", async () => !!(await text(page, CREDIT)), 10000);
    const back = await text(page, CREDIT);
    check(back === String(saved.credit), `after Try again CREDIT shows ${back}, not the saved ` +
      `${saved.credit}`);
    check((await noteText(page, "save-unread")) === null, "the note is still there");
    const record = await savedRecord(page);
    check(record.complete && record.credit === saved.credit, "the save after Try again " +
      JSON.stringify(record));
    console.log(`every open refused: played from 300 credits, IndexedDB's save (credit ` +
      `${saved.credit}) kept byte for byte; Try again loaded it`);
    await look.close();
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
