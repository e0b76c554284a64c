#pragma once
// Loads a folder or one video file on the worker thread into a Playlist and
// the item models of the four playlist tabs.

#include <chrono>

#include <QString>

// Length of a video file; 0 (after a WARN line) when it cannot be read.
std::chrono::milliseconds getVideoDuration(const QString& path);
