#include "ui/charts/QTrackPlot.h"

#include <QLayout>

#include "ui/charts/TrackPlotInteraction.h"

QTrackPlot::QTrackPlot(QLayout* layout, int yMax)
    : QwtPlot(layout->parentWidget())
{
    hide();
    m_interaction = std::make_unique<TrackPlotInteraction>(setupTrackPlot(this));
    layout->addWidget(this);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    setAxisScale(QwtPlot::yLeft, 0, yMax);
    // A chart controller shows the time axis while it draws a track.
    enableAxis(QwtPlot::xBottom, false);
}

QTrackPlot::~QTrackPlot() = default;

void QTrackPlot::setXLimits(double xMin, double xMax)
{
    m_xMin = xMin;
    m_xMax = xMax;
}

void QTrackPlot::replot()
{
    QwtPlot::replot();
    emit reploted();
}

void QTrackPlot::resizeEvent(QResizeEvent* event)
{
    QwtPlot::resizeEvent(event);
    emit resized();
}
