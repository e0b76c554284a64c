#pragma once
// How a cut is written: chosen in the encoding settings dialog and completed
// by the main window with the picture's rotation.

#include <QString>

struct EncodingOptions {
    bool onlyVideo = false;
    // false: copy the streams; true: decode and re-encode.
    bool forceReencoding = false;
    // 0 main, 1 rear.
    int camera = 0;
    // The output file; its suffix chooses the container.
    QString filePath;
    // Quarter turns 0 to 3 of the picture as shown on screen.
    int rotation = 0;
};
