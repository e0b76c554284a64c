#include "ui/charts/QTrackPlotPanner.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>

#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

#include "ui/charts/QTrackPlot.h"

void QTrackPlotPanner::widgetMousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QwtPlotPanner::widgetMousePressEvent(event);
        return;
    }
    // The base panner (which drags a pixmap) is never started.
    m_pressPos = m_lastPos = event->localPos();
    m_moved = false;
    event->accept();
}

void QTrackPlotPanner::widgetMouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) {
        QwtPlotPanner::widgetMouseMoveEvent(event);
        return;
    }
    auto* chart = static_cast<QTrackPlot*>(plot());
    const QwtScaleDiv before = chart->axisScaleDiv(QwtPlot::xBottom);
    // Without limits there is no range to pan in.
    if (chart->hasXLimits()) {
        const QwtScaleMap map = chart->canvasMap(QwtPlot::xBottom);
        const double lower = before.lowerBound();
        const double upper = before.upperBound();
        double dx = event->localPos().x() - m_lastPos.x();
        if (!(lower < chart->xMin() && upper > chart->xMax())) {
            dx = std::min(dx, map.transform(lower) - map.transform(chart->xMin()));
            dx = std::max(dx, map.transform(upper) - map.transform(chart->xMax()));
        }
        const int step = static_cast<int>(dx);
        if (step != 0)
            emit panned(step, 0);
    }
    m_lastPos = event->localPos();
    if (chart->axisScaleDiv(QwtPlot::xBottom) != before)
        m_moved = true;
    event->accept();
}

void QTrackPlotPanner::widgetMouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QwtPlotPanner::widgetMouseReleaseEvent(event);
        return;
    }
    auto* chart = static_cast<QTrackPlot*>(plot());
    const bool near = std::abs(event->localPos().x() - m_pressPos.x()) < kClickTolerancePx;
    // Shift + click belongs to the interval selector.
    if (!m_moved && near && !(event->modifiers() & Qt::ShiftModifier)) {
        const int x = static_cast<int>(event->localPos().x());
        emit chart->clicked(chart->invTransform(QwtPlot::xBottom, x));
    }
    QwtPlotPanner::widgetMouseReleaseEvent(event);
    event->accept();
    m_moved = false;
}
