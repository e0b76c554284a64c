#pragma once
// The volume control: the progress slider's click and drag handling on an
// integer range, telling when the mouse leaves so its popup can close.

#include "ui/playback/VideoProgressSlider.h"

class VolumeSlider : public VideoProgressSlider {
    Q_OBJECT
public:
    using VideoProgressSlider::VideoProgressSlider;

signals:
    void mouseLeaved();

protected:
    void leaveEvent(QEvent* event) override;
};
