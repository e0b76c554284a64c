#pragma once
// The modal questions the main window asks: the file dialogs, its warnings
// and the choice among several storages. Tests answer them without a modal
// loop.

#include <functional>

#include <QString>

#include "core/Optional.h"
#include "ui/storage/OpenDialog.h"

class QWidget;
class StorageWatcher;

struct MainWindowPrompts {
    // The chosen folder, or an empty string when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& startDir)> existingDirectory;
    // The chosen file, or an empty string when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& startDir, const QString& filter)>
        openFileName;
    std::function<void(QWidget* parent, const QString& title, const QString& text)> warning;
    // The storage or folder picked in the open dialog; empty when cancelled.
    std::function<Optional<OpenDialogResult>(QWidget* parent, StorageWatcher* watcher)> chooseStorage;

    static MainWindowPrompts standard();
};
