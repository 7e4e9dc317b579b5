// Library functions that SDL's JavaScript (its audio callbacks) calls by name, pulled into the
// game's module: a C function of ours that the program calls once depends on them.
mergeInto(LibraryManager.library, {
  bv_sdl_support__deps: ['$dynCall'],
  bv_sdl_support: function() {},
});
