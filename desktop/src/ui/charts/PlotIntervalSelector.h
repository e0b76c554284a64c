#pragma once
// The interval chosen on the track charts: Shift + left click sets its
// start, Shift + right click its end; every chart shows both lines and the
// shaded interval. With no chart visible the interval stays null.

#include <map>
#include <vector>

#include <QObject>
#include <QPointF>

#include "core/TimeInterval.h"

class QTrackPlot;
class QwtPlotMarker;
class QwtPlotPicker;
class QwtPlotShapeItem;

class PlotIntervalSelector : public QObject {
    Q_OBJECT
public:
    // The start stays at least this far (seconds) before the end.
    static constexpr double kMinimumSeconds = 0.25;

    explicit PlotIntervalSelector(const std::map<int, QTrackPlot*>* plots);
    ~PlotIntervalSelector() override;

    TimeInterval<0> interval() const { return m_interval; }
    void retranslate();

signals:
    void intervalChanged();

private slots:
    void onLeftPicker(QPointF point);
    void onRightPicker(QPointF point);

private:
    void updateShapes();
    void replotAll();

    const std::map<int, QTrackPlot*>* m_plots;
    TimeInterval<0> m_interval;
    std::vector<QwtPlotMarker*> m_leftMarkers;
    std::vector<QwtPlotMarker*> m_rightMarkers;
    std::vector<QwtPlotPicker*> m_leftPickers;
    std::vector<QwtPlotPicker*> m_rightPickers;
    std::vector<QwtPlotShapeItem*> m_shapes;
};
