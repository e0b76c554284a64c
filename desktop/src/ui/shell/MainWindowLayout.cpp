// Which cameras are shown, and how the outputs are laid out.
#include "ui/shell/MainWindow.h"

#include <QAction>

#include "media/VideoOutput.h"
#include "ui/playback/PlaybackController.h"
#include "ui_MainWindow.h"

void MainWindow::onActionShowMainCamera(bool checked)
{
    m_showMainCamera = checked;
    showMainCameraOutput();
}

void MainWindow::onActionShowRearCamera(bool checked)
{
    m_showRearCamera = checked;
    showRearCameraOutput();
}

void MainWindow::showMainCameraOutput()
{
    const bool shown = m_showMainCamera && m_playbackController;
    // The main camera's own frame entry only makes sense beside a rear one.
    m_saveCameraFrameActions[0]->setVisible(shown && m_playbackController->hasRearCamera());
    m_ui->actionRotateMainCamera->setEnabled(shown);
    m_videoOutputs[0]->widget()->setVisible(shown);
}

void MainWindow::showRearCameraOutput()
{
    const bool shown = m_showRearCamera && m_playbackController && m_playbackController->hasRearCamera();
    m_saveCameraFrameActions[1]->setVisible(shown);
    m_ui->actionRotateRearCamera->setEnabled(shown);
    m_videoOutputs[1]->widget()->setVisible(shown);
}
