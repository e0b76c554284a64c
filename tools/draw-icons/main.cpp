// Draws every image of the style sheets, forms and list rows into a folder:
//   draw-icons OUTPUT_DIR [SHEET.png]
// State sets get _over, _p and _disabled in the state colours. The optional
// sheet shows every image on a grey ground, to look them over.
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include "Glyphs.h"

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2 && argc != 3) {
        err << "usage: draw-icons OUTPUT_DIR [SHEET.png]\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << "cannot create " << out.path() << "\n";
        return 1;
    }
    const struct {
        const char* suffix;
        QColor colour;
    } states[] = {{"_over", QColor("#4CAF50")}, {"_p", QColor("#2E7D32")}, {"_disabled", QColor("#C8C8C8")}};

    int written = 0;
    std::vector<QImage> drawn;
    for (const glyphs::Image& image : glyphs::allImages()) {
        std::vector<std::pair<QString, QColor>> files{{image.name, image.colour}};
        if (image.states) {
            for (const auto& state : states)
                files.emplace_back(image.name + state.suffix, state.colour);
        }
        for (const auto& [name, colour] : files) {
            const QString path = out.filePath(name + ".png");
            if (!glyphs::render(image, colour).save(path, "PNG")) {
                err << "cannot write " << path << "\n";
                return 1;
            }
            ++written;
            drawn.push_back(glyphs::render(image, colour));
        }
    }
    if (argc == 3) {
        constexpr int cell = 56;
        constexpr int columns = 12;
        QImage sheet(columns * cell, int((drawn.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
        sheet.fill(QColor("#808080"));
        QPainter painter(&sheet);
        for (size_t i = 0; i < drawn.size(); ++i)
            painter.drawImage(int(i % columns) * cell + 3, int(i / columns) * cell + 3, drawn[i]);
        painter.end();
        sheet.save(QString::fromLocal8Bit(argv[2]));
    }
    QTextStream(stdout) << written << " images in " << out.path() << "\n";
    return 0;
}
