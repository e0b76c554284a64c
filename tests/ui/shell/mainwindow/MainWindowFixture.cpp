#include "MainWindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QWebEngineProfile>

#include <map>

#include <qwt_scale_div.h>

#include "support/FileTree.h"
#include "support/Tools.h"
#include "ui/charts/QTrackPlot.h"

namespace mw {

RunFolder::RunFolder()
    : m_previous(QDir::currentPath())
{
    support::copyTree(support::runDir() + "/map/dist", m_dir.file("map/dist"));
    support::copyTree(support::runDir() + "/media", m_dir.file("media"));
    enter(m_dir.path());
}

RunFolder::~RunFolder()
{
    QDir::setCurrent(m_previous);
}

void RunFolder::installTranslation(const QString& language) const
{
    const QString name = "video-player-ui." + language + ".qm";
    QFile::copy(QString(DVR_TEST_QM_DIR) + "/" + name, m_dir.file(name));
}

void RunFolder::enter(const QString& path)
{
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora DVR Player");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path + "/config");
    QDir::setCurrent(path);
}

Offline::Offline()
{
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(this);
}

Offline::~Offline()
{
    QWebEngineProfile::defaultProfile()->setUrlRequestInterceptor(nullptr);
}

void Offline::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    if (!info.requestUrl().isLocalFile())
        info.block(true);
}

std::unique_ptr<MainWindow> makeWindow(std::shared_ptr<fake::State> storages)
{
    if (!storages)
        storages = std::make_shared<fake::State>();
    return std::make_unique<MainWindow>(std::make_unique<fake::Platform>(storages));
}

QStringList shownCharts(const MainWindow& window)
{
    // Told apart by the top of their value axis.
    const std::map<int, QString> kinds = {{100, "speed"}, {50, "satellites"}, {1000, "altitude"}, {20, "dop"}};
    QStringList shown;
    for (QTrackPlot* plot : window.findChildren<QTrackPlot*>()) {
        if (plot->isHidden())
            continue;
        plot->updateAxes();
        if (qobject_cast<EmptyPlot*>(plot)) {
            shown << "empty";
            continue;
        }
        const auto kind = kinds.find(qRound(plot->axisScaleDiv(QwtPlot::yLeft).upperBound()));
        shown << (kind == kinds.end() ? QString("unknown") : kind->second);
    }
    shown.sort();
    return shown;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool showUntilUsable(MainWindow& window)
{
    window.show();
    return waitUntil([&] { return window.isEnabled(); });
}

} // namespace mw
