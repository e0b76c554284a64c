#include "ui/charts/TrackPlotInteraction.h"

#include <QFontMetrics>

#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>

#include "ui/charts/PlotLabelDrawer.h"
#include "ui/charts/PlotMagnifier.h"
#include "ui/charts/QTrackPlot.h"
#include "ui/charts/QTrackPlotPanner.h"

TrackPlotInteraction setupTrackPlot(QTrackPlot* plot)
{
    TrackPlotInteraction set;
    set.plot = plot;

    set.grid = new QwtPlotGrid;
    set.grid->setPen(QColor(200, 200, 200), 1.0, Qt::SolidLine);
    set.grid->attach(plot);

    set.magnifier = new PlotMagnifier(plot->canvas());
    set.magnifier->setMouseButton(Qt::MiddleButton, Qt::NoModifier);
    set.magnifier->setAxisEnabled(QwtPlot::xBottom, true);
    set.magnifier->setAxisEnabled(QwtPlot::yLeft, false);
    // Wheel forward zooms in.
    set.magnifier->setWheelFactor(1.0 / set.magnifier->wheelFactor());

    set.panner = new QTrackPlotPanner(plot->canvas());
    set.panner->setMouseButton(Qt::LeftButton, Qt::NoModifier);
    set.panner->setAxisEnabled(QwtPlot::xBottom, true);
    set.panner->setAxisEnabled(QwtPlot::yLeft, false);
    set.panner->setOrientations(Qt::Horizontal);

    auto* xLabels = new PlotXLabelDrawer(plot);
    xLabels->setSpacing(0);
    plot->setAxisScaleDraw(QwtPlot::xBottom, xLabels);

    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft, QwtPlot::yRight})
        plot->plotLayout()->setCanvasMargin(0, axis);

    auto* yLabels = new PlotYLabelDrawer;
    yLabels->setMinimumExtent(5 * QFontMetrics(QFont()).horizontalAdvance('M'));
    plot->setAxisScaleDraw(QwtPlot::yLeft, yLabels);

    plot->updateLayout();
    return set;
}
