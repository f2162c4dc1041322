// Frames drawn in part give the picture of the frame drawn whole: the canvas keeps its drawing
// buffer between frames (WebGL's preserveDrawingBuffer), and the idle play screen's lamp, the
// turning reels and the frames after a change of the screen's size, drawn only where they changed,
// leave in it exactly the pixels the same frame gets when drawn whole. Each look reads the canvas
// and draws the frame on screen again whole in one go between two of the game's frames (the page's
// wholeFrame probe), so whatever lamp phase or reel position it meets, the two must be equal.
import { check, checkNoConsoleErrors, launch, phonePage, probe, removeProfile, run, serve, sleep, tap,
  waitFor, waitForScene, PHONES } from "./support.mjs";

// Looks at the canvas until `wanted` of them met frames drawn in part since the last whole one;
// every look must find the canvas equal to the whole frame.
async function looksInPart(page, what, wanted, everyMs) {
  let inPart = 0, looks = 0;
  await waitFor(wanted + " looks at " + what + " drawn in part", async () => {
    const look = await probe(page, "wholeFrame");
    ++looks;
    check(look && look.kept, what + ": the canvas does not keep its picture " + JSON.stringify(look));
    check(look.differing === 0, `${what}: after ${look.inPart} frames drawn in part the canvas ` +
      `differs from the frame drawn whole in ${look.differing} pixels (-1: not read)`);
    if (look.inPart > 0)
      ++inPart;
    return inPart >= wanted;
  }, 30000, everyMs);
  return looks;
}

run("frames drawn in part equal the frame drawn whole", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const page = await phonePage(browser, PHONES.tall);
    await page.goto(server.url + "?scene=GameScreen&seed=1", { waitUntil: "load" });
    await waitForScene(page, "GameScreen", 20000);
    const attributes = await page.evaluate(() => Module.ctx && Module.ctx.getContextAttributes());
    check(attributes && attributes.preserveDrawingBuffer === true,
      "the canvas's WebGL context does not preserve its drawing buffer " + JSON.stringify(attributes));
    await sleep(1500);  // faded in

    // The idle lamp pulses a few times a second; looks at uneven times meet its phases.
    await looksInPart(page, "the idle play screen", 20, 45);
    // The reels turn for a few seconds after START: larger areas, drawn in part every frame.
    await tap(page, "StartButton");
    await looksInPart(page, "the turning reels", 10, 25);
    // A new size clears the canvas: the next frame is drawn whole, and the frames after it in part
    // on top of that.
    await page.setViewport(PHONES.small);
    await sleep(500);
    await looksInPart(page, "the idle play screen after a change of size", 10, 45);

    checkNoConsoleErrors(page);
  } finally {
    await browser.close();
    removeProfile(browser);
    server.stop();
  }
});
