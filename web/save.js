// The saved game in the browser (linked with --pre-js, before pre.js): the browser's persistent
// storage (IndexedDB, through Emscripten's IDBFS) is mounted at /save and read into memory before
// main() runs, and the save folder is copied back to it after every commit.
//
// Reading at start: a read that fails is tried again (browsers fail an open now and then: storage
// pressure, an upgrade, a private window). A save that still cannot be read is never written
// over: the visit plays without saving (the save folder refuses writes, so the store opens as on
// the desktop when the disk is full at launch, and no copy ever goes to IndexedDB), the page says
// so with a way to try again, and the save stays as it is for the next visit.
//
// Copies: after every commit the game asks for a flush (see platform/web/browser_storage.h); it
// runs once the frame has returned to the browser, so it copies a whole commit, and flushes asked
// for while one runs are merged into one after it. IndexedDB stores each flush as one
// transaction, whole or not at all. A copy that fails is made once more at once, over a new
// connection: a database deleted while the tab plays (a clean-up of the site's data) is made
// again then, with the whole save. A copy that fails again is said on the page (the storage is
// full, or refuses) and tried again by itself, less often each time, until it goes through; the
// last save that reached IndexedDB stays whole meanwhile.
//
// IDBFS of this Emscripten loses the errors of IndexedDB's requests (they reach its callbacks as
// undefined), never answers when a transaction aborts (as one over the storage quota does) and
// keeps a connection the browser has closed for ever; its getDB and reconcile are replaced here
// by ones that answer every outcome. The database and its records stay exactly as IDBFS makes
// them.
var ninefoldSave = (function () {
  var FOLDER = "/save";
  var READ_AGAIN_MS = [200, 800, 2000];  // waits before each new try of a read that failed
  var COPY_AGAIN_FIRST_MS = 1000;        // the first wait before a refused copy is tried again
  var COPY_AGAIN_LAST_MS = 30000;        // and the longest

  function note(id, text, options) {
    var notes = typeof window !== "undefined" && window["ninefoldNotes"];
    if (notes)
      notes.show(id, text, options);
  }
  function unnote(id) {
    var notes = typeof window !== "undefined" && window["ninefoldNotes"];
    if (notes)
      notes.hide(id);
  }
  function reload() {
    window.location.reload();
  }

  // The connection IDBFS keeps for the save folder goes; the next copy opens a new one.
  var madeAnew = false;  // the last connection opened found no database and made it
  function dropConnection() {
    var db = IDBFS.dbs[FOLDER];
    delete IDBFS.dbs[FOLDER];
    if (db) {
      try {
        db.close();
      } catch (e) {}
    }
  }

  function mendIdbfs() {
    IDBFS.getDB = function (name, callback) {
      var cached = IDBFS.dbs[name];
      if (cached)
        return callback(null, cached);
      var request;
      try {
        request = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
      } catch (e) {
        return callback(e);
      }
      if (!request)
        return callback(new Error("IndexedDB gave no connection"));
      request.onupgradeneeded = function (event) {
        var db = request.result;
        var transaction = request.transaction;
        if (event.oldVersion === 0)
          madeAnew = true;
        var files = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
          ? transaction.objectStore(IDBFS.DB_STORE_NAME)
          : db.createObjectStore(IDBFS.DB_STORE_NAME);
        if (!files.indexNames.contains("timestamp"))
          files.createIndex("timestamp", "timestamp", { unique: false });
      };
      request.onsuccess = function () {
        var db = request.result;
        // A connection the browser closes (the site's data cleared) or that another page needs
        // closed is given up, so that the next copy opens a new one.
        db.onclose = function () {
          if (IDBFS.dbs[name] === db)
            delete IDBFS.dbs[name];
        };
        db.onversionchange = function () {
          db.close();
          if (IDBFS.dbs[name] === db)
            delete IDBFS.dbs[name];
        };
        IDBFS.dbs[name] = db;
        callback(null, db);
      };
      request.onerror = function (event) {
        event.preventDefault();
        callback(request.error || new Error("IndexedDB refused the connection"));
      };
    };

    // The same comparison as IDBFS's (a file whose time differs is copied, one missing on the
    // other side removed), in one transaction that answers exactly once: when it has completed,
    // or with the error that aborted it. A failed request is never let pass: it aborts the whole
    // transaction, so a copy is taken whole or not at all.
    IDBFS.reconcile = function (src, dst, callback) {
      var create = [];
      var remove = [];
      Object.keys(src.entries).forEach(function (key) {
        var mine = src.entries[key], theirs = dst.entries[key];
        if (!theirs || mine["timestamp"].getTime() != theirs["timestamp"].getTime())
          create.push(key);
      });
      Object.keys(dst.entries).forEach(function (key) {
        if (!src.entries[key])
          remove.push(key);
      });
      if (!create.length && !remove.length)
        return callback(null);
      var db = src.type === "remote" ? src.db : dst.db;
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      } catch (e) {
        return callback(e);
      }
      var answered = false;
      function answer(error) {
        if (answered)
          return;
        answered = true;
        callback(error);
      }
      function fail(error) {
        try {
          transaction.abort();
        } catch (e) {}
        answer(error || new Error("the copy failed"));
      }
      function step(error) {
        if (error)
          fail(error);
      }
      transaction.oncomplete = function () {
        answer(null);
      };
      transaction.onabort = function () {
        answer(transaction.error || new Error("the browser's storage gave the copy up"));
      };
      try {
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        // Folders before the files in them; files removed before their folders.
        create.sort().forEach(function (path) {
          if (dst.type === "local") {
            var get = store.get(path);
            get.onsuccess = function () {
              IDBFS.storeLocalEntry(path, get.result, step);
            };
          } else {
            IDBFS.loadLocalEntry(path, function (error, entry) {
              if (error)
                return fail(error);
              store.put(entry, path);
            });
          }
        });
        remove.sort().reverse().forEach(function (path) {
          if (dst.type === "local")
            IDBFS.removeLocalEntry(path, step);
          else
            store.delete(path);
        });
      } catch (e) {
        fail(e);
      }
    };
  }

  // --- the copies to IndexedDB ------------------------------------------------------------------
  var storage = {
    flushes: 0,       // copies that reached IndexedDB
    failures: 0,      // copies refused (each after its second try)
    readOnly: false,  // this visit could not read the save and saves nothing
    stopped: false    // another tab keeps the save now: this one copies nothing more
  };
  var running = false;
  var again = false;
  var scheduled = false;
  var asked = 0;   // flushes asked for
  var stored = 0;  // of those, how many a finished copy has taken to IndexedDB
  var againTimer = null;
  var againMs = COPY_AGAIN_FIRST_MS;
  var trouble = null;  // what the page says while saving has stopped: "full" or "refused"

  function schedule() {
    if (!scheduled) {
      scheduled = true;
      setTimeout(run, 0);
    }
  }
  function run() {
    scheduled = false;
    if (running) {
      again = true;
      return;
    }
    if (storage.readOnly || storage.stopped)
      return;
    running = true;
    // The copy holds every commit asked for until now: each was whole when its frame ended.
    var copying = asked;
    var guard = Module["ninefoldSaveGuard"];
    if (!guard)
      return copy(copying, false);
    // Another tab may have been given the save meanwhile (tab_lease.js): only the tab that holds
    // it writes.
    guard(function (mayWrite) {
      if (mayWrite)
        return copy(copying, false);
      running = false;
      again = false;
      // Not known to be this tab's just now (the lease could not be read): tried again later.
      if (!storage.stopped)
        later();
    });
  }
  function copy(copying, secondTry) {
    madeAnew = false;
    FS.syncfs(false, function (error) {
      if (error && !secondTry) {
        dropConnection();
        return copy(copying, true);
      }
      running = false;
      if (error)
        refused(error);
      else
        took(copying);
      if (again) {
        again = false;
        run();
      }
    });
  }
  function isQuota(error) {
    return !!error && (error.name === "QuotaExceededError" || /quota/i.test(String(error)));
  }
  function refused(error) {
    storage.failures++;
    console.warn("[warning] Saved game: the browser's storage refused the save (" + error + ")");
    var kind = isQuota(error) ? "full" : "refused";
    if (trouble === kind) {
      // Said already.
    } else if (kind === "full") {
      note("save-refused", "Ninefold cannot save: the browser's storage for this site is full. " +
           "Your last save is kept as it was. Free some space on this device; the game saves " +
           "again by itself as soon as there is room.");
    } else {
      note("save-refused", "Saving has stopped: the browser's storage refuses the save (" +
           (error && error.name ? error.name : String(error)) + "). Your last save is kept as " +
           "it was; the game keeps trying and saves again by itself as soon as it can.");
    }
    trouble = kind;
    later();
  }
  // The copy is tried again by itself, less often each time, until one goes through.
  function later() {
    if (againTimer !== null)
      return;
    againTimer = setTimeout(function () {
      againTimer = null;
      schedule();
    }, againMs);
    againMs = Math.min(2 * againMs, COPY_AGAIN_LAST_MS);
  }
  function took(copying) {
    storage.flushes++;
    stored = Math.max(stored, copying);
    if (madeAnew) {
      console.warn("[warning] Saved game: the browser's storage of the save was gone (its data " +
                   "cleared while the game played); it is made again with the whole save");
    }
    if (againTimer !== null) {
      clearTimeout(againTimer);
      againTimer = null;
    }
    againMs = COPY_AGAIN_FIRST_MS;
    if (trouble !== null) {
      trouble = null;
      console.info("[info] Saved game: the browser's storage takes the saves again");
      unnote("save-refused");
      note("save-refused", "Ninefold saves again.", { lasts: 4000 });
    }
  }

  // Asks for a copy of the save folder to IndexedDB once the current frame has ended.
  storage.flush = function () {
    if (storage.readOnly || storage.stopped)
      return;
    asked++;
    schedule();
  };
  // True while a save has not reached IndexedDB yet.
  storage.pending = function () {
    return running || scheduled || again;
  };
  // True when every save asked for is in IndexedDB (none pending, and none left behind by a copy
  // that IndexedDB refused), or when this visit saves nothing at all.
  storage.stored = function () {
    return storage.readOnly || storage.stopped || (!storage.pending() && stored === asked);
  };
  // Another tab keeps the save from now on: nothing more is copied from this one.
  storage.stop = function () {
    storage.stopped = true;
  };

  // --- the read at start --------------------------------------------------------------------------
  // The visit that could not read the save: the folder and what is in it refuse writes, so the
  // store opens what is there read-only (or keeps memory only) and every save says it failed.
  function playWithoutSaving(error) {
    storage.readOnly = true;
    console.warn("[warning] Saved game: the browser's storage cannot be read (" + error + "); " +
                 "this visit plays without saving, and the saved game is left as it is for the " +
                 "next visit");
    try {
      (function refuseWrites(path) {
        FS.readdir(path).forEach(function (name) {
          if (name === "." || name === "..")
            return;
          var child = path + "/" + name;
          if (FS.isDir(FS.stat(child).mode))
            refuseWrites(child);
          else
            FS.chmod(child, 292 /* 0444 */);
        });
        FS.chmod(path, 365 /* 0555 */);
      })(FOLDER);
    } catch (e) {
      // What the store writes then stays in this page's memory: nothing is copied from it.
    }
    note("save-unread", "Ninefold could not read your saved game this time. This visit plays a " +
         "new game and saves nothing; your saved game is kept as it was and loads next time.",
         { actions: [{ label: "Try again", run: reload }] });
  }
  function read(attempt) {
    FS.syncfs(true, function (error) {
      if (!error) {
        if (attempt > 0)
          console.info("[info] Saved game: read from the browser's storage at try " + (attempt + 1));
        removeRunDependency("ninefold-save");
        return;
      }
      dropConnection();
      if (attempt < READ_AGAIN_MS.length) {
        console.warn("[warning] Saved game: the browser's storage cannot be read (" + error +
                     "); it is tried again");
        setTimeout(function () { read(attempt + 1); }, READ_AGAIN_MS[attempt]);
        return;
      }
      playWithoutSaving(error);
      removeRunDependency("ninefold-save");
    });
  }

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    mendIdbfs();
    FS.mkdir(FOLDER);
    FS.mount(IDBFS, {}, FOLDER);
    addRunDependency("ninefold-save");
    read(0);
  });
  return storage;
})();
Module["ninefoldStorage"] = ninefoldSave;
