// A tab killed, closed or reloaded at random moments during auto play never loses more than the
// save in flight and never leaves a damaged record: each time the game comes back, IndexedDB
// holds a complete record, the game loads it as it is (no copy set aside, no earlier generation,
// no fresh game) and shows its balance.
import { check, launch, phonePage, removeProfile, run, savedRecord, serve, sleep, tap, text,
  waitFor, waitForScene } from "./support.mjs";

const ROUNDS = 8;
const CREDIT = "CounterCredit/Value";
const RECOVERY = /Recovery|corrupt|previous save|No Save Data|Version Error|LoadGamePlay : Failed/;

// Seeded so that a failure can be replayed: NINEFOLD_WEB_SEED=<n>.
let seed = Number(process.env.NINEFOLD_WEB_SEED || Date.now() % 100000);
function random() {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

run("saves survive killed tabs", async () => {
  console.log("seed " + seed);
  const server = await serve();
  let browser = await launch();
  const profile = browser.profile;
  const play = server.url + "?scene=GameScreen";
  try {
    let page = await phonePage(browser);
    await page.goto(play, { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 30000);
    const kills = { browserKilled: 0, tabClosed: 0, reloaded: 0 };
    for (let round = 0; round < ROUNDS; round++) {
      await sleep(1500);
      await tap(page, "AutoButton");
      // Auto play for a while, then the tab goes without warning.
      await sleep(1000 + random() * 5000);
      const how = ["browserKilled", "tabClosed", "reloaded"][round % 3];
      if (process.env.NINEFOLD_WEB_VERBOSE)
        console.log(`round ${round}: ${how}`);
      kills[how]++;
      let look;
      if (how === "browserKilled") {
        // The whole browser, as a phone kills it: no unload, no last flush.
        browser.process().kill("SIGKILL");
        await new Promise((done) => browser.process().once("exit", done));
        browser = await launch(profile);
        look = await phonePage(browser);
      } else {
        // What the tab left is read by a page of the site that does not run the game (opened
        // first: the browser must never be left without a page).
        look = await phonePage(browser);
        if (how === "reloaded") {
          // The reload is asked for in the page; the call's answer may be lost with the page it
          // reloads, so it is not waited for longer than the reload takes to begin.
          await Promise.race([page.evaluate(() => location.reload()).catch(() => {}), sleep(2000)]);
        }
        // A page closed while its reload begins may never report itself closed, and may live on
        // holding the game's one-tab lock: then the browser goes as in a killed round.
        const closed = await Promise.race([
          page.close({ runBeforeUnload: false }).then(() => true, () => true),
          sleep(10000).then(() => false)]);
        if (!closed) {
          if (process.env.NINEFOLD_WEB_VERBOSE)
            console.log(`round ${round}: the closed tab did not go; the browser is killed`);
          browser.process().kill("SIGKILL");
          await new Promise((done) => browser.process().once("exit", done));
          browser = await launch(profile);
          look = await phonePage(browser);
        }
      }
      await look.goto(server.url + "version.txt");
      const left = await savedRecord(look);
      await look.close();
      check(left && left.complete, `round ${round} (${how}): the record left is not complete: ` +
        JSON.stringify(left));

      page = await phonePage(browser);
      await page.goto(play, { waitUntil: "load" });
      try {
        await waitForScene(page, "GameScreen", 30000);
      } catch (error) {
        // What the page said instead, for whoever reads the failure.
        const said = await Promise.race([
          page.evaluate(() => document.body.innerText).catch(() => "(no answer)"),
          sleep(3000).then(() => "(no answer)")]);
        throw new Error(`round ${round} (${how}): ${error.message}; the page shows "${said}"; ` +
          `its last lines: ${page.messages.slice(-6).map((m) => m.text).join(" | ")}`);
      }
      await waitFor("the loaded balance on screen", async () => {
        const shown = await text(page, CREDIT);
        return shown !== "" && shown !== null;
      }, 10000);
      const troubles = page.messages.filter((m) => RECOVERY.test(m.text)).map((m) => m.text);
      check(troubles.length === 0, `round ${round} (${how}): ` + troubles.join(" | "));
      const loaded = await savedRecord(page);
      check(loaded.complete, `round ${round} (${how}): the record after loading is not complete`);
      console.log(`round ${round}: ${how}; the record left was complete: credit ${left.credit}, ` +
        `state ${left.state}, saved ${left.date}`);
    }
    console.log("kills: " + JSON.stringify(kills));
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
