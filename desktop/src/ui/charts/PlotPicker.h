#pragma once
// The chart's mouse tracker: the time under the mouse and the track value
// there. Used by the chart controller only.

#include <qwt_plot_picker.h>

class QwtPlotCurve;

class PlotPicker : public QwtPlotPicker {
public:
    PlotPicker(const QwtPlotCurve* curve, int unitIndex, bool showDate, QWidget* canvas);

protected:
    QwtText trackerText(const QPoint& pos) const override;

private:
    const QwtPlotCurve* m_curve;
    int m_unitIndex;
    bool m_showDate;
};
