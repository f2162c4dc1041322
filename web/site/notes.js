// Notes over the game: what the page must tell the player while the game plays (a saved game that
// cannot be read or written, another tab that took the save, a page address asking for what the
// game does not take). One note per matter (`id`), replaced when said again; each has its words and
// buttons, and "OK" puts it away (a note that `lasts` some milliseconds goes by itself instead).
// The notes stack at the bottom of the page, and a screen reader reads each out as it comes.
"use strict";
(function () {
  var box = null;
  var shown = {};

  function hide(id) {
    var note = shown[id];
    if (!note)
      return;
    clearTimeout(note.timer);
    note.element.remove();
    delete shown[id];
  }

  // options: { actions: [{ label, run }], lasts: ms }
  function show(id, text, options) {
    options = options || {};
    hide(id);
    if (!box) {
      box = document.createElement("div");
      box.id = "notes";
      document.body.appendChild(box);
    }
    var element = document.createElement("div");
    element.className = "note";
    element.setAttribute("role", "alert");
    element.dataset.note = id;
    var words = document.createElement("p");
    words.textContent = text;
    element.appendChild(words);
    var actions = (options.actions || []).slice();
    if (!options.lasts)
      actions.push({ label: "OK" });
    if (actions.length) {
      var buttons = document.createElement("div");
      buttons.className = "note-buttons";
      actions.forEach(function (action) {
        var button = document.createElement("button");
        button.type = "button";
        button.textContent = action.label;
        button.addEventListener("click", function () {
          hide(id);
          if (action.run)
            action.run();
        });
        buttons.appendChild(button);
      });
      element.appendChild(buttons);
    }
    box.appendChild(element);
    shown[id] = { element: element, timer: options.lasts ? setTimeout(function () { hide(id); }, options.lasts) : null };
  }

  // The page address's flags that the game refused (the game then starts without them), all in
  // one note: "seed=-1 (Value -1 ...)".
  var refused = [];
  function refusedFlag(flag, value, reason) {
    var shownValue = value.length > 80 ? value.slice(0, 80) + "…" : value;
    refused.push(flag ? flag + "=" + shownValue + (reason ? " (" + reason + ")" : "") : reason);
    show("page-address", "The page address asked for what Ninefold does not take, so the game " +
         "started without it: " + refused.join("; ") + ".");
  }

  window.ninefoldNotes = {
    show: show,
    hide: hide,
    refusedFlag: refusedFlag,
    // The ids of the notes on the page now.
    shown: function () { return Object.keys(shown); }
  };
})();
