// Saves last in the page's IndexedDB: /save is loaded from it before the game starts, and copied back
// after every committed save (Module.driftStorage.flush, called by the engine) and whenever the page
// is hidden, since a phone may close a hidden page without warning. One copy runs at a time; asking
// during one runs another after it, so the newest save is always copied.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('drift-save');
  FS.syncfs(true, function (error) {
    if (error) {
      // Private windows may refuse IndexedDB: the game still plays, without lasting progress.
      console.warn('drift: cannot load the saved progress (' + error + '); it will not last');
    }
    removeRunDependency('drift-save');
  });
});

Module.driftStorage = {
  busy: false,
  again: false,
  flush: function () {
    var storage = Module.driftStorage;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      if (error) {
        console.warn('drift: cannot store the progress (' + error + ')');
      }
      if (storage.again) {
        storage.again = false;
        storage.flush();
      }
    });
  },
};

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.calledRun) {
    Module.driftStorage.flush();
  }
});
