#pragma once
// The file a cut writes. Everything goes to a temporary file in the target's
// folder, which replaces the target only when the job succeeds, so a failed
// or cancelled cut never destroys a file that was there.

#include <QByteArray>
#include <QString>
#include <QStringList>

// A path as FFmpeg must get it: absolute, in the file system's encoding, so
// that no part of it can be taken for a protocol name.
QByteArray ffmpegPath(const QString& path);

// A path's form for telling files apart: canonical (for a missing file its
// folder's canonical path and its name), case-folded, since camera cards are
// FAT and so the same file may be named in any case.
QString comparablePath(const QString& path);

// The first of the files that may be the same file as the target, or a null
// string when none is.
QString sameFileAmong(const QString& target, const QStringList& files);

// True when something already has the name: a file, a folder, or a link,
// even one that leads nowhere.
bool isTaken(const QString& path);

class OutputFile {
public:
    // Refuses (std::runtime_error) a target that is one of the inputs, and
    // creates the temporary file.
    OutputFile(const QString& target, const QStringList& inputs);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& targetPath() const { return m_target; }
    const QString& temporaryPath() const { return m_temporary; }

    // Moves the temporary file over the target; throws when that fails.
    void commit();
    // Removes the temporary file (also done by the destructor unless committed).
    void discard();

private:
    QString m_target;
    QString m_temporary;
};
