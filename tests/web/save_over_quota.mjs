// The browser's storage over its quota (the phone's storage full): the player is told, the last
// save that reached IndexedDB stays whole, and saving resumes by itself once there is room. The
// quota is the browser's own, lowered for the site through the DevTools protocol, so IndexedDB
// refuses the copies as it does on a full phone (QuotaExceededError).
import { join } from "node:path";
import { artifacts, check, checkNoConsoleErrors, decodeStore, launch, phonePage, removeProfile,
  roundSaved, run, saveSettled, savedRecord, serve, sleep, storedFile, tap, text, waitFor,
  waitForScene } from "./support.mjs";
import { fileInMemory, noteText } from "./storage_faults.mjs";

const CREDIT = "CounterCredit/Value";

// Taps START until the round has begun (a tap while the last win is still counted up is not
// taken); its bet is charged and saved at once.
async function startRound(page) {
  const credit = await text(page, CREDIT);
  await waitFor("a round to begin", async () => {
    if ((await text(page, CREDIT)) !== credit)
      return true;
    await tap(page, "StartButton");
    await sleep(1000);
    return (await text(page, CREDIT)) !== credit;
  }, 30000, 0);
}

run("a save over the storage quota", async () => {
  const server = await serve();
  const origin = new URL(server.url).origin;
  const browser = await launch();
  const shots = artifacts("save-over-quota");
  try {
    const page = await phonePage(browser);
    await page.goto(server.url + "?scene=GameScreen&seed=3", { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 40000);
    const first = await savedRecord(page);
    await tap(page, "StartButton");
    await roundSaved(page, first);
    await sleep(2500);
    await saveSettled(page);

    // No room: every copy to IndexedDB is refused.
    const cdp = await page.target().createCDPSession();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 1 });
    // The browser applies the new quota a little later: a write of the test's own shows when.
    await waitFor("the quota to hold", () => page.evaluate(() => new Promise((done) => {
      const open = indexedDB.open("ninefold-test-quota");
      open.onupgradeneeded = () => open.result.createObjectStore("s");
      open.onerror = () => done(false);
      open.onsuccess = () => {
        const db = open.result;
        const write = db.transaction("s", "readwrite");
        write.objectStore("s").put(new Uint8Array(65536).fill(Date.now() % 251), "k");
        write.oncomplete = () => { db.close(); done(false); };
        write.onabort = () => { db.close(); done(write.error && write.error.name === "QuotaExceededError"); };
      };
    })), 30000, 250);
    await startRound(page);
    const note = await waitFor("the note that the storage is full", () =>
      noteText(page, "save-refused"), 20000);
    check(/storage for this site is full/.test(note), "the note says: " + note);
    check(page.messages.some((m) => /refused the save \(QuotaExceededError/.test(m.text)),
      "the console does not say the quota refused the save");
    await page.screenshot({ path: join(shots, "1-storage-full.png") });
    // The last save that reached IndexedDB before the storage was full.
    const lastBytes = await storedFile(page);
    const last = decodeStore(lastBytes);
    check(last.complete, "the last save in IndexedDB is not whole " + JSON.stringify(last));
    // More play while full: each save refused, the one in IndexedDB whole and unchanged.
    await sleep(3000);
    await startRound(page);
    // The round's save in the page's memory (as fast as the machine lets the round end).
    await waitFor("a new save in memory while full", async () =>
      decodeStore(Buffer.from(await fileInMemory(page), "base64")).credit !== last.credit, 30000, 250);
    await sleep(3000);  // the round at rest, its last save made
    const kept = await storedFile(page);
    check(kept.equals(lastBytes), "IndexedDB's save changed while the storage was full");
    check(decodeStore(kept).complete, "the save left in IndexedDB is not whole");
    const memory = decodeStore(Buffer.from(await fileInMemory(page), "base64"));
    const refused = await page.evaluate(() => Module.ninefoldStorage.failures);

    // Room again: the save reaches IndexedDB by itself, and the note goes.
    const room = Date.now();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin });
    await waitFor("the note to go", async () => !/is full/.test(await noteText(page, "save-refused")
      || ""), 40000, 250);
    await saveSettled(page);
    const back = await savedRecord(page);
    check(back.complete && back.credit === memory.credit && back.state === memory.state,
      "the save once there was room " + JSON.stringify({ memory, back }));
    check(page.messages.some((m) => /storage takes the saves again/.test(m.text)),
      "the console does not say saving works again");
    console.log(`full: ${refused} copies refused, the last save (credit ${last.credit}) kept ` +
      `whole; with room again the save (credit ${back.credit}) was in ` +
      `${((Date.now() - room) / 1000).toFixed(1)} s`);
    checkNoConsoleErrors(page);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
