#include "support/Tools.h"

#include <QProcess>
#include <QStandardPaths>

namespace support {

ToolResult runTool(const QString& program, const QStringList& args, int timeoutMs)
{
    ToolResult result;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return result;
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool haveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString sourceDir()
{
    const QByteArray dir = qgetenv("DVR_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(DVR_DEFAULT_SOURCE_DIR) : QString::fromLocal8Bit(dir);
}

QString runDir()
{
    const QByteArray dir = qgetenv("DVR_RUN_DIR");
    return dir.isEmpty() ? QStringLiteral(DVR_DEFAULT_RUN_DIR) : QString::fromLocal8Bit(dir);
}

} // namespace support
