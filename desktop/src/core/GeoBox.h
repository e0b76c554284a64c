#pragma once
// Planar routines on geographic coordinates in degrees, good for distances of
// a few hundred metres.

#include <utility>

constexpr double kDegreesPerMetre = 8.998231847441977e-6; // 1° of latitude = 111,132.944 m
constexpr double kRadiansPerDegree = 0.017453292519943295;

struct GeoPoint {
    double longitude = 0.0;
    double latitude = 0.0;

    // {t, distance}: t in [0, 1] is the foot point's place along AB, distance
    // is this point's distance from the segment in degrees of latitude. k
    // scales longitude differences (callers pass the cosine of the latitude).
    std::pair<double, double> projectOnSegment(const GeoPoint& a, const GeoPoint& b, double k) const;
};

struct GeoBox {
    double lonMin = 0.0;
    double latMin = 0.0;
    double lonMax = 0.0;
    double latMax = 0.0;

    bool contains(double longitude, double latitude) const
    {
        return lonMin <= longitude && longitude <= lonMax && latMin <= latitude && latitude <= latMax;
    }
    // Grows the box by a margin given in degrees of latitude.
    void expand(double margin);
};
