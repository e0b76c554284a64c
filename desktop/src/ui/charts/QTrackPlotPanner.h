#pragma once
// Horizontal panning that moves the scales directly and never leaves the
// chart's x limits; a plain click (no pan, no Shift) becomes clicked().

#include <QPointF>

#include <qwt_plot_panner.h>

class QTrackPlotPanner : public QwtPlotPanner {
    Q_OBJECT
public:
    // A release this far (pixels, horizontally) from its press is a drag.
    static constexpr int kClickTolerancePx = 32;

    using QwtPlotPanner::QwtPlotPanner;

protected:
    void widgetMousePressEvent(QMouseEvent* event) override;
    void widgetMouseMoveEvent(QMouseEvent* event) override;
    void widgetMouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF m_pressPos;
    QPointF m_lastPos;
    bool m_moved = false;
};
