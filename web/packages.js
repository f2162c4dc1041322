// Runs inside the game's module, before the game starts (linked with --pre-js, after the list
// of packages that tools/web/pack_packages.py writes as Module.ninefoldPackageList).
//
// The game's resources come in packages (web/packages.txt): the first holds what start-up, the
// logo and the title show and play, and the game starts once it and the module (ninefold.wasm)
// have arrived; the others follow one at a time, in their order: what the play screen waits for
// while the logo and the title show, the rest once the play screen is up (or the title has
// stood a while without a tap), so on a slow link nothing shares the link before the play screen. A package's files are written into the game's file system (/resources) as it arrives.
// The game asks whether what a scene, a picture or a sound needs is there
// (platform/web/page_packages.h); while it waits, the page's notice says what for and how much
// of it has come, and a package it waits for is fetched at once, beside the one on its way. Every
// file is fetched through Module.locateFile, as the module itself is.
//
// The page's notice: Module.ninefoldProgress(text, fraction) while something is awaited,
// Module.ninefoldProgressDone() once it has come (web/site/start.js).
(function () {
  var list = Module["ninefoldPackageList"];
  if (!list || typeof fetch !== "function")
    return;
  var RESOURCES = "/resources/";
  // The module's file, measured when the site was built (web/note_wasm_size.cmake writes it in):
  // with the first package, what the title waits for.
  var WASM_BYTES = Number("ninefold-wasm-bytes:0".split(":")[1]);
  var packages = list["packages"];
  var byName = {};
  var owner = {};  // resource path (no extension) -> package
  var pictures = {};  // resource path -> { file, width, height } of a picture of its own
  var sheets = {};  // resource paths with a sheet index: their pictures are cut, not of their own
  function stem(file) {
    return file.replace(/\.[^./]*$/, "");
  }
  packages.forEach(function (p) {
    p.bytes = p["bytes"];
    p.got = 0;
    p.arrived = false;
    p.fetching = false;
    byName[p["name"]] = p;
    p["files"].forEach(function (f) {
      owner[stem(f[0])] = p;
      if (f.length >= 5)
        pictures[stem(f[0])] = { file: f[0], width: f[3], height: f[4] };
      if (/\.sheet$/.test(f[0]))
        sheets[stem(f[0])] = true;
    });
  });
  var first = packages[0];
  var wasm = { got: 0, bytes: WASM_BYTES, arrived: false };
  var waitingFor = null;  // the packages the game waits for now, or null
  var waitingText = "";

  function megabytes(bytes) {
    return (bytes / 1e6).toFixed(1);
  }
  function tell(text, fraction) {
    if (Module["ninefoldProgress"])
      Module["ninefoldProgress"](text, fraction);
  }
  // What the notice shows: before the game starts, the module and the first package; later,
  // what the game waits for.
  function showProgress() {
    var parts;
    var text;
    if (!Module["calledRun"]) {
      parts = [wasm, first];
      text = "Downloading";
    } else if (waitingFor) {
      parts = waitingFor;
      text = "Downloading " + waitingText + ":";
    } else {
      return;
    }
    var got = 0, bytes = 0;
    parts.forEach(function (p) {
      bytes += Math.max(p.bytes, p.got);
      got += p.arrived ? Math.max(p.bytes, p.got) : p.got;
    });
    if (bytes > 0)
      tell(text + " " + megabytes(got) + " of " + megabytes(bytes) + " MB", got / bytes);
  }

  // The body of a response, read as it comes into one buffer of `part.bytes` (the size the
  // build wrote down); each chunk counted in `part`.
  function readCounted(response, part) {
    if (!response.body || !response.body.getReader || !part.bytes)
      return response.arrayBuffer().then(function (buffer) {
        part.got = buffer.byteLength;
        showProgress();
        return new Uint8Array(buffer);
      });
    var reader = response.body.getReader();
    var all = new Uint8Array(part.bytes);
    function next() {
      return reader.read().then(function (step) {
        if (step.done)
          return all.subarray(0, Math.min(part.got, all.length));
        if (part.got + step.value.length > all.length)
          throw new Error("more than the " + all.length + " bytes the build made");
        all.set(step.value, part.got);
        part.got += step.value.length;
        showProgress();
        return next();
      });
    }
    return next();
  }

  function fetchPackage(p) {
    p.fetching = true;
    var url = locateFile(p["file"]);
    return fetch(url, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok)
        throw new Error(p["file"] + ": " + response.status + " " + response.statusText);
      return readCounted(response, p);
    }).then(function (bytes) {
      if (bytes.length !== p["bytes"])
        throw new Error(p["file"] + " holds " + bytes.length + " bytes, not " + p["bytes"]);
      return bytes;
    });
  }

  // A package's files into /resources, read-only; each file keeps its part of the package's
  // buffer rather than a copy.
  function mount(p, bytes) {
    p["files"].forEach(function (f) {
      var path = RESOURCES + f[0];
      var slash = path.lastIndexOf("/");
      var folder = path.substring(0, slash);
      FS.createPath("/", folder.substring(1), true, true);
      FS.createDataFile(folder, path.substring(slash + 1), bytes.subarray(f[1], f[1] + f[2]),
                        true, false, true);
    });
    p.arrived = true;
  }

  // A package that does not come is asked for again, less often each time: the game waits.
  var RETRY_FIRST_MS = 1000, RETRY_MOST_MS = 30000;
  function fetchUntilMounted(p, retryMs) {
    return fetchPackage(p).then(function (bytes) {
      mount(p, bytes);
    }, function (error) {
      p.got = 0;
      console.warn("[warning] Resources: " + p["file"] + " did not arrive (" + error + "); " +
                   "asked for again in " + retryMs / 1000 + " s");
      return new Promise(function (again) {
        setTimeout(again, retryMs);
      }).then(function () {
        return fetchUntilMounted(p, Math.min(2 * retryMs, RETRY_MOST_MS));
      });
    });
  }

  // What the game waits for, at once, beside whatever package is on its way already.
  function fetchAwaited() {
    (waitingFor || []).forEach(function (p) {
      if (!p.arrived && !p.fetching)
        fetchUntilMounted(p, RETRY_FIRST_MS).then(settled);
    });
  }
  function settled() {
    if (waitingFor && waitingFor.every(function (p) { return p.arrived; })) {
      waitingFor = null;
      if (Module["ninefoldProgressDone"])
        Module["ninefoldProgressDone"]();
    }
    showProgress();
  }

  // Behind the logo and the title only the packages the play screen waits for are fetched; the
  // others follow once the play screen is built, or once its packages have been in for LINGER_MS
  // with the player still on the title (the link would stand idle). What the game waits for is
  // fetched at once all the same (fetchAwaited).
  var PLAY_SCENE = "GameScreen", LINGER_MS = 5000;
  var restHeld = true, lingering = null;
  function forPlayScreen(p) {
    return p === first || (list["scenes"][PLAY_SCENE] || []).indexOf(p["name"]) >= 0;
  }
  function releaseRest() {
    if (!restHeld)
      return;
    restHeld = false;
    if (lingering !== null)
      clearTimeout(lingering);
    fetchRest();
  }

  // The packages after the first, one at a time (they share the link), in their order.
  var fetchingRest = false;
  var allTold = false;
  function fetchRest() {
    if (fetchingRest)
      return;
    var next = null;
    packages.some(function (p) {
      if (!p.arrived && !p.fetching)
        next = p;
      return next !== null;
    });
    if (next !== null && restHeld && !forPlayScreen(next)) {
      if (lingering === null)
        lingering = setTimeout(releaseRest, LINGER_MS);
      return;
    }
    if (next === null) {
      // Every package is in: the page may now have the offline copy completed (start.js), once.
      if (!allTold && packages.every(function (p) { return p.arrived; })) {
        allTold = true;
        if (Module["ninefoldAllArrived"])
          Module["ninefoldAllArrived"]();
      }
      return;
    }
    fetchingRest = true;
    fetchUntilMounted(next, RETRY_FIRST_MS).then(function () {
      fetchingRest = false;
      settled();
      fetchRest();
    });
  }

  // The module, counted as it arrives and compiled while it does (the page's bar counts it).
  Module["instantiateWasm"] = function (imports, receive) {
    fetch(wasmBinaryFile, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok)
        throw new Error(response.status + " " + response.statusText);
      if (!wasm.bytes && !response.headers.get("Content-Encoding"))
        wasm.bytes = Number(response.headers.get("Content-Length")) || 0;
      if (typeof WebAssembly.instantiateStreaming !== "function" || !response.body ||
          typeof ReadableStream !== "function")
        return readCounted(response, wasm).then(function (bytes) {
          return WebAssembly.instantiate(bytes, imports);
        });
      var reader = response.body.getReader();
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (step) {
            if (step.done) {
              controller.close();
              return;
            }
            wasm.got += step.value.length;
            showProgress();
            controller.enqueue(step.value);
          });
        }
      });
      return WebAssembly.instantiateStreaming(
        new Response(counted, { headers: { "Content-Type": "application/wasm" } }), imports);
    }).then(function (result) {
      wasm.arrived = true;
      showProgress();
      receive(result["instance"], result["module"]);
    }).catch(function (error) {
      abort("the game's module did not load (" + error + ")");
    });
    return {};
  };

  // The first package is fetched as the module starts (beside ninefold.wasm, once the page's
  // address is known to locateFile); the game starts once it is in.
  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    addRunDependency("ninefold-" + first["name"]);
    fetchUntilMounted(first, RETRY_FIRST_MS).then(function () {
      removeRunDependency("ninefold-" + first["name"]);
    });
  });
  // The others once the game runs, so they never slow what the title waits for.
  Module["postRun"] = Module["postRun"] || [];
  Module["postRun"].push(fetchRest);

  function arrived(names) {
    return names.every(function (name) {
      return !byName[name] || byName[name].arrived;
    });
  }

  // What the game asks (platform/web/page_packages.cpp).
  Module["ninefoldPackages"] = {
    // Every package the scene waits for has arrived (a scene of no list waits for none).
    sceneArrived: function (scene) {
      var there = arrived(list["scenes"][scene] || []);
      if (there && scene === PLAY_SCENE)
        releaseRest();
      return there;
    },
    // The files of this resource path have arrived, or are in no package at all.
    resourceArrived: function (path) {
      var p = owner[path];
      return !p || p.arrived;
    },
    // A picture of its own whose package has not arrived: its file and size, else null.
    arrivingPicture: function (path) {
      var p = owner[path];
      if (!p || p.arrived || !pictures[path] || sheets[path])
        return null;
      return pictures[path];
    },
    // The game waits for a scene or a resource, a picture by its file's path ("" once it waits
    // for nothing).
    waitingFor: function (what) {
      if (what && what.indexOf(RESOURCES) === 0 && !owner[what])
        what = stem(what.substring(RESOURCES.length));
      if (!what) {
        if (waitingFor) {
          waitingFor = null;
          if (Module["ninefoldProgressDone"])
            Module["ninefoldProgressDone"]();
        }
        return;
      }
      var names = list["scenes"][what] || (owner[what] ? [owner[what]["name"]] : []);
      var parts = names.map(function (name) { return byName[name]; }).filter(function (p) {
        return p && !p.arrived;
      });
      if (parts.length === 0)
        return;
      waitingFor = parts;
      waitingText = parts[parts.length - 1]["title"];
      console.info("[info] Resources: " + what + " waits for " +
                   parts.map(function (p) { return p["file"]; }).join(", "));
      showProgress();
      fetchAwaited();
    },
    // How much has arrived, for the page's tests: { name: { bytes, got, arrived } }.
    state: function () {
      var out = {};
      packages.forEach(function (p) {
        out[p["name"]] = { bytes: p["bytes"], got: p.got, arrived: p.arrived };
      });
      return out;
    }
  };
})();
