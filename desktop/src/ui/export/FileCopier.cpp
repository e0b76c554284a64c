#include "ui/export/FileCopier.h"

#include <mutex>

#include <QFile>
#include <QSet>

#include "logging/Logging.h"
#include "logging/QStringFormatter.h"
#include "ui/export/OutputFile.h"

namespace {

const std::string logger = "ui.FileCopier";

void registerMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] { qRegisterMetaType<FileCopierCommandVector>("FileCopierCommandVector"); });
}

// The first destination that may not be written, logged; true when all may.
bool destinationsFree(const FileCopierCommandVector& commands)
{
    QSet<QString> sources;
    for (const auto& command : commands)
        sources.insert(comparablePath(command.first));
    QSet<QString> destinations;
    for (const auto& command : commands) {
        const QString& destination = command.second;
        const QString key = comparablePath(destination);
        const char* why = nullptr;
        if (isTaken(destination))
            why = "already exists";
        else if (sources.contains(key))
            why = "is one of the sources";
        else if (destinations.contains(key))
            why = "is the destination of another file";
        if (why) {
            LOG_ERROR(logger, "Nothing copied: destination '{}' {}", destination, why);
            return false;
        }
        destinations.insert(key);
    }
    return true;
}

} // namespace

FileCopier::FileCopier()
{
    registerMetaTypes();
}

void FileCopier::cancel()
{
    m_canceled.exchange(true);
}

void FileCopier::copy(FileCopierCommandVector copyCommands)
{
    const int n = copyCommands.size();
    LOG_INFO(logger, "Copy {} files", n);
    emit progress(0);
    if (!destinationsFree(copyCommands)) {
        emit done(false);
        return;
    }
    for (int i = 0; i < n; ++i) {
        if (m_canceled.load()) {
            // Only what this job made: every destination was free before.
            for (int j = 0; j < i; ++j)
                QFile::remove(copyCommands[j].second);
            LOG_INFO(logger, "Copying canceled after {} files", i);
            emit canceled();
            return;
        }
        const auto& [source, destination] = copyCommands[i];
        QFile file(source);
        if (!file.copy(destination)) {
            LOG_ERROR(logger, "Failed to copy '{}' to '{}': {}", source, destination, file.errorString());
            emit done(false);
            return;
        }
        emit progress(int((i + 1) * qint64(100) / n));
    }
    emit done(true);
}
