#pragma once
// The chart widget of the track charts: grid, horizontal panning and wheel
// zoom on the time axis, both kept inside the playing range (the x limits).

#include <memory>

#include <qwt_plot.h>

class QLayout;
struct TrackPlotInteraction;

class QTrackPlot : public QwtPlot {
    Q_OBJECT
public:
    QTrackPlot(QLayout* layout, int yMax);
    ~QTrackPlot() override;

    // Unix seconds; both 0 until a chart controller sets them.
    double xMin() const { return m_xMin; }
    double xMax() const { return m_xMax; }
    void setXLimits(double xMin, double xMax);
    bool hasXLimits() const { return m_xMin != 0.0 || m_xMax != 0.0; }

    void replot() override;

signals:
    void clicked(double seconds);
    void reploted();
    void resized();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double m_xMin = 0.0;
    double m_xMax = 0.0;
    std::unique_ptr<TrackPlotInteraction> m_interaction;
};

// The placeholder shown when no other chart is visible.
class EmptyPlot : public QTrackPlot {
    Q_OBJECT
public:
    using QTrackPlot::QTrackPlot;
};
