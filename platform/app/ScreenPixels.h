#pragma once

namespace platform::app {

// Turns Qt's high-DPI scaling off so that one widget pixel is one screen pixel on every
// monitor. Must run before the application object exists.
void UseScreenPixels();

} // namespace platform::app
