// The program's screen in the browser is its canvas: the main window fills it, the board window is
// centred in it. SDL asks for the screen's size once, when its video starts.
mergeInto(LibraryManager.library, {
  emscripten_get_screen_size: function(width, height) {
    var canvas = Module['canvas'];
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
  },
});
