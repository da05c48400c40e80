// Starts the game on the page: checks for WebGL 2, turns the address's parameters into the game's
// command line, shows the download's progress, and says so in words when the game cannot run.
'use strict';

(function () {
  var overlay = document.getElementById('overlay');
  var fill = document.getElementById('fill');
  var statusLine = document.getElementById('status');
  var details = document.getElementById('details');
  var canvas = document.getElementById('canvas');

  // Parameters that stand in for command-line options; the rest of the command line (files, windows,
  // screenshots) has no meaning in a page.
  var FLAGS = ['autopilot', 'print-save', 'print-events'];
  var VALUES = ['race', 'seed', 'races', 'cohort', 'set', 'frames', 'monkey', 'render-scale'];

  var output = [];
  var drawn = false;
  var failed = false;

  function remember(line) {
    output.push(line);
    if (output.length > 40) {
      output.shift();
    }
  }

  function fail(headline, text) {
    if (failed) {
      return;
    }
    failed = true;
    overlay.classList.remove('gone');
    overlay.classList.add('failed');
    statusLine.textContent = headline;
    details.textContent = text || output.join('\n');
  }

  function argumentsFrom(search) {
    var args = [];
    var params = new URLSearchParams(search);
    var unknown = [];
    params.forEach(function (value, name) {
      if (FLAGS.indexOf(name) >= 0) {
        args.push('--' + name);
      } else if (VALUES.indexOf(name) >= 0) {
        args.push('--' + name, value);
      } else {
        unknown.push(name);
      }
    });
    if (unknown.length) {
      throw new Error('unknown address parameter ' + unknown.map(function (n) { return '"' + n + '"'; }).join(', ') +
                      '; the page knows ' + FLAGS.concat(VALUES).join(', '));
    }
    return args;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  // The browser would otherwise scroll, zoom or open menus under a finger that steers.
  ['touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); }, { passive: false });
  });

  function failWithoutWebGl2() {
    fail('This browser cannot show the game: it needs WebGL 2.',
         'Try an up-to-date Chrome, Firefox, Safari (iOS 15 or later) or Edge, with hardware acceleration on.');
  }

  // A trial context costs a software renderer half a second: only its absence is checked up front,
  // a context the browser refuses shows when the game cannot start.
  if (!window.WebGL2RenderingContext) {
    failWithoutWebGl2();
    return;
  }

  var args;
  try {
    args = argumentsFrom(window.location.search);
  } catch (e) {
    fail('The address asks for something the game does not know.', e.message);
    return;
  }

  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    fail('The graphics stopped working.', 'Reload the page to play on.');
  });

  window.addEventListener('error', function (event) {
    fail('The game stopped because of an error.', String(event.message || event.error));
  });

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: function (text) {
      remember(text);
      console.log(text);
    },
    printErr: function (text) {
      remember(text);
      console.warn(text);
    },
    setStatus: function (text) {
      // "Downloading data... (done/total)" while the game's files arrive.
      var progress = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (progress) {
        fill.style.width = (100 * Number(progress[1]) / Number(progress[2])).toFixed(1) + '%';
      } else if (!text) {
        fill.style.width = '100%';
      }
    },
    onFirstFrame: function () {
      drawn = true;
      window.driftFirstFrameMs = performance.now();
      overlay.classList.add('gone');
    },
    onExit: function (code) {
      console.log('drift: the game ended with code ' + code);
      if (code !== 0 && !drawn && !hasWebGl2()) {
        failWithoutWebGl2();
      } else if (code !== 0) {
        fail('The game could not go on (exit code ' + code + ').');
      } else if (!drawn) {
        overlay.classList.add('failed');
        statusLine.textContent = 'Done.';
        details.textContent = output.join('\n');
      }
    },
    onAbort: function (what) {
      fail('The game stopped because of an error.', String(what));
    },
  };

  var script = document.createElement('script');
  script.src = 'game.js';
  script.onerror = function () {
    fail('The game could not be downloaded.', 'Check the connection and reload the page.');
  };
  document.body.appendChild(script);
})();
