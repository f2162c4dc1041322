// Ninefold's page as a phone game: what the game tells the page (window.NinefoldPage, called by
// the game's WebPage) and what the page does with it.
//
// - Words: the game's words for what a sighted player sees change go into a polite live region
//   (#said), for the player's screen reader.
// - Screen awake: while a round, a feature, auto play or the double-up is in play, the page holds
//   a screen wake lock; it lets it go between rounds, on the other screens and when hidden, and
//   takes it again on return.
// - Buzz: short patterns on the big moments, where the browser can vibrate.
// - Upright: a phone held sideways in a tab is asked to turn upright; the game holds (its frames
//   and its sound) until it is. Installed or full screen, the page locks portrait where it may.
// - Install: an INSTALL button on the title where the browser offers installation.
// - Update: a new build waiting says "UPDATE READY - TAP TO RESTART" between rounds; a tap
//   restarts on it once the save has reached the browser's storage.
//
// Every part keeps working where the browser lacks the feature: it is simply not offered.
"use strict";
(function () {
  var BUZZES = {
    win: [40],
    feature: [90, 60, 220],
    collection: [120, 60, 120, 60, 260],
    bingo: [100, 50, 100, 50, 100],
    double: [60, 40, 140],
  };
  // A phone is a touch screen whose short side is below a tablet's.
  var PHONE_SHORT_SIDE = 600;
  var SAVE_CHECK_MS = 50;

  var state = {
    inPlay: false,
    screen: "",
    wakeLock: false,
    upright: true,
    installOffered: false,
    updateWaiting: false,
    buzzed: [],
  };
  function $(id) {
    return document.getElementById(id);
  }
  function game() {
    return window.Module || {};
  }

  // ---------------------------------------------------------------- words
  var saidTimer = null;
  function say(words) {
    var region = $("said");
    if (!region || !words)
      return;
    // The same words again (a second win of 40) are a new change: the region is emptied first,
    // so that it is heard again.
    region.textContent = "";
    if (saidTimer !== null)
      clearTimeout(saidTimer);
    saidTimer = setTimeout(function () {
      saidTimer = null;
      region.textContent = words;
    }, 50);
  }

  // ---------------------------------------------------------------- screen awake
  var lock = null;
  var asking = false;
  function wakeLockWanted() {
    return state.inPlay && state.upright && !document.hidden;
  }
  function keepAwake() {
    if (!navigator.wakeLock || !navigator.wakeLock.request)
      return;
    if (wakeLockWanted() && !lock && !asking) {
      asking = true;
      navigator.wakeLock.request("screen").then(function (sentinel) {
        asking = false;
        lock = sentinel;
        state.wakeLock = true;
        sentinel.addEventListener("release", function () {
          if (lock === sentinel) {
            lock = null;
            state.wakeLock = false;
          }
        });
        // The round may have ended while the browser was asked.
        keepAwake();
      }).catch(function () {
        asking = false;  // refused (no permission, low battery): the screen dims as it would
      });
    } else if (!wakeLockWanted() && lock) {
      var sentinel = lock;
      lock = null;
      state.wakeLock = false;
      sentinel.release().catch(function () {});
    }
  }

  // ---------------------------------------------------------------- buzz
  function buzz(kind) {
    var pattern = BUZZES[kind];
    if (!pattern || typeof navigator.vibrate !== "function" || document.hidden)
      return;
    state.buzzed.push(kind);
    try {
      navigator.vibrate(pattern);
    } catch (e) {
      // A browser that refuses (no tap yet) stays silent.
    }
  }

  // ---------------------------------------------------------------- upright
  var coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : null;
  var landscape = window.matchMedia ? window.matchMedia("(orientation: landscape)") : null;
  var heldLoop = false;
  var heldSound = false;
  function sideways() {
    if (!coarse || !landscape || !coarse.matches || !landscape.matches)
      return false;
    return Math.min(screen.width, screen.height) < PHONE_SHORT_SIDE;
  }
  function holdGame(hold) {
    var m = game();
    var sdl = m.SDL2;
    var audio = sdl && sdl.audioContext;
    if (hold) {
      if (m.ninefoldGame && m.pauseMainLoop && !heldLoop) {
        heldLoop = true;
        m.pauseMainLoop();
      }
      if (audio && audio.state === "running" && audio.suspend) {
        heldSound = true;
        audio.suspend().catch(function () {});
      }
    } else {
      // A picture lost meanwhile keeps the game held: the page comes back from the save once
      // the browser returns it (web/pre.js).
      var gl = window.GLctx;
      if (gl && gl.isContextLost && gl.isContextLost())
        return;
      if (heldLoop && m.resumeMainLoop) {
        heldLoop = false;
        m.resumeMainLoop();
      }
      if (heldSound && audio && audio.resume) {
        heldSound = false;
        audio.resume().catch(function () {});
      }
    }
  }
  function checkUpright() {
    var upright = !sideways();
    var cover = $("upright");
    if (cover)
      cover.hidden = upright;
    var main = $("stage");
    if (main)
      main.setAttribute("aria-hidden", upright ? "false" : "true");
    if (upright === state.upright)
      return;
    state.upright = upright;
    holdGame(!upright);
    keepAwake();
  }
  // Installed, or in full screen, a phone may be kept upright by the browser itself.
  function lockPortrait() {
    var o = screen.orientation;
    if (o && o.lock)
      o.lock("portrait").catch(function () {});
  }

  // ---------------------------------------------------------------- install
  var installPrompt = null;
  var standalone = window.matchMedia &&
    (window.matchMedia("(display-mode: standalone)").matches ||
     window.matchMedia("(display-mode: fullscreen)").matches);
  function showInstall() {
    var button = $("install");
    if (!button)
      return;
    state.installOffered = !!installPrompt && state.screen === "TITLE";
    button.hidden = !state.installOffered;
  }
  window.addEventListener("beforeinstallprompt", function (event) {
    // The page offers it on the title in the game's own button, not in the browser's bar.
    event.preventDefault();
    installPrompt = event;
    showInstall();
  });
  window.addEventListener("appinstalled", function () {
    installPrompt = null;
    showInstall();
  });
  function install() {
    var offer = installPrompt;
    if (!offer)
      return;
    installPrompt = null;
    showInstall();
    offer.prompt();
    offer.userChoice.then(function (choice) {
      // Declined: the browser offers it again later through beforeinstallprompt.
      if (choice && choice.outcome !== "accepted")
        return;
    }).catch(function () {});
  }

  // ---------------------------------------------------------------- update
  var waitingWorker = null;
  var restarting = false;
  function showUpdate() {
    var notice = $("update");
    if (!notice)
      return;
    state.updateWaiting = !!waitingWorker;
    notice.hidden = !waitingWorker || state.inPlay || restarting;
  }
  function watchWorker(registration) {
    function found(worker) {
      if (!worker)
        return;
      // A first install has nothing to update; only a build waiting behind this one counts.
      if (worker.state === "installed" && navigator.serviceWorker.controller) {
        waitingWorker = worker;
        showUpdate();
        return;
      }
      worker.addEventListener("statechange", function () {
        if (worker.state === "installed" && navigator.serviceWorker.controller) {
          waitingWorker = registration.waiting || worker;
          showUpdate();
        }
      });
    }
    found(registration.waiting);
    registration.addEventListener("updatefound", function () {
      found(registration.installing);
    });
  }
  function restartOnUpdate() {
    if (!waitingWorker || state.inPlay || restarting)
      return;
    restarting = true;
    showUpdate();
    var storage = game().ninefoldStorage;
    (function whenStored() {
      // A round started meanwhile (a key): the restart waits for the next pause between rounds.
      if (state.inPlay) {
        restarting = false;
        showUpdate();
        return;
      }
      if (storage && !storage.stored()) {
        if (!storage.pending())
          storage.flush();
        setTimeout(whenStored, SAVE_CHECK_MS);
        return;
      }
      navigator.serviceWorker.addEventListener("controllerchange", function () {
        window.location.reload();
      });
      waitingWorker.postMessage({ type: "ninefold-take-over" });
    })();
  }

  // ---------------------------------------------------------------- what the game calls
  window.NinefoldPage = {
    say: say,
    screen: function (words) {
      state.screen = words;
      showInstall();
      say(words);
    },
    buzz: buzz,
    inPlay: function (playing) {
      state.inPlay = !!playing;
      keepAwake();
      showUpdate();
    },
    // For the page's tests: what the page holds now.
    state: function () {
      return JSON.parse(JSON.stringify(state));
    },
  };

  // ---------------------------------------------------------------- wiring
  function pageButton(id, action) {
    var button = $(id);
    if (!button)
      return;
    button.addEventListener("click", action);
    // Its keys are its own: Enter or Space on it are not the game's START.
    button.addEventListener("keydown", function (event) {
      event.stopPropagation();
    });
  }
  function wire() {
    pageButton("install", install);
    pageButton("update", restartOnUpdate);
    checkUpright();
    showInstall();
    showUpdate();
  }
  if (document.readyState === "loading")
    document.addEventListener("DOMContentLoaded", wire);
  else
    wire();

  document.addEventListener("visibilitychange", keepAwake);
  // The focus ring is for a player on keys, not for one who taps. Tab is the page's, never the
  // game's (which has no use for it and would keep it): it moves between the game and the page's
  // buttons.
  document.addEventListener("keydown", function (event) {
    document.documentElement.classList.add("by-keys");
    if (event.key === "Tab")
      event.stopPropagation();
  }, true);
  document.addEventListener("pointerdown", function () {
    document.documentElement.classList.remove("by-keys");
  }, true);
  if (landscape && landscape.addEventListener)
    landscape.addEventListener("change", checkUpright);
  window.addEventListener("resize", checkUpright);
  document.addEventListener("fullscreenchange", function () {
    if (document.fullscreenElement)
      lockPortrait();
  });
  if (standalone)
    lockPortrait();
  if ("serviceWorker" in navigator) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.getRegistration().then(function (registration) {
        if (registration)
          watchWorker(registration);
        else
          navigator.serviceWorker.ready.then(watchWorker);
      }).catch(function () {});
    });
  }
})();
