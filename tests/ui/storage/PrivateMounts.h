#pragma once
// Real mount points for the storage tests: before main() runs, this test
// program moves into a mount namespace of its own (with a user namespace when
// it is not root), so small tmpfs "cards" can be mounted and vanish with the
// process. Qt then sees each card as a storage of its own.

#include <QString>

namespace mounts {

bool available();
QString whyUnavailable();

// Mounts an empty tmpfs named `source` (its device as Qt reports it) on dir.
bool mount(const QString& dir, const QString& source, int sizeMb = 1);
void unmount(const QString& dir);

} // namespace mounts
