// Starts the application: names, command line, log level, the main window
// and the event loop.
#include <QApplication>

#include "logging/Logging.h"
#include "logging/QStringFormatter.h"
#include "ui/shell/CommandLineOptions.h"
#include "ui/shell/MainWindow.h"

static const std::string logger = "ui.Main";

namespace {

int logLevelFromName(const QString& name)
{
    const std::pair<const char*, int> levels[] = {
        {"error", logging::Error}, {"warn", logging::Warn},   {"info", logging::Info},
        {"debug", logging::Debug}, {"trace", logging::Trace},
    };
    for (const auto& [levelName, level] : levels) {
        if (name == levelName)
            return level;
    }
    LOG_ERROR(logger, "Unknown log level {}, use debug", name);
    return logging::Debug;
}

} // namespace

int main(int argc, char* argv[])
{
    // The map's web view shares its OpenGL context with the rest.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Velmora");
    QCoreApplication::setApplicationName("Velmora DVR Player");
    QCoreApplication::setApplicationVersion("1.3.12.856");

    CommandLineOptions& options = CommandLineOptions::instance();
    options.parse();
    logging::setLevel(logLevelFromName(options.logLevel));

    MainWindow window;
    window.show();
    return app.exec();
}
