#include "ui/export/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fmt/format.h>

#include "logging/QStringFormatter.h"

namespace {

QString randomTag()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 8; ++i)
        tag += QChar(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tag;
}

} // namespace

QString comparablePath(const QString& path)
{
    const QFileInfo info(path);
    QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty()) {
        const QString folder = info.absoluteDir().canonicalPath();
        canonical = folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + '/' + info.fileName();
    }
    return canonical.toCaseFolded();
}

QString sameFileAmong(const QString& target, const QStringList& files)
{
    const QString key = comparablePath(target);
    for (const QString& file : files) {
        if (comparablePath(file) == key)
            return file;
    }
    return {};
}

bool isTaken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QByteArray ffmpegPath(const QString& path)
{
    return QFile::encodeName(QFileInfo(path).absoluteFilePath());
}

OutputFile::OutputFile(const QString& target, const QStringList& inputs)
    : m_target(QFileInfo(target).absoluteFilePath())
{
    if (!sameFileAmong(m_target, inputs).isNull())
        throw std::runtime_error(fmt::format("Output file '{}' is one of the input files", m_target));
    // O_EXCL with a fresh name: never another file; 0666 lets the umask decide
    // the permissions as for any new file.
    const QFileInfo info(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = info.dir().filePath(
            QStringLiteral(".%1.%2.part").arg(info.fileName(), randomTag()));
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            m_temporary = candidate;
            if (info.exists())
                QFile::setPermissions(m_temporary, QFile::permissions(m_target));
            return;
        }
        if (errno != EEXIST)
            throw std::runtime_error(fmt::format("Can't create a file in '{}': {}", info.absolutePath(),
                                                 std::strerror(errno)));
    }
    throw std::runtime_error(fmt::format("Can't create a file in '{}'", info.absolutePath()));
}

OutputFile::~OutputFile()
{
    discard();
}

void OutputFile::commit()
{
    if (m_temporary.isEmpty())
        throw std::logic_error("OutputFile::commit without a temporary file");
    // rename() replaces the target in one step.
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        throw std::runtime_error(fmt::format("Can't move '{}' to '{}': {}", m_temporary, m_target,
                                             std::strerror(errno)));
    m_temporary.clear();
}

void OutputFile::discard()
{
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}
