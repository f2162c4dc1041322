// The whole game in every window shape: on a tall phone, a small phone, a tablet (upright and on
// its side) and a desktop window the canvas keeps the design aspect, sits whole and centred in the
// window (letterboxed, never stretched or cut), is drawn at the screen's density, and follows a
// turn; a phone on its side is asked to turn upright, and taps still land on the buttons after
// the turn.
import { join } from "node:path";
import { artifacts, check, launch, phonePage, probe, removeProfile, run, serve, sleep, tap,
  waitFor, waitForScene, PHONES } from "./support.mjs";

const SHAPES = [
  ["tall phone", PHONES.tall],
  ["small phone", PHONES.small],
  ["tablet", PHONES.tablet],
  ["desktop window", { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false }],
];

async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height, pw: c.width, ph: c.height,
      vw: innerWidth, vh: innerHeight, dpr: devicePixelRatio,
      scrolls: document.documentElement.scrollHeight > innerHeight ||
        document.documentElement.scrollWidth > innerWidth };
  });
}

function checkLetterbox(what, box) {
  const detail = what + " " + JSON.stringify(box);
  check(Math.abs(box.w / box.h - 640 / 1136) < 0.01, "design aspect kept: " + detail);
  check(box.x >= -0.5 && box.y >= -0.5 && box.x + box.w <= box.vw + 0.5 && box.y + box.h <= box.vh + 0.5,
    "canvas whole in the window: " + detail);
  check(Math.abs(box.w - box.vw) < 1 || Math.abs(box.h - box.vh) < 1, "canvas as large as fits: " + detail);
  check(Math.abs(box.x * 2 + box.w - box.vw) < 1.5 && Math.abs(box.y * 2 + box.h - box.vh) < 1.5,
    "canvas centred: " + detail);
  check(Math.abs(box.pw - box.w * box.dpr) < 2 && Math.abs(box.ph - box.h * box.dpr) < 2,
    "drawn at the screen's density: " + detail);
  check(!box.scrolls, "the page does not scroll: " + detail);
}

run("screen shapes", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("shapes");
  try {
    for (const [name, shape] of SHAPES) {
      const page = await phonePage(browser, shape);
      await page.goto(server.url + "?scene=TitleScreen", { waitUntil: "load" });
      await waitForScene(page, "TitleScreen", 30000);
      await sleep(1500);
      checkLetterbox(name, await canvasBox(page));
      await page.screenshot({ path: join(shots, name.replace(/ /g, "-") + ".png") });
      await page.close();
    }

    // A phone turned to its side in the middle of play is asked to turn upright (the game holds
    // under that screen, still letterboxed); turned back, the game follows and takes taps.
    const page = await phonePage(browser, PHONES.tall);
    await page.goto(server.url + "?scene=GameScreen", { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 30000);
    const turned = { ...PHONES.tall, width: PHONES.tall.height, height: PHONES.tall.width, isLandscape: true };
    await page.setViewport(turned);
    await waitFor("the canvas to follow the turn", async () => (await canvasBox(page)).vw === turned.width, 5000);
    await sleep(1000);
    checkLetterbox("landscape", await canvasBox(page));
    check(await page.evaluate(() => !document.getElementById("upright").hidden),
      "a phone on its side is asked to turn upright");
    await page.screenshot({ path: join(shots, "landscape.png") });
    await page.setViewport(PHONES.tall);
    await sleep(1000);
    const back = await canvasBox(page);
    checkLetterbox("turned back", back);
    const bet = await probe(page, "point", "BetButton");
    check(bet && bet.x > back.x && bet.x < back.x + back.w && bet.y > back.y &&
      bet.y < back.y + back.h, "the game follows the new size: " + JSON.stringify(bet));
    await tap(page, "BetButton");
    await waitFor("BET to answer a tap after the turn",
      async () => (await probe(page, "text", "CounterBet/Value")) === "16", 5000);

    await page.close();  // one tab at a time plays

    // A tablet on its side plays on, letterboxed, and takes taps.
    const tablet = await phonePage(browser, PHONES.tablet);
    await tablet.goto(server.url + "?scene=GameScreen", { waitUntil: "load" });
    await waitForScene(tablet, "GameScreen", 30000);
    const side = { ...PHONES.tablet, width: PHONES.tablet.height, height: PHONES.tablet.width, isLandscape: true };
    await tablet.setViewport(side);
    await waitFor("the tablet's canvas to follow the turn", async () =>
      (await canvasBox(tablet)).vw === side.width, 5000);
    await sleep(1000);
    const wide = await canvasBox(tablet);
    checkLetterbox("tablet landscape", wide);
    check(await tablet.evaluate(() => document.getElementById("upright").hidden),
      "a tablet on its side is not asked to turn");
    await tap(tablet, "BetButton");
    await waitFor("the tablet's BET to answer a tap after the turn",
      async () => (await probe(tablet, "text", "CounterBet/Value")) === "16", 5000);
    await tablet.screenshot({ path: join(shots, "tablet-landscape.png") });
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
