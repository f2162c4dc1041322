// The help speaks to the player as they play: on a phone it says "swipe" and shows how to play by
// touch, and a key pressed turns it to the keys' words; a desktop browser with a mouse names the
// keys from the start. Screenshots of the help on the phone stay in web-artifacts/help.
import { join } from "node:path";
import { artifacts, check, checkNoConsoleErrors, launch, phonePage, probe, removeProfile, run,
  serve, sleep, tap, text, waitFor, waitForScene } from "./support.mjs";

const DESKTOP = { width: 1280, height: 900, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const MORE = "HelpPanel/More";
const TITLE = "HelpPanel/Title";

async function openGame(page, url) {
  await page.goto(url + "?scene=GameScreen", { waitUntil: "load" });
  await waitForScene(page, "GameScreen", 30000);
  await sleep(1500);
}

run("help for touch and keys", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("help");
  try {
    // --- a phone: a finger opens the help, which says swipe and ends with the touch page
    const phone = await phonePage(browser);
    await openGame(phone, server.url);
    await tap(phone, "HelpButton");
    await waitFor("the help to open", async () => (await text(phone, TITLE)) !== "", 5000);
    check((await text(phone, MORE)) === "MORE BELOW - SWIPE UP",
      "a phone is told to swipe: " + (await text(phone, MORE)));
    await phone.screenshot({ path: join(shots, "phone_pay_table.png") });
    await tap(phone, "HelpPrevButton");
    await waitFor("the last page", async () => (await text(phone, TITLE)) === "TOUCH", 5000);
    await phone.screenshot({ path: join(shots, "phone_touch_page.png") });
    // A key pressed (a keyboard joined to the phone): the help, opened again, names the keys.
    await phone.keyboard.press("Escape");
    await waitFor("the help to close", async () => (await text(phone, TITLE)) === "", 5000);
    await phone.keyboard.press("F1");
    await waitFor("the help by its key", async () => (await text(phone, TITLE)) !== "", 5000);
    check((await text(phone, TITLE)) === "KEYS",
      "after a key the help's last page is the keys: " + (await text(phone, TITLE)));
    await phone.keyboard.press("ArrowRight");
    await waitFor("the first page", async () => (await text(phone, MORE)) !== "", 5000);
    check((await text(phone, MORE)) === "MORE BELOW - DOWN ARROW",
      "after a key the help names the keys: " + (await text(phone, MORE)));
    checkNoConsoleErrors(phone, "on the phone");
    await phone.close();

    // --- a desktop browser: a mouse click opens a help that names the keys
    const desk = await phonePage(browser, DESKTOP);
    await openGame(desk, server.url);
    const at = await probe(desk, "point", "HelpButton");
    await desk.mouse.click(at.x, at.y);
    await waitFor("the help to open", async () => (await text(desk, TITLE)) !== "", 5000);
    check((await text(desk, MORE)) === "MORE BELOW - DOWN ARROW",
      "a desktop is told its keys: " + (await text(desk, MORE)));
    checkNoConsoleErrors(desk, "on the desktop");
    await desk.close();
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
