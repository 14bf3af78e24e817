// The page's half of the program's host system in the browser (host_system_web.cpp beside it).
// Supports: the wait that sleeps until an event arrives, the wait for the browser to show what is
// drawn, the canvas that receives only the rectangles drawn (the whole image again when a hidden
// page is shown), the pointer read at its fractional position, the page's hooks for the program's
// end and a failed start (each optional). Leaves out: keys and the wheel (SDL's own DOM handlers
// keep them), more than the primary pointer. Reaches into nothing of SDL's: Module['canvas'] is
// the canvas SDL's browser driver (2.26.5) draws for.
mergeInto(LibraryManager.library, {
  $TolvanePage: {
    // Ends the program's wait, while it waits.
    wake: null,
    // The one image of what the canvas shows, with the canvas and the size it had then.
    shown: null,
    // The pointer listeners on the canvas, while the program's window is open.
    listeners: null,
    // Puts the whole image once a hidden page is shown again.
    showOnReturn: null,
  },

  // Returns to the browser until tolvane_page_wake is called or timeoutMs (-1: no limit) have
  // passed. The wait resumes through a promise, never from inside the call that wakes it: that
  // call comes from SDL's event watch, in the middle of the browser's event handling.
  tolvane_page_sleep__deps: ['$TolvanePage'],
  tolvane_page_sleep: function(timeoutMs) {
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        var timer = timeoutMs >= 0 ? setTimeout(resolve, timeoutMs) : undefined;
        TolvanePage.wake = function() {
          clearTimeout(timer);
          resolve();
        };
      }).then(function() {
        TolvanePage.wake = null;
      });
    });
  },

  // Returns to the browser until it has painted what the canvas holds, which it does only while
  // the page's thread is free. A hidden page paints nothing, and its wait is cut short.
  tolvane_page_show_frame: function() {
    return Asyncify.handleAsync(function() {
      return new Promise(function(resolve) {
        if (document.visibilityState !== 'visible')
          return resolve();
        var bound = setTimeout(resolve, 100);
        // A frame's callbacks run just before its paint, and a task they queue runs after it.
        requestAnimationFrame(function() {
          setTimeout(function() {
            clearTimeout(bound);
            resolve();
          }, 0);
        });
      });
    });
  },

  tolvane_page_wake__deps: ['$TolvanePage'],
  tolvane_page_wake: function() {
    if (TolvanePage.wake)
      TolvanePage.wake();
  },

  // Copies the rectangles (x, y, width, height each, count of them at rects) of the window
  // surface's pixels (four bytes each, in R, G, B, unused order, pitch bytes a row) into the image
  // of the canvas, and puts each rectangle onto the canvas. All of it goes when there is no image
  // yet or the canvas has been resized, which clears it. A hidden page puts nothing; the whole
  // image goes when it is shown again.
  tolvane_page_put_rects__deps: ['$TolvanePage'],
  tolvane_page_put_rects: function(pixels, pitch, width, height, rects, count) {
    if (Module['tolvaneFrame'])
      Module['tolvaneFrame']();
    var canvas = Module['canvas'];
    var shown = TolvanePage.shown;
    var fresh = !shown || shown.canvas !== canvas || shown.canvasWidth !== canvas.width ||
                shown.canvasHeight !== canvas.height || shown.image.width !== width ||
                shown.image.height !== height;
    if (fresh) {
      var context = canvas.getContext('2d', {alpha: false});
      var image = context.createImageData(width, height);
      shown = TolvanePage.shown = {
        canvas: canvas,
        canvasWidth: canvas.width,
        canvasHeight: canvas.height,
        context: context,
        image: image,
        words: new Uint32Array(image.data.buffer),
        behind: false,
      };
      if (!TolvanePage.showOnReturn) {
        TolvanePage.showOnReturn = function() {
          var current = TolvanePage.shown;
          if (document.visibilityState === 'visible' && current && current.behind) {
            current.behind = false;
            current.context.putImageData(current.image, 0, 0);
          }
        };
        document.addEventListener('visibilitychange', TolvanePage.showOnReturn);
      }
    }
    var words = shown.words;
    var hidden = document.visibilityState !== 'visible';
    // Copies one rectangle and puts it.
    function update(x, y, w, h) {
      for (var row = y; row < y + h; ++row) {
        var source = ((pixels + row * pitch) >> 2) + x;
        var target = row * width + x;
        for (var i = 0; i < w; ++i)
          words[target + i] = HEAPU32[source + i] | 0xff000000;
      }
      if (w <= 0 || h <= 0)
        return;
      if (hidden)
        shown.behind = true;
      else
        shown.context.putImageData(shown.image, 0, 0, x, y, w, h);
    }
    // A new image: all of it goes (this is the first frame's time).
    if (fresh)
      return update(0, 0, width, height);
    for (var i = 0; i < count; ++i) {
      var r = (rects >> 2) + 4 * i;
      update(HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
    }
  },

  // The page's pointer events go to the program's PointerOnCanvas with the position's offset from
  // the canvas's corner and the canvas's size, in CSS pixels, fractions kept. Only the primary
  // pointer (the first finger) acts. A press acts where its position lies on the canvas, by the
  // canvas's own geometry: the browser finds the element under a touch at a rounded position,
  // which at the canvas's edge can miss it. The press captures the pointer, so that its release
  // reaches the canvas wherever it happens, and is kept from turning into the emulated mouse
  // events that would follow a touch. Moves off the canvas tell SDL the pointer has left. A cancel
  // (its button is -1) releases whatever the pointer held.
  tolvane_page_listen_to_pointer__deps: ['$TolvanePage'],
  tolvane_page_listen_to_pointer: function() {
    var canvas = Module['canvas'];
    function send(event, kind) {
      if (!event.isPrimary)
        return;
      var rect = canvas.getBoundingClientRect();
      _PointerOnCanvas(kind, event.clientX - rect.left, rect.width, event.clientY - rect.top,
                       rect.height, event.button);
    }
    function onCanvas(event) {
      var rect = canvas.getBoundingClientRect();
      return !canvas.hidden && event.clientX >= rect.left && event.clientX < rect.right &&
             event.clientY >= rect.top && event.clientY < rect.bottom;
    }
    var listeners = {
      pointermove: function(event) { send(event, 0); },
      pointerdown: function(event) {
        if (!event.isPrimary || !onCanvas(event))
          return;
        event.preventDefault();
        canvas.setPointerCapture(event.pointerId);
        send(event, 1);
      },
      pointerup: function(event) { send(event, 2); },
      pointercancel: function(event) { send(event, 3); },
    };
    for (var type in listeners)
      window.addEventListener(type, listeners[type]);
    TolvanePage.listeners = listeners;
  },

  tolvane_page_stop_listening_to_pointer__deps: ['$TolvanePage'],
  tolvane_page_stop_listening_to_pointer: function() {
    var listeners = TolvanePage.listeners || {};
    for (var type in listeners)
      window.removeEventListener(type, listeners[type]);
    TolvanePage.listeners = null;
  },

  // The page may leave its hooks out; then a failed start's console line is all.
  tolvane_page_startup_failed: function(line) {
    if (Module['tolvaneStartupFailed'])
      Module['tolvaneStartupFailed'](UTF8ToString(line));
  },

  tolvane_page_ended: function() {
    if (Module['tolvaneEnded'])
      Module['tolvaneEnded']();
  },
});
