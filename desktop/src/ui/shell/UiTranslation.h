#pragma once
// The translation of the user interface: "video-player-ui.<locale>.qm" in
// the current directory, chosen by the default locale.

#include <memory>

#include <QTranslator>

// Loads the default locale's translation; false (texts stay English) when
// no file fits.
bool loadUiTranslation(QTranslator& translator);

// The start-up translator: loaded for the default locale and installed even
// when no file was found. Keep it until the application object is gone.
std::unique_ptr<QTranslator> installUiTranslation();
