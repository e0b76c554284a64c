#pragma once
// A temporary folder removed with everything in it when the object goes.

#include <QString>
#include <QTemporaryDir>

namespace support {

class TempDir {
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    // Absolute path of a name inside the folder.
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Writes bytes to a file inside the folder (parent folders are made).
    QString write(const QString& name, const QByteArray& bytes) const;
    // Makes a folder inside (with parents) and returns its path.
    QString mkdir(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

} // namespace support
