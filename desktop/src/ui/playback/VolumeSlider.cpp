#include "ui/playback/VolumeSlider.h"

void VolumeSlider::leaveEvent(QEvent* /*event*/)
{
    // No hover label here, so the base handling is not needed.
    if (!isHidden())
        emit mouseLeaved();
}
