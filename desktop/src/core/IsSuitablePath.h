#pragma once
// Whether a folder looks like a dash camera's memory card (or a copy of one),
// judged from its top level only.

#include <QFileInfoList>
#include <QString>

bool isSuitablePath(const QString& path);

// The same test over a given listing of the folder's entries, in that order
// (the verdict can depend on which decisive entry comes first).
bool isSuitableEntries(const QString& path, const QFileInfoList& entries);
