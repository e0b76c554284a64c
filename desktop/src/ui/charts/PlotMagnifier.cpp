#include "ui/charts/PlotMagnifier.h"

#include <algorithm>
#include <cmath>

#include <QWheelEvent>

#include <qwt_scale_map.h>
#include <qwt_transform.h>

#include "ui/charts/QTrackPlot.h"

void PlotMagnifier::widgetWheelEvent(QWheelEvent* event)
{
    m_wheelPos = event->position();
    QwtPlotMagnifier::widgetWheelEvent(event);
}

void PlotMagnifier::rescale(double factor)
{
    factor = std::abs(factor);
    if (factor == 1.0 || factor == 0.0)
        return;
    auto* chart = static_cast<QTrackPlot*>(plot());
    const int width = chart->canvas()->width();
    const double share = width > 0 ? m_wheelPos.x() / width : 0.5;

    bool changed = false;
    const bool autoReplot = chart->autoReplot();
    chart->setAutoReplot(false);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (!isAxisEnabled(axis))
            continue;
        const QwtScaleMap map = chart->canvasMap(axis);
        double lower = map.s1();
        double upper = map.s2();
        if (map.transformation()) {
            lower = map.transformation()->transform(lower);
            upper = map.transformation()->transform(upper);
        }
        const double pivot = lower + (upper - lower) * share;
        lower = pivot - (pivot - lower) * factor;
        upper = pivot + (upper - pivot) * factor;
        if (map.transformation()) {
            lower = map.transformation()->invTransform(lower);
            upper = map.transformation()->invTransform(upper);
        }
        lower = std::max(lower, chart->xMin());
        upper = std::min(upper, chart->xMax());
        if (axis == QwtPlot::xBottom && upper - lower < kMinimumSpanSeconds)
            continue;
        chart->setAxisScale(axis, lower, upper);
        changed = true;
    }
    chart->setAutoReplot(autoReplot);
    if (changed)
        chart->replot();
}
