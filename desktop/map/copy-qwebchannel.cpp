// Writes Qt's web-channel client script, which Qt ships only as a resource
// inside its library, to the file named on the command line.
#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QWebChannel>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    // Keeps the library (and with it the resource) linked in.
    QWebChannel channel;

    QFile source(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qwebchannel.js resource not found\n");
        return 1;
    }
    const QByteArray script = source.readAll();
    QFile target(QFile::decodeName(argv[1]));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) || target.write(script) != script.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
