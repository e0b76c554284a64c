#pragma once
// A value that may be absent. The optional fields of the shared records and
// the optional start time of playback use it.

#include <optional>

template <class T>
using Optional = std::optional<T>;
