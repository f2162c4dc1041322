// Runs inside the game's module, before the game starts (linked with --pre-js).
//
// The save: the browser's persistent storage (IndexedDB, through IDBFS) is mounted at /save and
// read into memory before main() runs. After every commit the game asks for a flush (see
// platform/web/browser_storage.h); it runs once the frame has returned to the browser, so it
// copies a whole commit, and flushes asked for while one runs are merged into one after it.
// IndexedDB stores each flush as one transaction.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("ninefold-save");
  FS.syncfs(true, function (error) {
    if (error)
      console.warn("[warning] Saved game: the browser's storage cannot be read (" + error + "); " +
                   "this visit starts from a fresh game");
    removeRunDependency("ninefold-save");
  });
});

Module["ninefoldStorage"] = (function () {
  var running = false;
  var again = false;
  var scheduled = false;
  var storage = { flushes: 0, failures: 0 };
  function run() {
    scheduled = false;
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) {
        storage.failures++;
        console.warn("[warning] Saved game: the browser's storage refused the save (" + error + ")");
      } else {
        storage.flushes++;
      }
      if (again) {
        again = false;
        run();
      }
    });
  }
  // Asks for a copy of the save folder to IndexedDB once the current frame has ended.
  storage.flush = function () {
    if (!scheduled) {
      scheduled = true;
      setTimeout(run, 0);
    }
  };
  // True while a save has not reached IndexedDB yet.
  storage.pending = function () {
    return running || scheduled || again;
  };
  return storage;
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
