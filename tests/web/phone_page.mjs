// The page as a phone game: a seeded spin's win is told in the live region in the game's words
// and buzzes the phone; the screen is kept awake while the round or auto play turns, let go
// between rounds and while hidden, taken again on return; the settings have the VIBRATION row,
// Tab reaches the game and shows its focus, and the keys play it; and a phone held sideways gets
// the turn-upright screen while the game holds (nothing of the round moves, no frame runs), gone
// when it is upright again; a tablet or a desktop window on its side keeps the letterboxed game.
// Screenshots stay in the artifacts (phone-page/).
import { join } from "node:path";
import { artifacts, check, checkNoConsoleErrors, launch, phonePage, probe, removeProfile, run,
  serve, sleep, tap, text, waitFor, waitForScene, PHONES } from "./support.mjs";

const WIN = "CounterWin/Value";
const CREDIT = "CounterCredit/Value";

function pageState(page) {
  return page.evaluate(() => window.NinefoldPage.state());
}

function said(page) {
  return page.evaluate(() => document.getElementById("said").textContent);
}

run("the page plays like a phone game", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("phone-page");
  try {
    const page = await phonePage(browser, PHONES.tall);
    // The phone's vibrator, as the page would drive it.
    await page.evaluateOnNewDocument(() => {
      window.buzzes = [];
      Object.defineProperty(Navigator.prototype, "vibrate", {
        configurable: true,
        value: (pattern) => { window.buzzes.push(pattern); return true; },
      });
    });
    await page.goto(server.url + "?seed=4&scene=GameScreen", { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 30000);
    await sleep(1500);
    await waitFor("the play screen to be named", async () => (await said(page)) === "PLAY", 5000);
    check(!(await pageState(page)).wakeLock, "no wake lock before a round");

    // Spins until one wins; each holds the screen awake while it turns and lets go at rest.
    let won = 0;
    for (let spin = 0; spin < 15 && won === 0; ++spin) {
      await tap(page, "StartButton");
      await waitFor("the round to be in play", async () => (await pageState(page)).inPlay, 5000, 50);
      const during = await waitFor("the wake lock", async () => (await pageState(page)).wakeLock,
        5000, 50);
      check(during, "the screen is kept awake while the reels turn");
      await waitFor("the round to end", async () => !(await pageState(page)).inPlay, 60000, 100);
      await sleep(300);
      check(!(await pageState(page)).wakeLock, "the wake lock is let go between rounds");
      won = Number(await text(page, WIN));
      const words = await said(page);
      const credit = await text(page, CREDIT);
      if (won === 0)
        check(words === "CREDIT " + credit, "a spin without a win says the credit: " + words);
      else
        check(words === `WIN ${won}, CREDIT ${credit}`, `a win of ${won} is said as: ${words}`);
    }
    check(won > 0, "no win in 15 spins of seed 4");
    const buzzes = await page.evaluate(() => window.buzzes);
    check(JSON.stringify(buzzes) === JSON.stringify([[40]]), "one short buzz on the win: " +
      JSON.stringify(buzzes));
    const live = await page.evaluate(() => {
      const r = document.getElementById("said");
      return r.getAttribute("role") + " " + r.getAttribute("aria-live");
    });
    check(live === "status polite", "the words go to a polite live region: " + live);

    // Auto play keeps the screen awake between its spins; hidden, the lock goes, and it is taken
    // again on return.
    await tap(page, "AutoButton");
    await waitFor("auto play's wake lock", async () => (await pageState(page)).wakeLock, 5000, 50);
    const other = await browser.newPage();
    await other.bringToFront();
    await waitFor("the lock let go while hidden", async () => !(await pageState(page)).wakeLock,
      5000, 50);
    await page.bringToFront();
    await other.close();
    await waitFor("the lock again on return", async () => (await pageState(page)).wakeLock,
      5000, 50);
    await tap(page, "AutoButton");
    await waitFor("auto play to end", async () => !(await pageState(page)).inPlay, 60000, 100);
    await sleep(300);
    check(!(await pageState(page)).wakeLock, "the lock goes when auto play ends");

    // The settings have the phone's VIBRATION row; the keys reach the game, its focus shown.
    await page.keyboard.press("Escape");
    await waitFor("the VIBRATION row", async () => (await text(page, "Settings5/Label")) === "VIBRATION",
      5000);
    await page.keyboard.press("Escape");
    await page.evaluate(() => document.activeElement && document.activeElement.blur());
    // From wherever the focus was, Tab comes round to the game (the only stop while no page
    // button shows).
    for (let n = 0; n < 3 && !(await page.evaluate(() => document.activeElement.id === "canvas")); ++n)
      await page.keyboard.press("Tab");
    const focus = await page.evaluate(() => ({
      id: document.activeElement && document.activeElement.id,
      ring: getComputedStyle(document.getElementById("canvas")).outlineStyle,
    }));
    check(focus.id === "canvas" && focus.ring !== "none", "Tab reaches the game, its focus shown: " +
      JSON.stringify(focus));
    const bet = await text(page, "CounterBet/Value");
    await page.keyboard.press("b");
    await waitFor("B to press BET", async () => (await text(page, "CounterBet/Value")) !== bet, 5000);

    // Sideways: the turn-upright screen, the game held.
    const creditBefore = await text(page, CREDIT);
    await page.setViewport({ ...PHONES.tall, width: PHONES.tall.height, height: PHONES.tall.width,
      isLandscape: true });
    await waitFor("the turn-upright screen", () => page.evaluate(() =>
      !document.getElementById("upright").hidden), 5000);
    await sleep(700);
    await page.screenshot({ path: join(shots, "turn-upright.png") });
    await probe(page, "frames");
    await tap(page, "StartButton").catch(() => {});  // a touch meanwhile changes nothing
    await sleep(1000);
    const held = await probe(page, "frames");
    check(held.frames === 0, "no frame runs while the phone is sideways: " + JSON.stringify(held));
    check((await text(page, CREDIT)) === creditBefore, "the round is as it was");
    const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext &&
      Module.SDL2.audioContext.state);
    check(sound !== "running", "the sound is held while sideways: " + sound);

    await page.setViewport(PHONES.tall);
    await waitFor("the game back", () => page.evaluate(() =>
      document.getElementById("upright").hidden), 5000);
    await sleep(1000);
    check((await probe(page, "frames")).frames > 0, "the game runs again upright");
    check((await text(page, CREDIT)) === creditBefore, "the round is as it was upright");

    // A tablet on its side and a desktop window of a phone's shape keep the letterbox.
    for (const shape of [
      { ...PHONES.tablet, width: PHONES.tablet.height, height: PHONES.tablet.width, isLandscape: true },
      { width: 844, height: 390, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
    ]) {
      await page.setViewport(shape);
      await sleep(500);
      check(await page.evaluate(() => document.getElementById("upright").hidden),
        "no turn-upright screen on " + JSON.stringify(shape));
    }
    checkNoConsoleErrors(page);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
