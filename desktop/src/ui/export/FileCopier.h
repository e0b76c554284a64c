#pragma once
// Copies files, each to its own destination, as a job on the worker thread:
// progress in percent after each file, a cancel honoured between files. It
// never overwrites: a destination that exists, is one of the sources or is
// given twice fails the job before anything is copied.

#include <atomic>

#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

// (source path, destination path), in copying order.
using FileCopierCommandVector = QVector<QPair<QString, QString>>;

class FileCopier : public QObject {
    Q_OBJECT
public:
    FileCopier();

signals:
    void done(bool ok);
    void canceled();
    void progress(int percents);

public slots:
    // The whole job; ends with exactly one of done(true), done(false) or
    // canceled(). A cancel removes the files this job copied.
    void copy(FileCopierCommandVector copyCommands);
    // Any thread; takes effect before the next file.
    void cancel();

private:
    std::atomic<bool> m_canceled{false};
};
