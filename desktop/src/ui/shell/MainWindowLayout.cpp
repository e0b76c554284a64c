// Which cameras are shown, and how the outputs are laid out.
#include "ui/shell/MainWindow.h"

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
