#pragma once
// Chart types, shared by the main window's chart map and the chart controllers.

namespace ChartType {
enum : int {
    Empty = 0,
    Speed = 1,
    Satellites = 2,
    Altitude = 3,
    Hdop = 4,
    Pdop = 5,
    Vdop = 6,
};
}
