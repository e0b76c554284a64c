// dvr-bench SUBCOMMAND ARGS...: measures one path of the program. Whatever it
// prints for people, its last line is one JSON object.
#include <QApplication>
#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>
#include <exception>
#include <memory>

#include "dvr-bench/Command.h"
#include "logging/Logging.h"

namespace {

void printJson(const QJsonObject& object)
{
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fflush(stdout);
    std::printf("%s\n", json.constData());
    std::fflush(stdout);
}

int usage()
{
    std::fprintf(stderr, "usage: dvr-bench SUBCOMMAND ARGS...\n");
    for (const auto& [name, command] : bench::commands())
        std::fprintf(stderr, "  %s %s\n", name.c_str(), command.usage.c_str());
    printJson({{"error", "usage"}});
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage();
    auto it = bench::commands().find(argv[1]);
    if (it == bench::commands().end())
        return usage();

    // What is measured is the work, not the log: only warnings and worse.
    logging::setLevel(logging::Warn);
    std::unique_ptr<QCoreApplication> app;
    if (it->second.needsGui) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments();
    args = args.mid(2);
    try {
        printJson(it->second.run(args));
        return 0;
    } catch (const std::exception& e) {
        printJson({{"error", QString::fromUtf8(e.what())}});
        return 1;
    }
}
