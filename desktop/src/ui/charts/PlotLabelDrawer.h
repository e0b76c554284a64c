#pragma once
// Axis labels without backbone or ticks, thinned until they do not overlap.

#include <qwt_scale_draw.h>

class QTrackPlot;

class PlotLabelDrawer : public QwtScaleDraw {
public:
    void draw(QPainter* painter, const QPalette& palette) const override;
    // Neighbouring ticks whose labels would read the same; the second is skipped.
    virtual bool isSameLabel(double a, double b) const;
};

// Times of day: UTC while the chart has no range, local time with one.
class PlotXLabelDrawer : public PlotLabelDrawer {
public:
    explicit PlotXLabelDrawer(const QTrackPlot* plot);

    void draw(QPainter* painter, const QPalette& palette) const override;
    QwtText label(double value) const override;
    bool isSameLabel(double a, double b) const override;

private:
    bool showsUtc() const;

    const QTrackPlot* m_plot;
    mutable bool m_drawnUtc = true;
};

// Whole numbers.
class PlotYLabelDrawer : public PlotLabelDrawer {
public:
    QwtText label(double value) const override;
    bool isSameLabel(double a, double b) const override;
};
