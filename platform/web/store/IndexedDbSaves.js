// The saves folder in IndexedDB (see IndexedDbSaves.h): mounted and read in before main runs,
// written out on request one write at a time, and when the page is hidden or left.
Module.ringtowerSaves = (function () {
  var saves = { ready: false, failed: '', writing: false, again: false };
  saves.sync = function () {
    if (!saves.ready) return;
    if (saves.writing) {
      saves.again = true;
      return;
    }
    saves.writing = true;
    FS.syncfs(false, function (err) {
      saves.writing = false;
      // A file gone between the folder's scan and its copy (SQLite removes its journals when a
      // store closes): the folder changed meanwhile, so it is written again.
      if (err && err.errno === 44) saves.again = true;
      else if (err) saves.failed = 'IndexedDB refused a write: ' + err;
      if (saves.again) {
        saves.again = false;
        saves.sync();
      }
    });
  };
  // Nothing waits to be written.
  saves.idle = function () {
    return !saves.writing && !saves.again;
  };
  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir('/saves');
    // IDBFS aborts the whole program where the browser has no IndexedDB (or denies it).
    var present = false;
    try {
      present = !!window.indexedDB;
    } catch (e) {}
    // Without IndexedDB the folder cannot be written, as a read-only folder on a desktop: the
    // game plays on with its values in memory and says that progress is not saved.
    var unavailable = function (why) {
      saves.failed = why;
      FS.chmod('/saves', 0o555);
    };
    if (!present) {
      unavailable('this browser keeps no IndexedDB');
      return;
    }
    try {
      FS.mount(IDBFS, {}, '/saves');
    } catch (e) {
      unavailable('IndexedDB cannot be used: ' + e);
      return;
    }
    addRunDependency('saves');
    FS.syncfs(true, function (err) {
      if (err) unavailable('IndexedDB cannot be read: ' + err);
      else saves.ready = true;
      removeRunDependency('saves');
    });
  });
  addEventListener('pagehide', saves.sync);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') saves.sync();
  });
  return saves;
})();
