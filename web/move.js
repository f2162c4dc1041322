// MOVE MY GAME in the page (linked with --pre-js, beside pre.js). An export arrives from the game
// (platform/web/page_move_files.h) and is downloaded as a file of its own name. An import is a
// file chosen in the browser's picker: browsers open a picker only from a tap itself, so the
// page asks the game, in the tap's own pointerup, whether the tap is on IMPORT, and opens the
// picker there; the game's own call (a key on IMPORT) opens it only when no tap just did. The
// chosen file is read no further than a moved game may be and one byte more (the game refuses
// a larger one), and handed to the game, which reads and checks it whole before it changes
// anything.
(function () {
  if (typeof document === "undefined")
    return;
  var MOST_BYTES = 1048576 + 1;  // persistence::SaveTransfer::kMaxFileBytes and one more
  var TAP_OPENS_MS = 2000;       // a call of the game this soon after the tap's picker is its twin
  var openedAt = -Infinity;
  var input = null;

  function picker() {
    if (input)
      return input;
    input = document.createElement("input");
    input.type = "file";
    input.accept = ".ninefold";
    input.id = "move-game-file";
    input.setAttribute("aria-label", "The .ninefold file of your game");
    input.style.display = "none";
    input.addEventListener("change", function () {
      var file = input.files && input.files[0];
      if (!file)
        return;
      file.slice(0, MOST_BYTES).arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        var at = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, at);
        var taken = Module["_ninefold_move_chosen"](Module["ninefoldGame"], at, bytes.length);
        _free(at);
        if (!taken)
          console.warn("[warning] Move my game: the chosen file could not be handed to the game");
      }).catch(function (error) {
        console.warn("[warning] Move my game: the chosen file could not be read (" + error + ")");
      });
    });
    document.body.appendChild(input);
    return input;
  }

  function open() {
    openedAt = Date.now();
    var chooser = picker();
    chooser.value = "";
    chooser.click();
  }

  var canvas = Module["canvas"];
  if (canvas && canvas.addEventListener) {
    canvas.addEventListener("pointerup", function (event) {
      var game = Module["ninefoldGame"];
      if (!game || !Module["_ninefold_move_import_at"])
        return;
      var box = canvas.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0)
        return;
      var x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
      var y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
      if (Module["_ninefold_move_import_at"](game, x, y))
        open();
    }, true);
  }

  Module["ninefoldMove"] = {
    // Saves `bytes` (a Uint8Array) as a download named `name`; false when the page cannot.
    download: function (name, bytes) {
      try {
        var url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
        var link = document.createElement("a");
        link.href = url;
        link.download = name;
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        return true;
      } catch (error) {
        console.warn("[warning] Move my game: the file could not be downloaded (" + error + ")");
        return false;
      }
    },
    choose: function () {
      if (Date.now() - openedAt > TAP_OPENS_MS)
        open();
    }
  };
})();
