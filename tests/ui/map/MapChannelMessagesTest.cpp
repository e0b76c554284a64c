#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QVariantList>

#include "ui/map/MapChannelMessages.h"

namespace {

TrackPosition at(std::int64_t ticks, double longitude, double latitude)
{
    TrackPosition p;
    p.timestamp = ticks;
    p.longitude = longitude;
    p.latitude = latitude;
    return p;
}

} // namespace

TEST(MapChannelMessages, RouteIsAListOfCapturedSecondsAndCoordinates)
{
    const QVariant route = routeMessage({at(16'999'999'999'999'999, 37.5, 55.25), at(29'999'999, -0.5, -1.5)});
    ASSERT_EQ(route.type(), QVariant::Map);
    const QVariantList positions = route.toMap().value("positions").toList();
    ASSERT_EQ(positions.size(), 2);

    const QVariantMap first = positions[0].toMap();
    EXPECT_EQ(first.keys(), (QStringList{"captured", "coordinates"}));
    EXPECT_EQ(first["captured"].userType(), QMetaType::LongLong);
    EXPECT_EQ(first["captured"].toLongLong(), 1'699'999'999LL); // ticks truncated to seconds
    EXPECT_EQ(positions[1].toMap()["captured"].toLongLong(), 2);

    const QVariantMap coordinates = positions[1].toMap()["coordinates"].toMap();
    EXPECT_EQ(coordinates.keys(), (QStringList{"latitude", "longitude"}));
    EXPECT_EQ(coordinates["longitude"].userType(), QMetaType::Double);
    EXPECT_EQ(coordinates["longitude"].toDouble(), -0.5);
    EXPECT_EQ(coordinates["latitude"].toDouble(), -1.5);

    // What the page receives.
    const QJsonObject json = QJsonValue::fromVariant(route).toObject();
    EXPECT_EQ(json["positions"].toArray()[0].toObject()["captured"].toDouble(), 1699999999.0);
    EXPECT_EQ(QJsonValue::fromVariant(routeMessage({})).toObject()["positions"].toArray().size(), 0);
    EXPECT_TRUE(QJsonValue::fromVariant(QVariant()).isNull()); // "no track" arrives as null
}

TEST(MapChannelMessages, MarksAndSettings)
{
    const QVariant marks = marksMessage({{1.5, 2.5, 0.75}, {3.0, 4.0, -3.0}});
    ASSERT_EQ(marks.type(), QVariant::List);
    ASSERT_EQ(marks.toList().size(), 2);
    const QVariantMap mark = marks.toList()[0].toMap();
    EXPECT_EQ(mark.keys(), (QStringList{"angle", "coordinates"}));
    EXPECT_EQ(mark["angle"].toDouble(), 0.75);
    EXPECT_EQ(mark["coordinates"].toMap()["longitude"].toDouble(), 1.5);
    EXPECT_EQ(mark["coordinates"].toMap()["latitude"].toDouble(), 2.5);
    EXPECT_TRUE(QJsonValue::fromVariant(marksMessage({})).isArray());

    const QVariantMap settings = settingsMessage("pl", {52.2, 21.0}, "Przybliż", "Oddal");
    EXPECT_EQ(settings.keys(), (QStringList{"capital", "language", "text"}));
    EXPECT_EQ(settings["language"].toString(), "pl");
    EXPECT_EQ(settings["capital"].toMap()["latitude"].toDouble(), 52.2);
    EXPECT_EQ(settings["capital"].toMap()["longitude"].toDouble(), 21.0);
    EXPECT_EQ(settings["text"].toMap()["zoomIn"].toString(), "Przybliż");
    EXPECT_EQ(settings["text"].toMap()["zoomOut"].toString(), "Oddal");
}
