#pragma once

// Call before the QApplication of a test that runs web pages. Chromium's sandbox does not
// start for root (CI runs as root), so it is turned off there only; the microphone is
// Chromium's own fake device, so a page's audio capture still goes through the app's
// permission decision without a sound card.
void prepareWebEngineForTests();
// The same switches alone, for a test that loads the web engine late, as the app does.
void setWebEngineSwitchesForTests();
