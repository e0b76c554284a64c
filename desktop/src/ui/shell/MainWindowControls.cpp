// The playback controls of the video toolbar and the control panel.
#include "ui/shell/MainWindow.h"

#include "ui_VideoProgressBar.h"

void MainWindow::updateVolumeButtons()
{
    const double volume =
        static_cast<double>(m_progressBarUi->volumeSlider->value()) / m_progressBarUi->volumeSlider->maximum();
    m_progressBarUi->volumeHighButton->setVisible(volume >= 0.5);
    m_progressBarUi->volumeMediumButton->setVisible(volume > 0 && volume < 0.5);
    m_progressBarUi->volumeMutedButton->setVisible(volume == 0);
}
