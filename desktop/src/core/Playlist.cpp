#include "core/Playlist.h"

const std::map<int, QString> Playlist::kindFolders{
    {Playlist::RecordingKind::Normal, QStringLiteral("Normal/")},
    {Playlist::RecordingKind::Parking, QStringLiteral("Parking/")},
    {Playlist::RecordingKind::Event, QStringLiteral("Event/")},
};
