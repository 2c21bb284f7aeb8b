# Unit tests that stay desktop-only in the wasm run under node, each with why. tests/desktop (the
# SDL window, render device, sound and screenshots) is not built for the web at all; the text
# layout's own tests are in tests/render and run in both.
# Whole files (they do not even link for wasm):
set(WEB_DESKTOP_ONLY_SOURCES
  # fork, a private mount namespace with a full tmpfs, read-only modes (node runs as root here)
  tests/platform/store/StoreAccessTest.cpp)
# Single cases:
set(WEB_DESKTOP_ONLY_TESTS_platform_tests
  # kill forked writers mid-way; wasm has no fork
  StoreFixture.AValueSurvivesAProcessKilledRightAfterSettingIt
  StoreFixture.ATransactionKeepsAllOfItsWritesOrNone)
set(WEB_DESKTOP_ONLY_TESTS_game_tests
  # answers the video from a second thread, and wasm without pthreads starts none
  PhoneHostTest.ReplacesTheStandInWithoutAnyChangeToTheGame)
