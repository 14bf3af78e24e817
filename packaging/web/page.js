// The page around the scorer: lays the canvas out crisp and as large as fits (at the scale the
// program gives, again when the size or the device ratio changes), shows a keypad on touch
// screens, keeps the screen awake, asks before a reload or close ends a leg under way, shows one
// line after Exit, says where offline use and the wake lock are refused for want of https,
// resumes the sound on a tap and registers the service worker for offline use.
'use strict';

(function () {
  // CSS pixels: keys shrink from the largest to the least where the screen is narrow.
  const kLargestKey = 56;
  const kLeastKey = 44;
  const kKeyGap = 8;
  const kKeyCount = 12;

  const canvas = document.getElementById('canvas');
  const keypad = document.getElementById('keypad');
  const notice = document.getElementById('notice');
  const insecure = document.getElementById('insecure');
  const coarsePointer = window.matchMedia('(pointer: coarse)');

  let running = true;
  let legUnderWay = false;
  let wakeLock = null;
  // The program's scale rule, once its module has started; nothing is laid out before.
  let boardScale = null;
  let laidOutRatio = 0;
  let ratioQuery = null;

  // Board and keypad are centred together; the keypad stands in the margin beside the board in
  // landscape and below it in portrait. Where that margin is too narrow, the board takes one
  // scale step down (a whole step, or the largest fit of what the keypad leaves), so the keypad
  // never covers it.
  function layOut() {
    if (!boardScale)
      return;
    const ratio = window.devicePixelRatio || 1;
    followRatio(ratio);
    const boardPixelsWide = canvas.width;
    const boardPixelsHigh = canvas.height;
    const lineHeight = insecure.hidden ? 0 : insecure.offsetHeight;
    const pageWidth = window.innerWidth;
    const pageHeight = window.innerHeight - lineHeight;
    const withKeypad = running && coarsePointer.matches;
    const landscape = pageWidth >= pageHeight;
    const columns = landscape ? 3 : 6;
    const rows = kKeyCount / columns;
    const across = landscape ? pageHeight : pageWidth;
    const keysAcross = landscape ? rows : columns;
    const keySize = Math.max(kLeastKey, Math.min(kLargestKey, Math.floor(
        (across - (keysAcross + 1) * kKeyGap) / keysAcross)));
    const padWidth = columns * keySize + (columns - 1) * kKeyGap;
    const padHeight = rows * keySize + (rows - 1) * kKeyGap;
    const reservedWidth = withKeypad && landscape ? padWidth + 2 * kKeyGap : 0;
    const reservedHeight = withKeypad && !landscape ? padHeight + 2 * kKeyGap : 0;
    let scale = boardScale(pageWidth * ratio, pageHeight * ratio, boardPixelsWide,
                           boardPixelsHigh);
    const fitsBeside = (s) => boardPixelsWide * s / ratio + reservedWidth <= pageWidth &&
                              boardPixelsHigh * s / ratio + reservedHeight <= pageHeight;
    if (!fitsBeside(scale)) {
      // Never less than half the board's fit on the page alone, however little the keypad leaves.
      const wholeStep = Number.isInteger(scale) ? scale - 1 : 0;
      scale = wholeStep >= 1 && fitsBeside(wholeStep)
                  ? wholeStep
                  : Math.max(scale / 2,
                             Math.min((pageWidth - reservedWidth) * ratio / boardPixelsWide,
                                      (pageHeight - reservedHeight) * ratio / boardPixelsHigh));
    }
    const boardWidth = boardPixelsWide * scale / ratio;
    const boardHeight = boardPixelsHigh * scale / ratio;
    // The corner on a whole device pixel, a fraction of a CSS pixel at a fractional ratio: the
    // browser draws the canvas from the device pixel nearest its corner, and a pointer is mapped
    // from the corner itself, so anywhere else the two would part by up to half a device pixel.
    const onDevicePixel = (space) => Math.floor(space * ratio / 2) / ratio;
    const left = onDevicePixel(pageWidth - boardWidth - reservedWidth);
    const top = lineHeight + onDevicePixel(pageHeight - boardHeight - reservedHeight);
    Object.assign(canvas.style, {
      left: left + 'px',
      top: top + 'px',
      width: boardWidth + 'px',
      height: boardHeight + 'px',
      visibility: 'visible',
    });
    keypad.hidden = !withKeypad;
    if (!withKeypad)
      return;
    keypad.style.gridTemplateColumns = `repeat(${columns}, ${keySize}px)`;
    keypad.style.gridAutoRows = keySize + 'px';
    if (landscape) {
      keypad.style.left = Math.floor(left + boardWidth + kKeyGap) + 'px';
      keypad.style.top = Math.floor(lineHeight + (pageHeight - padHeight) / 2) + 'px';
    } else {
      keypad.style.left = Math.floor((pageWidth - padWidth) / 2) + 'px';
      keypad.style.top = Math.floor(top + boardHeight + kKeyGap) + 'px';
    }
  }

  // A window moved to another screen or the browser's zoom changes the ratio, often with no
  // resize: a query on the ratio laid out tells of the change, and each frame the program puts
  // checks it too (an emulated ratio changes without telling any query).
  function followRatio(ratio) {
    if (ratio === laidOutRatio)
      return;
    laidOutRatio = ratio;
    if (ratioQuery)
      ratioQuery.removeEventListener('change', layOut);
    ratioQuery = window.matchMedia(`(resolution: ${ratio}dppx)`);
    ratioQuery.addEventListener('change', layOut);
  }

  // The keypad sends what the keyboard would: the program reads the key's code.
  function keyFields(key) {
    if (key === 'Backspace')
      return {key, code: 'Backspace', keyCode: 8};
    if (key === 'Enter')
      return {key, code: 'Enter', keyCode: 13};
    return {key, code: 'Digit' + key, keyCode: 48 + Number(key)};
  }

  function sendKey(key) {
    const fields = keyFields(key);
    for (const type of ['keydown', 'keyup']) {
      window.dispatchEvent(new KeyboardEvent(type, {
        ...fields, which: fields.keyCode, bubbles: true, cancelable: true,
      }));
    }
  }

  // Like the board, the keypad takes only the primary pointer: the first finger down.
  keypad.addEventListener('pointerdown', (event) => {
    const button = event.target.closest('button');
    event.preventDefault();
    if (button && running && event.isPrimary)
      sendKey(button.dataset.key);
  });

  // Any tap or key from now on may be part of a leg.
  function noteInput() {
    if (running)
      legUnderWay = true;
    resumeSound();
  }

  function resumeSound() {
    const sdl = window.Module && window.Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended')
      context.resume();
  }

  // The sound's context is closed when the program ends or its device idles, and a resume still
  // pending then fails: no fault, since nothing is left to hear. SDL's own resume on the first key
  // or tap has no handler of its own for that.
  const resumeContext = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function () {
    const resumed = resumeContext.call(this);
    resumed.catch(() => {});
    return resumed;
  };

  canvas.addEventListener('pointerdown', noteInput);
  keypad.addEventListener('pointerdown', noteInput);
  window.addEventListener('keydown', noteInput);

  window.addEventListener('beforeunload', (event) => {
    if (running && legUnderWay) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // No long-press menu, selection or gesture zoom anywhere on the page.
  for (const type of ['contextmenu', 'selectstart', 'gesturestart', 'dblclick']) {
    document.addEventListener(type, (event) => event.preventDefault());
  }

  async function keepAwake() {
    if (!running || wakeLock || document.visibilityState !== 'visible' ||
        !('wakeLock' in navigator)) {
      return;
    }
    try {
      wakeLock = await navigator.wakeLock.request('screen');
      wakeLock.addEventListener('release', () => { wakeLock = null; });
    } catch (error) {
      // Refused (no permission, battery saver): the screen's own timeout applies.
      wakeLock = null;
    }
  }

  // The browser releases the lock when the page is hidden; it is asked for again on return.
  document.addEventListener('visibilitychange', keepAwake);

  function showNotice(text) {
    canvas.hidden = true;
    keypad.hidden = true;
    notice.textContent = text;
    notice.hidden = false;
  }

  function stopped(text) {
    running = false;
    legUnderWay = false;
    if (wakeLock)
      wakeLock.release();
    showNotice(text);
  }

  function restartOnTap() {
    for (const type of ['pointerdown', 'keydown']) {
      window.addEventListener(type, () => window.location.reload(), {once: true});
    }
  }

  window.Module = {
    canvas,
    // The program's own scale rule, before its main starts: the first layout waits for it.
    onRuntimeInitialized() {
      boardScale = window.Module._PageBoardScale;
      layOut();
    },
    // Before each frame the program puts onto the canvas.
    tolvaneFrame() {
      if ((window.devicePixelRatio || 1) !== laidOutRatio)
        layOut();
    },
    // After Exit, as the program shuts down; not after a failed start, whose line stays.
    tolvaneEnded() {
      if (!running)
        return;
      stopped('The scorer has ended. Tap to start it again.');
      restartOnTap();
    },
    tolvaneStartupFailed(line) {
      stopped('The scorer could not start: ' + line);
    },
  };

  for (const type of ['resize', 'orientationchange']) {
    window.addEventListener(type, layOut);
  }
  coarsePointer.addEventListener('change', layOut);
  // Service workers and the wake lock need a secure context: https, or this machine itself.
  insecure.hidden = window.isSecureContext;
  keepAwake();

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn('offline copy unavailable: ' + error);
      });
    });
  }
})();
