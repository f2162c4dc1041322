// Input in the browser: a desktop browser's mouse and keys press the game's buttons through the
// same handlers as a tap; two fingers at once press one button, not two; the privacy page opens
// in a new tab as a page of the site; and the shop's test store sells a pack that is credited
// once and saved.
import { check, launch, phonePage, probe, removeProfile, run, savedRecord, saveSettled, serve,
  sleep, tap, tapTo, text, waitFor, waitForScene, PHONES } from "./support.mjs";

const DESKTOP = { width: 1280, height: 900, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const BET = "CounterBet/Value";
const CREDIT = "CounterCredit/Value";

run("desktop and touch input", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    // --- a desktop browser: the mouse and the keys
    const desk = await phonePage(browser, DESKTOP);
    await desk.goto(server.url + "?scene=GameScreen", { waitUntil: "load" });
    await waitForScene(desk, "GameScreen", 30000);
    await sleep(1500);
    check((await text(desk, BET)) === "8", "the bet starts at 8");
    const at = await probe(desk, "point", "BetButton");
    await desk.mouse.click(at.x, at.y);
    await waitFor("a click on BET", async () => (await text(desk, BET)) === "16", 5000);
    await desk.keyboard.press("b");
    await waitFor("the B key", async () => (await text(desk, BET)) === "24", 5000);
    const credit = Number(await text(desk, CREDIT));
    await desk.keyboard.press("Space");
    await waitFor("Space to start a spin", async () => Number(await text(desk, CREDIT)) === credit - 24, 5000);
    await desk.close();

    // --- a phone: two fingers land at once, on BET and on START
    const phone = await phonePage(browser, PHONES.tall);
    await phone.goto(server.url + "?scene=GameScreen", { waitUntil: "load" });
    await waitForScene(phone, "GameScreen", 30000);
    await waitFor("the last spin's save to load", async () => (await text(phone, BET)) !== "", 10000);
    await sleep(1500);
    const betBefore = await text(phone, BET);
    const creditBefore = await text(phone, CREDIT);
    const bet = await probe(phone, "point", "BetButton");
    const start = await probe(phone, "point", "StartButton");
    const session = await phone.createCDPSession();
    const finger = (p, id) => ({ x: Math.round(p.x), y: Math.round(p.y), id });
    await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [finger(bet, 1), finger(start, 2)] });
    await sleep(80);
    await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await sleep(1500);
    const betAfter = await text(phone, BET);
    check(betAfter !== betBefore, "the first finger pressed BET");
    check((await text(phone, CREDIT)) === creditBefore, "the second finger did not press START too");

    // --- the privacy page, from the title, in a new tab of the site
    await phone.goto(server.url + "?scene=TitleScreen", { waitUntil: "load" });
    await waitForScene(phone, "TitleScreen", 30000);
    await sleep(1500);
    const opened = browser.waitForTarget((t) => t.url().endsWith("/Pages/privacy.html"), { timeout: 10000 });
    await tap(phone, "PrivacyButton");
    const target = await opened;
    const privacy = await target.page();
    check(/privacy/i.test(await privacy.title()), "the privacy page opened: " + (await privacy.title()));
    await privacy.close();

    // --- the shop sells a pack through the test store: credited once, saved
    await tapTo(phone, "StartButton", "GameScreen", 30000);
    await tapTo(phone, "ShopButton", "ShopScreen", 30000);
    await saveSettled(phone);
    const before = await savedRecord(phone);
    await tap(phone, "SKU1Button");
    await tap(phone, "BuyButton");
    await waitFor("the pack to be credited and saved", async () => {
      await saveSettled(phone);
      const saved = await savedRecord(phone);
      return saved.credit === before.credit + 200;
    }, 20000, 250);
    await sleep(2000);
    await saveSettled(phone);
    check((await savedRecord(phone)).credit === before.credit + 200, "the pack is credited once");
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
