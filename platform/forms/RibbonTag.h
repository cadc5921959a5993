#pragma once

namespace platform::forms {

// Every component carries a free value, its Tag, as the QObject dynamic property "Tag"; the
// command layer passes it to a bound command as the parameter, and reads it under the same name
// from buttons, drop-down entries, menu entries and tiles.
inline constexpr const char* kTagProperty = "Tag";

} // namespace platform::forms
