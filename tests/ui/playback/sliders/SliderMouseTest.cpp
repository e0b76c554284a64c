// Clicks, drags, the drag rate limit and the hover label.
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "SliderFixture.h"
#include "ui/playback/VideoProgressSlider.h"
#include "ui/playback/VolumeSlider.h"

using namespace sliders;

namespace {

class SliderMouse : public ::testing::Test {
protected:
    SliderMouse()
    {
        slider.setOrientation(Qt::Horizontal);
        slider.setGeometry(100, 100, 1000, 20);
        slider.setRange(rangeOf(3'600'000));
    }

    QDateTime timeAt(int x) const { return slider.timeOfValue(x * 1000); }

    VideoProgressSlider slider;
    QSignalSpy positions{&slider, &VideoProgressSlider::positionChanged};
    QSignalSpy pressed{&slider, &VideoProgressSlider::mousePressed};
    QSignalSpy released{&slider, &VideoProgressSlider::mouseReleased};
};

TEST_F(SliderMouse, PressSeeksAtOnceAndDragWaitsForRelease)
{
    press(&slider, 100);
    EXPECT_EQ(pressed.count(), 1);
    ASSERT_EQ(positions.count(), 1);
    EXPECT_EQ(positions.takeFirst().at(0).toDateTime(), timeAt(100));

    for (int x : {200, 300, 400})
        moveHeld(&slider, x);
    EXPECT_EQ(positions.count(), 0); // the delay timer holds them
    EXPECT_EQ(slider.value(), 400'000);

    release(&slider, 400);
    ASSERT_EQ(positions.count(), 1); // the pending one, flushed
    EXPECT_EQ(positions.takeFirst().at(0).toDateTime(), timeAt(400));
    EXPECT_EQ(released.count(), 1);
}

TEST_F(SliderMouse, DelayedEmissionCarriesTheNewestValueOnce)
{
    press(&slider, 100);
    positions.clear();
    moveHeld(&slider, 200);
    moveHeld(&slider, 250);
    ASSERT_TRUE(positions.wait(2000));
    ASSERT_EQ(positions.count(), 1);
    EXPECT_EQ(positions.takeFirst().at(0).toDateTime(), timeAt(250));

    // Nothing pending: the release adds no emission.
    release(&slider, 250);
    EXPECT_EQ(positions.count(), 0);
    EXPECT_EQ(released.count(), 1);
}

TEST_F(SliderMouse, OtherButtonsAreNotSeeks)
{
    press(&slider, 500, Qt::RightButton);
    release(&slider, 500, Qt::RightButton);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(released.count(), 0);
    EXPECT_EQ(positions.count(), 0);
}

TEST_F(SliderMouse, HoverLabelShowsTimeAboveTheSlider)
{
    int calls = 0;
    slider.m_textFormatter = [&](const QDateTime& t) {
        ++calls;
        return t.toUTC().toString("hh:mm:ss");
    };
    slider.show();
    auto* label = slider.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);

    hover(&slider, 500);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "08:30:00");
    const QPoint top = slider.mapToGlobal(QPoint(0, 0));
    // Centred on the mouse, its bottom on the slider's top edge.
    EXPECT_EQ(label->pos().y() + label->height(), top.y());
    EXPECT_EQ(label->pos().x() + label->width() / 2, slider.mapToGlobal(QPoint(500, 0)).x());

    hover(&slider, 500); // same time: label left as it is
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(positions.count(), 0); // hovering never seeks

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&slider, &leave);
    EXPECT_FALSE(label->isVisible());
    hover(&slider, 500);
    EXPECT_EQ(calls, 2);
}

TEST_F(SliderMouse, WithinOneTimeTheLabelIsNotReset)
{
    // Half a millisecond per pixel: two neighbouring pixels share a time.
    slider.setRange(rangeOf(500));
    int calls = 0;
    slider.m_textFormatter = [&](const QDateTime&) { return QString::number(++calls); };
    hover(&slider, 0);
    hover(&slider, 1);
    EXPECT_EQ(calls, 1);
    hover(&slider, 2);
    EXPECT_EQ(calls, 2);
}

TEST(VolumeSlider, WorksWithoutTimeRangeAndReportsLeaving)
{
    VolumeSlider volume;
    volume.setOrientation(Qt::Horizontal);
    volume.setRange(0, 100);
    volume.setGeometry(0, 0, 200, 20);
    QSignalSpy values(&volume, &QSlider::valueChanged);
    QSignalSpy left(&volume, &VolumeSlider::mouseLeaved);

    press(&volume, 100);
    moveHeld(&volume, 150);
    release(&volume, 150);
    EXPECT_EQ(volume.value(), 75);
    ASSERT_EQ(values.count(), 2); // the press and the flushed drag
    EXPECT_EQ(values.at(1).at(0).toInt(), 75);

    QEvent leave(QEvent::Leave);
    volume.show();
    QApplication::sendEvent(&volume, &leave);
    EXPECT_EQ(left.count(), 1);
    volume.hide();
    QApplication::sendEvent(&volume, &leave);
    EXPECT_EQ(left.count(), 1);
}

} // namespace
