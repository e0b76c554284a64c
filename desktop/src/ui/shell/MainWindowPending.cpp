// Slots and steps whose behaviour comes with the opening, controls, layout
// and jobs work; until then each only says that it was reached.
#include "ui/shell/MainWindow.h"

#include "logging/Logging.h"

static const std::string logger = "ui.MainWindow";

#define NOT_WIRED_YET() LOG_DEBUG(logger, "MainWindow::{}() is not wired yet", __func__)

void MainWindow::onActionCheckUpdate()
{
    NOT_WIRED_YET();
}

void MainWindow::onSaveVideoFrame(std::set<size_t>)
{
    NOT_WIRED_YET();
}

void MainWindow::onSaveWindow()
{
    NOT_WIRED_YET();
}

void MainWindow::onSavePlaylistItem()
{
    NOT_WIRED_YET();
}

void MainWindow::onEncodeDone(bool)
{
    NOT_WIRED_YET();
}

void MainWindow::onCopyingDone(bool)
{
    NOT_WIRED_YET();
}

void MainWindow::onTrackSaveDone(bool)
{
    NOT_WIRED_YET();
}

void MainWindow::onBackgroundOperationCanceled(QObject*)
{
    NOT_WIRED_YET();
}

void MainWindow::onBackgroundOperationCanceledBySender()
{
    NOT_WIRED_YET();
}

void MainWindow::onBackgroundOperationProgress(int)
{
    NOT_WIRED_YET();
}

void MainWindow::cutCurrentItem()
{
    NOT_WIRED_YET();
}

void MainWindow::onSaveTrack(TrackExtracter::TrackType)
{
    NOT_WIRED_YET();
}

void MainWindow::onAppUpdaterStarted()
{
    NOT_WIRED_YET();
}

void MainWindow::onAppUpdaterFinished(QString)
{
    NOT_WIRED_YET();
}
