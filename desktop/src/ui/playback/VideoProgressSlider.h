#pragma once
// The progress bar under the video: slider units 0..1,000,000 stand for the
// playing range. Turns clicks and drags into times, rate-limits the seeks a
// drag causes and shows the time under the mouse.

#include <functional>

#include <QDateTime>
#include <QLabel>
#include <QSlider>
#include <QTimer>

#include "core/Optional.h"
#include "core/TimeInterval.h"

class VideoProgressSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int kMaximum = 1'000'000;
    static constexpr int kDragDelayMs = 100;

    explicit VideoProgressSlider(QWidget* parent = nullptr);

    // The integer range stays reachable for sliders that are not timelines.
    using QSlider::setRange;
    void setRange(const TimeInterval<0>& range);

    QDateTime position() const;
    void setPosition(const QDateTime& time);
    // Exactly one positionChanged results, also when the value does not move.
    void setPositionAndNotify(const QDateTime& time);
    void reset();

    QDateTime timeOfValue(int value) const;
    int valueOfTime(const QDateTime& time) const;

    // Hover-label text of a time; empty means no hover label. Set by the
    // playback controller that drives the slider.
    std::function<QString(const QDateTime&)> m_textFormatter;

signals:
    void positionChanged(QDateTime position);
    void mousePressed();
    void mouseReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void onValueChanged(int value);
    void onValueChangedDelayingTimer();

private:
    int valueOfPoint(const QPoint& point) const;
    void showHoverLabel(const QPoint& point, const QPoint& globalPoint);

    QDateTime m_begin;
    QDateTime m_end;
    double m_msPerStep = 0.0;
    bool m_pressed = false;
    QTimer m_delayTimer;
    QLabel m_hoverLabel;
    Optional<QDateTime> m_hoverTime;
};
