#pragma once
// Where "save video" puts each file of the chosen recordings: the folder,
// the file's own name and, when a name is taken, one "-n" shared by all the
// files of that recording.

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/Playlist.h"
#include "ui/export/FileCopier.h"

// Every file of the recordings: videos, rear videos and tracks.
QStringList recordingFiles(const std::vector<std::shared_ptr<const Playlist::RawItem>>& recordings);

// Pairs in the order video, rear video, track for each recording. A name is
// taken when the file exists or an earlier recording of the batch got it.
FileCopierCommandVector planCopy(const QString& folder,
                                 const std::vector<std::shared_ptr<const Playlist::RawItem>>& recordings);
