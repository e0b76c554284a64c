// mainwindow-probe FOLDER write|read: opens the main window in the run folder
// FOLDER (made by the test), waits until it is usable, then
//   write: changes size, splitter, charts and the rear camera, and closes it;
//   read:  leaves it as restored.
// Either way the last line is the window's layout as JSON.
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSplitter>
#include <QWidget>

#include "MainWindowFixture.h"

namespace {

QJsonObject layoutOf(MainWindow& window)
{
    auto sizes = [&](const char* name) {
        QJsonArray sizes;
        for (int size : mw::child<QSplitter>(window, name)->sizes())
            sizes.append(size);
        return sizes;
    };
    return QJsonObject{
        {"width", window.width()},
        {"height", window.height()},
        {"mainSplitter", sizes("mainSplitter")},
        {"middleContainerSplitter", sizes("middleContainerSplitter")},
        {"charts", QJsonArray::fromStringList(mw::shownCharts(window))},
        {"speedChecked", mw::child<QAction>(window, "actionShowSpeedPlot")->isChecked()},
        {"altitudeChecked", mw::child<QAction>(window, "actionShowAltitudePlot")->isChecked()},
        {"mainCamera", mw::child<QAction>(window, "actionShowMainCamera")->isChecked()},
        {"rearCamera", mw::child<QAction>(window, "actionShowRearCamera")->isChecked()},
        {"chartAreaMinimum", mw::child<QWidget>(window, "bottomContainer")->minimumHeight()},
    };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[2] != "write" && args[2] != "read")) {
        std::fprintf(stderr, "usage: mainwindow-probe FOLDER write|read\n");
        return 2;
    }
    mw::RunFolder::enter(args[1]);
    mw::Offline offline;
    auto window = mw::makeWindow();
    if (!mw::showUntilUsable(*window)) {
        std::fprintf(stderr, "the window never became usable\n");
        return 1;
    }
    if (args[2] == "write") {
        window->resize(1300, 800);
        mw::waitUntil([&] { return window->size() == QSize(1300, 800); });
        mw::child<QSplitter>(*window, "mainSplitter")->setSizes({560, 720});
        mw::child<QSplitter>(*window, "middleContainerSplitter")->setSizes({470, 290});
        mw::child<QAction>(*window, "actionShowAltitudePlot")->trigger();
        mw::child<QAction>(*window, "actionShowSpeedPlot")->trigger();
        mw::child<QAction>(*window, "actionShowRearCamera")->trigger();
        window->close();
    }
    std::printf("%s\n", QJsonDocument(layoutOf(*window)).toJson(QJsonDocument::Compact).constData());
    return 0;
}
