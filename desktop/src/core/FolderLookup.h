#pragma once
// Finds a folder below another one whatever the case of its names: copies of
// camera cards on Linux file systems keep the case the camera wrote, which
// FAT itself ignores.

#include <QString>

// The readable folder base + "/" + relative (components separated by '/'),
// matching each component exactly first, then without regard to case.
// Returns its real path, or an empty string when there is none.
QString findReadableFolder(const QString& base, const QString& relative);
