#pragma once
// Copies of built data folders (the map page, the images) into a test's run folder.

#include <QString>

namespace support {

// Copies every file below `from` to the same place below `to`, making folders
// as needed; false when a file could not be copied.
bool copyTree(const QString& from, const QString& to);

} // namespace support
