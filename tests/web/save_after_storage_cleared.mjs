// The browser's storage deleted while a tab plays (its own clean-up, or the player clearing the
// site's data: the open connection is closed under the game) is made again at the next save, with
// the whole save, and saving goes on; where it cannot be made again, the page says that saving has
// stopped, and saving resumes by itself once the storage takes it.
import { join } from "node:path";
import { artifacts, check, checkNoConsoleErrors, decodeStore, launch, phonePage, removeProfile,
  roundSaved, run, saveSettled, savedRecord, serve, sleep, storedFile, tap, text, waitFor,
  waitForScene } from "./support.mjs";
import { failingSaveOpens, fileInMemory, noteText, setOpenFault } from "./storage_faults.mjs";

const CREDIT = "CounterCredit/Value";
const MADE_AGAIN = /Saved game: the browser's storage of the save was gone/;

// Clears the site's IndexedDB as the browser's "clear site data" does.
async function clearStorage(page, origin) {
  const cdp = await page.target().createCDPSession();
  await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
  await cdp.detach();
  await waitFor("the storage to be empty", async () => (await readStored(page)) === null, 5000);
}

// The store file in IndexedDB; a read that the clean-up cut off (its connection closed under
// it) is read again.
async function readStored(page) {
  for (let attempt = 0; ; attempt++) {
    try {
      return await storedFile(page);
    } catch (error) {
      if (attempt >= 3)
        throw error;
      await sleep(200);
    }
  }
}

// Plays one round and waits until its save is in IndexedDB (the win counted up too).
async function playRound(page) {
  const before = (await savedRecord(page)) || { credit: -1 };
  await tap(page, "StartButton");
  await roundSaved(page, before);
  await sleep(2500);
  await saveSettled(page);
}

run("saving goes on after the storage is cleared", async () => {
  const server = await serve();
  const origin = new URL(server.url).origin;
  const browser = await launch();
  const shots = artifacts("storage-cleared");
  try {
    const page = await phonePage(browser);
    await failingSaveOpens(page);
    await page.goto(server.url + "?scene=GameScreen&seed=3", { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 40000);
    await playRound(page);

    // --- cleared while playing: the next save makes it again, whole
    await clearStorage(page, origin);
    const before = page.messages.length;
    await playRound(page);
    const again = await savedRecord(page);
    check(again && again.complete && String(again.credit) === (await text(page, CREDIT)),
      "the save after the clean-up " + JSON.stringify(again));
    check(page.messages.slice(before).some((m) => MADE_AGAIN.test(m.text)),
      "the console does not say the storage was made again");
    check((await noteText(page, "save-refused")) === null, "the page says saving has stopped");
    console.log(`cleared while playing: the next round's save made it again (credit ${again.credit})`);

    // --- cleared, and it cannot be made again: the page says saving has stopped
    await setOpenFault(page, "throws:all");
    await clearStorage(page, origin);
    const credit = Number(await text(page, CREDIT));
    await tap(page, "StartButton");
    const note = await waitFor("the note that saving has stopped", () =>
      noteText(page, "save-refused"), 20000);
    check(/Saving has stopped/.test(note), "the note says: " + note);
    check((await readStored(page)) === null, "something reached the storage that cannot be made");
    await page.screenshot({ path: join(shots, "1-saving-stopped.png") });
    await sleep(3000);
    // Then it can be made again: the save reaches it by itself, without another round.
    await setOpenFault(page, null);
    await waitFor("the note to go", async () => (await noteText(page, "save-refused")) !== null &&
      !/Saving has stopped/.test(await noteText(page, "save-refused")), 40000, 250);
    await saveSettled(page);
    const memory = decodeStore(Buffer.from(await fileInMemory(page), "base64"));
    const kept = await savedRecord(page);
    check(kept && kept.complete && kept.credit === memory.credit && kept.state === memory.state &&
      kept.credit !== credit, "the save once the storage could be made again " +
      JSON.stringify({ memory, kept, credit }));
    const refused = await page.evaluate(() => Module.ninefoldStorage.failures);
    console.log(`cleared and not to be made again: refused ${refused} times, said on the page; ` +
      `saved by itself once it could be made (credit ${kept.credit})`);
    checkNoConsoleErrors(page);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
