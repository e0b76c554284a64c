#pragma once
// Runs the independent command-line readers and writers the tests compare
// against (ffmpeg, ffprobe, gpsbabel, exiftool, xmllint).

#include <QString>
#include <QStringList>

namespace support {

struct ToolResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return exitCode == 0; }
};

// Runs a program to its end (at most timeoutMs) and returns what it printed.
ToolResult runTool(const QString& program, const QStringList& args, int timeoutMs = 120000);

// True when the program is on PATH.
bool haveTool(const QString& program);

// The source tree and the run folder as CTest passes them.
QString sourceDir();
QString runDir();

} // namespace support
