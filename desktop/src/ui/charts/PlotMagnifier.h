#pragma once
// Wheel zoom on the time axis around the time under the mouse, kept inside
// the chart's x limits and stopping at a span of one second.

#include <QPointF>

#include <qwt_plot_magnifier.h>

class PlotMagnifier : public QwtPlotMagnifier {
    Q_OBJECT
public:
    static constexpr double kMinimumSpanSeconds = 1.0;

    using QwtPlotMagnifier::QwtPlotMagnifier;

protected:
    void rescale(double factor) override;
    void widgetWheelEvent(QWheelEvent* event) override;

private:
    QPointF m_wheelPos; // canvas coordinates of the last wheel event
};
