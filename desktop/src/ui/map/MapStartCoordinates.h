#pragma once
// Where the map centres before any track is shown: the capital of the user's
// country, looked up by the country's Windows geographical location id.

#include <QLocale>

#include "core/Optional.h"

struct CapitalCoordinates {
    double latitude = 0.0;  // degrees, north positive
    double longitude = 0.0; // degrees, east positive
};

// The id used when the country is not in the table or not known.
constexpr int kFallbackGeoId = 203;

// The Windows GeoID of a nation, when it is one of the table's.
Optional<int> geoIdOfCountry(QLocale::Country country);

// The capital for a GeoID; an id missing from the table gives kFallbackGeoId's.
CapitalCoordinates capitalOfGeoId(int geoId);

// The capital of the system locale's country (not the UI language's).
CapitalCoordinates userCapital();
