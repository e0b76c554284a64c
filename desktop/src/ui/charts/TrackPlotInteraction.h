#pragma once
// The interaction set of a chart: grid, magnifier and panner on its canvas.
// Qt parents and the plot own the objects; this only keeps them together.

class QTrackPlot;
class QwtPlotGrid;
class PlotMagnifier;
class QTrackPlotPanner;

struct TrackPlotInteraction {
    QTrackPlot* plot = nullptr;
    QwtPlotGrid* grid = nullptr;
    PlotMagnifier* magnifier = nullptr;
    QTrackPlotPanner* panner = nullptr;
};

TrackPlotInteraction setupTrackPlot(QTrackPlot* plot);
