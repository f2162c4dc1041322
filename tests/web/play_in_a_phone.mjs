// The game in a phone's browser: the page loads with no console error, the logo and then the
// title appear with its music, a tap on START reaches the play screen, a tap on START there turns the reels and
// the round ends with the CREDIT counter showing the balance of the saved record, a reload keeps
// that balance, and the statistics and shop screens open. Screenshots of every screen are kept.
import { artifacts, check, checkNoConsoleErrors, launch, phonePage, probe, removeProfile, roundSaved, run,
  saveSettled, savedRecord, serve, sleep, tap, tapTo, text, waitFor, waitForScene, PHONES }
  from "./support.mjs";
import { join } from "node:path";

const CREDIT = "CounterCredit/Value";

run("play in a phone's browser", async () => {
  const server = await serve();
  const browser = await launch();
  const shots = artifacts("phone");
  try {
    const page = await phonePage(browser, PHONES.tall);
    await page.goto(server.url, { waitUntil: "load" });
    await waitForScene(page, "Startup");
    await sleep(900);  // the logo fades in over 1.4 s
    await page.screenshot({ path: join(shots, "1-logo.png") });
    await waitForScene(page, "TitleScreen", 20000);
    await sleep(1200);
    await page.screenshot({ path: join(shots, "2-title.png") });

    // The title's music sounds once a tap has let the page play sound (this browser lets it at
    // once): the loudest sample the game's mixer hands the browser over a second.
    await page.touchscreen.tap(5, 5);
    const loudest = await page.evaluate(() => new Promise((done) => {
      const sdl = Module.SDL2;
      if (!sdl || !sdl.audioContext || !sdl.audio) { done(-1); return; }
      const meter = sdl.audioContext.createAnalyser();
      meter.fftSize = 2048;
      sdl.audio.scriptProcessorNode.connect(meter);
      const samples = new Float32Array(meter.fftSize);
      let peak = 0;
      const timer = setInterval(() => {
        meter.getFloatTimeDomainData(samples);
        for (const v of samples) peak = Math.max(peak, Math.abs(v));
      }, 100);
      setTimeout(() => { clearInterval(timer); done(peak); }, 1000);
    }));
    check(loudest > 0.02, "the title music is not heard (loudest sample " + loudest + ")");

    // The canvas has the design aspect, centred in the phone's screen.
    const box = await page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      const c = document.getElementById("canvas");
      return { w: r.width, h: r.height, x: r.left, y: r.top, pw: c.width, ph: c.height,
        scrollH: document.documentElement.scrollHeight };
    });
    check(Math.abs(box.w / box.h - 640 / 1136) < 0.01, "canvas aspect " + JSON.stringify(box));
    check(Math.abs(box.w - PHONES.tall.width) < 1, "canvas fills the width " + JSON.stringify(box));
    check(Math.abs(box.pw - box.w * 3) < 2, "canvas drawn at the screen's density " + JSON.stringify(box));
    check(box.scrollH <= PHONES.tall.height, "the page does not scroll " + JSON.stringify(box));

    await tapTo(page, "StartButton", "GameScreen", 20000);
    await page.screenshot({ path: join(shots, "3-play.png") });
    const before = await savedRecord(page);
    check(before && before.complete, "a complete record is saved before play " + JSON.stringify(before));
    check(String(before.credit) === (await text(page, CREDIT)),
      `CREDIT shows the saved ${before.credit}, not ${await text(page, CREDIT)}`);

    // START turns the reels: the canvas changes while they spin.
    const idle = await page.screenshot({ encoding: "base64" });
    await tap(page, "StartButton");
    await sleep(400);
    const spinning = await page.screenshot({ encoding: "base64" });
    await page.screenshot({ path: join(shots, "4-spinning.png") });
    check(idle !== spinning, "the canvas changed after START");
    // The bet is charged at once; the round ends when the START button answers again.
    await roundSaved(page, before);
    await sleep(3000);  // a win is counted up and collected at the next START, not now
    await saveSettled(page);
    const after = await savedRecord(page);
    check(after.complete, "the record after the round is complete");
    check(String(after.credit) === (await text(page, CREDIT)),
      `CREDIT shows the saved ${after.credit}, not ${await text(page, CREDIT)}`);
    await page.screenshot({ path: join(shots, "5-after-round.png") });

    // A reload keeps the balance: read back from IndexedDB and shown on the play screen again.
    await page.reload({ waitUntil: "load" });
    await waitForScene(page, "TitleScreen", 20000);
    const reloaded = await savedRecord(page);
    check(reloaded.credit === after.credit, `the reload kept ${after.credit}, not ${reloaded.credit}`);
    await tap(page, "StartButton");
    await waitForScene(page, "GameScreen", 20000);
    await waitFor("CREDIT after the reload", async () => (await text(page, CREDIT)) === String(after.credit), 10000);

    // The statistics and the shop open from the play screen and return to it.
    await sleep(1500);
    await tapTo(page, "DataButton", "MydataScreen", 20000);
    await page.screenshot({ path: join(shots, "6-statistics.png") });
    await tapTo(page, "RetButton", "GameScreen", 20000);
    await tapTo(page, "ShopButton", "ShopScreen", 20000);
    await page.screenshot({ path: join(shots, "7-shop.png") });

    checkNoConsoleErrors(page);
    await page.close();
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
