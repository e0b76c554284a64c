#pragma once
// What one item row of a playlist tab shows, computed once when the model is
// built so that painting never walks track data.

#include <QString>
#include <QTime>
#include <QtGlobal>

#include "core/GeoBox.h"
#include "core/Optional.h"

struct PrintableItem {
    Optional<QTime> start;
    Optional<QTime> end;
    Optional<GeoPoint> startPosition; // first track position inside the row's interval
    Optional<GeoPoint> endPosition;   // last one
    QString text;                     // shown only when there are no times nor positions
    Optional<double> routeLength;     // metres
    qint64 duration = 0;              // seconds
};
