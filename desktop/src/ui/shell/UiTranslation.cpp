#include "ui/shell/UiTranslation.h"

#include <QCoreApplication>
#include <QLocale>

bool loadUiTranslation(QTranslator& translator)
{
    return translator.load(QLocale(), "video-player-ui", ".", "./", ".qm");
}

std::unique_ptr<QTranslator> installUiTranslation()
{
    auto translator = std::make_unique<QTranslator>();
    loadUiTranslation(*translator);
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
