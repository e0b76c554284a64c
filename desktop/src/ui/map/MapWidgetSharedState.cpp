#include "ui/map/MapWidgetSharedState.h"

#include <QCoreApplication>
#include <QLocale>

#include "ui/map/MapChannelMessages.h"
#include "ui/map/MapStartCoordinates.h"

MapWidgetSharedState::MapWidgetSharedState(QObject* parent)
    : QObject(parent)
{
}

QVariantMap MapWidgetSharedState::settings() const
{
    return settingsMessage(QLocale().name().left(2), userCapital(), zoomInText(), zoomOutText());
}

QString MapWidgetSharedState::zoomInText()
{
    return QCoreApplication::translate("MapWidget", "Zoom in");
}

QString MapWidgetSharedState::zoomOutText()
{
    return QCoreApplication::translate("MapWidget", "Zoom out");
}

void MapWidgetSharedState::init()
{
    emit initialized();
}

void MapWidgetSharedState::onCoordinates(double longitude, double latitude)
{
    emit coordinatesReceived(longitude, latitude);
}
