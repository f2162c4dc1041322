// Runs inside the game's module, before the game starts (linked with --pre-js, after save.js,
// which mounts the save folder and copies it to the browser's storage: Module.ninefoldStorage).

// The picture: phones' browsers take a page's WebGL context back when the GPU is reset or memory
// runs short (often while the tab is in the background), and give it back later only to a page
// that asked for it by cancelling the loss. Every picture the game had loaded is gone with it, so
// the game is held while the picture is lost (no frame runs and no sound plays: nothing goes on
// unseen) and, once the browser gives the context back, the page reloads and the game starts again
// from its save, as after a killed tab. The reload waits until every save asked for has reached
// IndexedDB: a save still on its way there would be cut off by the reload.
(function () {
  var canvas = Module["canvas"];
  if (typeof document === "undefined" || !canvas || !canvas.addEventListener)
    return;
  var CHECK_MS = 50;         // how often the page looks whether the save has arrived
  var PATIENCE_MS = 10000;   // after this it tells the player what it is waiting for
  var ended = false;
  var lost = false;
  var waiting = null;
  var pageEnded = Module["ninefoldEnded"];
  Module["ninefoldEnded"] = function () {
    ended = true;
    if (pageEnded)
      pageEnded();
  };
  function playing() {
    return !!Module["ninefoldGame"] && !ended && !ABORT;
  }
  function say(text) {
    if (Module["ninefoldSay"])
      Module["ninefoldSay"](text);
  }
  function reloadOnceStored() {
    var storage = Module["ninefoldStorage"];
    var since = Date.now();
    var retryAt = since + 1000, retryMs = 1000;
    var told = false;
    function look() {
      waiting = null;
      if (lost)
        return;  // lost again before the reload: the next restore starts over
      if (storage.stored()) {
        console.info("[info] The picture is back: the page reloads and the game plays on from its save");
        window.location.reload();
        return;
      }
      var now = Date.now();
      // A copy that IndexedDB refused is asked for again, less often each time.
      if (!storage.pending() && now >= retryAt) {
        storage.flush();
        retryMs = Math.min(2 * retryMs, 30000);
        retryAt = now + retryMs;
      }
      if (!told && now - since >= PATIENCE_MS) {
        // Reloading now could lose the last save: the page keeps waiting for it.
        told = true;
        console.warn("[warning] Saved game: the picture is back, but the last save has not " +
                     "reached the browser's storage yet; the game comes back once it has");
        say("The picture is back. Ninefold comes back as soon as the browser's storage has " +
            "taken the last save.");
      }
      waiting = setTimeout(look, CHECK_MS);
    }
    look();
  }
  canvas.addEventListener("webglcontextlost", function (event) {
    // Cancelling the loss is what lets the browser give the context back.
    event.preventDefault();
    if (!playing())
      return;
    lost = true;
    if (waiting !== null) {
      clearTimeout(waiting);
      waiting = null;
    }
    Module["pauseMainLoop"]();
    // Its sounds would play on in the browser's audio without the game's frames to end them.
    var sdl = Module["SDL2"];
    if (sdl && sdl.audioContext && sdl.audioContext.suspend)
      sdl.audioContext.suspend().catch(function () {});
    console.warn("[warning] The picture was lost (the browser took back the game's WebGL " +
                 "context); the game comes back by itself, from its save, once the browser gives " +
                 "it back");
    say("The picture was lost. Ninefold comes back by itself once the browser gives it back.");
  }, false);
  canvas.addEventListener("webglcontextrestored", function () {
    if (!lost || !playing())
      return;
    lost = false;
    reloadOnceStored();
  }, false);
})();

// Looks into the running game, for the page's tests and benchmark (all read-only but wholeFrame,
// which draws the same picture again).
Module["ninefoldProbe"] = {
  scene: function () {
    return UTF8ToString(Module["_ninefold_probe_scene"](Module["ninefoldGame"]));
  },
  text: function (name) {
    return ccall("ninefold_probe_text", "string", ["number", "string"], [Module["ninefoldGame"], name]);
  },
  // Where a named object is, in CSS pixels of the page (null when there is none).
  point: function (name) {
    var out = Module["_malloc"](8);
    var found = ccall("ninefold_probe_point", "number", ["number", "string", "number"],
                      [Module["ninefoldGame"], name, out]);
    var x = getValue(out, "float"), y = getValue(out + 4, "float");
    Module["_free"](out);
    if (!found)
      return null;
    var canvas = Module["canvas"];
    var box = canvas.getBoundingClientRect();
    return { x: box.left + x * box.width / canvas.width, y: box.top + y * box.height / canvas.height };
  },
  // Frames since the last call: how many, and their mean and longest script time in ms.
  frames: function () {
    var out = Module["_malloc"](24);
    Module["_ninefold_probe_frames"](Module["ninefoldGame"], out);
    var figures = { frames: getValue(out, "double"), meanMs: getValue(out + 8, "double"),
                    maxMs: getValue(out + 16, "double") };
    Module["_free"](out);
    return figures;
  },
  // Draws the frame on screen again whole: { differing: pixels in which the canvas differed from
  // it (-1: not read), inPart: frames drawn in part since the last whole one, kept: whether the
  // canvas keeps its picture between frames }.
  wholeFrame: function () {
    var out = Module["_malloc"](24);
    Module["_ninefold_probe_whole_frame"](Module["ninefoldGame"], out);
    var figures = { differing: getValue(out, "double"), inPart: getValue(out + 8, "double"),
                    kept: getValue(out + 16, "double") === 1 };
    Module["_free"](out);
    return figures;
  }
};
