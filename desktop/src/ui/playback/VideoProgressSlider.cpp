#include "ui/playback/VideoProgressSlider.h"

#include <cmath>

#include <QMouseEvent>
#include <QSignalBlocker>

VideoProgressSlider::VideoProgressSlider(QWidget* parent)
    : QSlider(parent)
    , m_hoverLabel(this, Qt::ToolTip)
{
    setMaximum(0);
    setMouseTracking(true);
    m_delayTimer.setSingleShot(true);
    m_hoverLabel.setStyleSheet("border: 1px solid black; background-color:white");
    m_hoverLabel.hide();
    connect(&m_delayTimer, &QTimer::timeout, this, &VideoProgressSlider::onValueChangedDelayingTimer);
    connect(this, &QSlider::valueChanged, this, &VideoProgressSlider::onValueChanged);
}

void VideoProgressSlider::setRange(const TimeInterval<0>& range)
{
    setMaximum(kMaximum);
    m_begin = range.begin;
    m_end = range.end;
    m_msPerStep = static_cast<double>(m_begin.msecsTo(m_end)) / kMaximum;
}

QDateTime VideoProgressSlider::timeOfValue(int value) const
{
    if (value < 0)
        return m_begin;
    if (value > kMaximum)
        return m_end;
    return m_begin.addMSecs(static_cast<qint64>(value * m_msPerStep));
}

int VideoProgressSlider::valueOfTime(const QDateTime& time) const
{
    if (time < m_begin)
        return 0;
    if (time > m_end)
        return maximum();
    // A zero-length range has no steps: everything in it is its begin.
    if (m_msPerStep <= 0.0)
        return 0;
    return static_cast<int>(std::floor(m_begin.msecsTo(time) / m_msPerStep + 0.5));
}

QDateTime VideoProgressSlider::position() const
{
    return timeOfValue(value());
}

void VideoProgressSlider::setPosition(const QDateTime& time)
{
    setValue(valueOfTime(time));
}

void VideoProgressSlider::setPositionAndNotify(const QDateTime& time)
{
    const int v = valueOfTime(time);
    if (v != value())
        setValue(v);
    else
        emit positionChanged(time);
}

void VideoProgressSlider::reset()
{
    setValue(0);
    setMaximum(0);
    m_textFormatter = nullptr;
    m_hoverLabel.hide();
    m_hoverTime.reset();
}

int VideoProgressSlider::valueOfPoint(const QPoint& point) const
{
    const double span = maximum() - minimum();
    if (orientation() == Qt::Horizontal)
        return static_cast<int>(minimum() + span * point.x() / width());
    return static_cast<int>(minimum() + span * (height() - point.y()) / height());
}

void VideoProgressSlider::onValueChanged(int value)
{
    emit positionChanged(m_begin.addMSecs(static_cast<qint64>(value * m_msPerStep)));
}

void VideoProgressSlider::onValueChangedDelayingTimer()
{
    emit valueChanged(value());
}

void VideoProgressSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    emit mousePressed();
    m_delayTimer.stop();
    setValue(valueOfPoint(event->pos()));
    event->accept();
}

void VideoProgressSlider::mouseMoveEvent(QMouseEvent* event)
{
    const int pointValue = valueOfPoint(event->pos());
    if (m_pressed && pointValue != value()) {
        {
            // The seek waits for the timer, so a drag seeks at most every 100 ms.
            const QSignalBlocker blocker(this);
            setValue(pointValue);
        }
        if (!m_delayTimer.isActive())
            m_delayTimer.start(kDragDelayMs);
    }
    if (m_textFormatter)
        showHoverLabel(event->pos(), event->globalPos());
}

void VideoProgressSlider::showHoverLabel(const QPoint& point, const QPoint& globalPoint)
{
    const QDateTime time = timeOfValue(valueOfPoint(point));
    if (m_hoverTime && *m_hoverTime == time)
        return;
    m_hoverLabel.setText(m_textFormatter(time));
    m_hoverLabel.adjustSize();
    const int top = mapToGlobal(QPoint(0, 0)).y();
    m_hoverLabel.move(globalPoint.x() - m_hoverLabel.width() / 2, top - m_hoverLabel.height());
    m_hoverLabel.show();
    m_hoverTime = time;
}

void VideoProgressSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QSlider::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    if (m_delayTimer.isActive()) {
        // The last drag position is never lost.
        m_delayTimer.stop();
        emit valueChanged(value());
    }
    emit mouseReleased();
    event->accept();
}

void VideoProgressSlider::leaveEvent(QEvent* event)
{
    m_hoverLabel.hide();
    m_hoverTime.reset();
    QSlider::leaveEvent(event);
}
