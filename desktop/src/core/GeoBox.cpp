#include "core/GeoBox.h"

#include <cmath>

void GeoBox::expand(double m)
{
    if (!(m > 0.0))
        return;
    latMin -= m;
    latMax += m;
    const double mid = (latMin + latMax) / 2.0 * kRadiansPerDegree;
    const double d = m / std::cos(mid);
    lonMin -= d;
    lonMax += d;
}

std::pair<double, double> GeoPoint::projectOnSegment(const GeoPoint& a, const GeoPoint& b, double k) const
{
    const double ax = (b.longitude - a.longitude) * k;
    const double ay = b.latitude - a.latitude;
    const double len = ax * ax + ay * ay;
    const double px = (longitude - a.longitude) * k;
    const double py = latitude - a.latitude;
    const double s = px * ax + py * ay;
    if (s <= 0.0)
        return {0.0, std::sqrt(px * px + py * py)};
    if (s >= len) {
        const double dx = (longitude - b.longitude) * k;
        const double dy = latitude - b.latitude;
        return {1.0, std::sqrt(dx * dx + dy * dy)};
    }
    const double t = s / len;
    // t × (B − A) directly: dividing t × ax by k would give NaN at k = 0.
    const double footLon = a.longitude + t * (b.longitude - a.longitude);
    const double footLat = a.latitude + t * ay;
    const double dx = (longitude - footLon) * k;
    const double dy = latitude - footLat;
    return {t, std::sqrt(dx * dx + dy * dy)};
}
