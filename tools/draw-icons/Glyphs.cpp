#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace glyphs {

namespace {

const QColor kDark("#5F6368");
const QColor kWhite("#FFFFFF");
const QColor kGreen("#4CAF50");
constexpr double kLine = 0.09;

QPen pen(const QColor& c, double width = kLine)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void fill(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
}

void stroke(QPainter& p, const QColor& c, double width = kLine)
{
    p.setPen(pen(c, width));
    p.setBrush(Qt::NoBrush);
}

void triangle(QPainter& p, double x0, double x1, double top = 0.15, double bottom = 0.85)
{
    p.drawPolygon(QPolygonF({{x0, top}, {x1, (top + bottom) / 2}, {x0, bottom}}));
}

void arrowArc(QPainter& p, const QColor& c)
{
    stroke(p, c);
    p.drawArc(QRectF(0.15, 0.15, 0.7, 0.7), 90 * 16, 270 * 16);
    fill(p, c);
    p.drawPolygon(QPolygonF({{0.5, 0.02}, {0.7, 0.15}, {0.5, 0.28}}));
}

void speaker(QPainter& p, const QColor& c)
{
    fill(p, c);
    p.drawPolygon(QPolygonF({{0.05, 0.35}, {0.25, 0.35}, {0.5, 0.1}, {0.5, 0.9}, {0.25, 0.65}, {0.05, 0.65}}));
}

void corners(QPainter& p, const QColor& c, bool outward)
{
    stroke(p, c);
    // Each corner: two short strokes meeting at the tip, pointing out of
    // (fullscreen) or into (exit) the square.
    const double tip = outward ? 0.1 : 0.4;
    const double end = outward ? 0.4 : 0.1;
    for (int sx : {0, 1}) {
        for (int sy : {0, 1}) {
            const auto X = [&](double v) { return sx ? 1.0 - v : v; };
            const auto Y = [&](double v) { return sy ? 1.0 - v : v; };
            p.drawLine(QPointF(X(tip), Y(tip)), QPointF(X(end), Y(tip)));
            p.drawLine(QPointF(X(tip), Y(tip)), QPointF(X(tip), Y(end)));
        }
    }
}

void scissors(QPainter& p, const QColor& c)
{
    stroke(p, c);
    p.drawEllipse(QRectF(0.08, 0.62, 0.28, 0.28));
    p.drawEllipse(QRectF(0.64, 0.62, 0.28, 0.28));
    p.drawLine(QPointF(0.3, 0.65), QPointF(0.75, 0.08));
    p.drawLine(QPointF(0.7, 0.65), QPointF(0.25, 0.08));
}

void folder(QPainter& p, const QColor& c)
{
    fill(p, c);
    QPainterPath path;
    path.moveTo(0.05, 0.2);
    path.lineTo(0.4, 0.2);
    path.lineTo(0.5, 0.3);
    path.lineTo(0.95, 0.3);
    path.lineTo(0.95, 0.85);
    path.lineTo(0.05, 0.85);
    path.closeSubpath();
    p.drawPath(path);
}

Image single(const QString& name, QSize size, const QColor& colour, Draw draw)
{
    return Image{name, size, std::move(draw), false, colour};
}

Image withStates(const QString& name, QSize size, const QColor& colour, Draw draw)
{
    return Image{name, size, std::move(draw), true, colour};
}

} // namespace

std::vector<Image> allImages()
{
    const QSize toolbar(50, 40);  // video toolbar border images
    const QSize playlist(32, 32); // playlist toolbar and cut buttons
    const QSize panel(24, 24);    // control panel over the video
    const QSize indicator(16, 16);
    std::vector<Image> images;
    const auto add = [&](Image image) { images.push_back(std::move(image)); };

    add(withStates("ic_sd", playlist, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        p.drawPolygon(QPolygonF({{0.2, 0.05}, {0.65, 0.05}, {0.8, 0.2}, {0.8, 0.95}, {0.2, 0.95}}));
        fill(p, kWhite);
        for (double x : {0.32, 0.47, 0.62})
            p.drawRect(QRectF(x, 0.12, 0.08, 0.2));
    }));
    add(withStates("ic_folder", playlist, kDark, folder));
    add(withStates("ic_video_file", playlist, kDark, [](QPainter& p, const QColor& c) {
        stroke(p, c);
        p.drawPolygon(QPolygonF({{0.2, 0.05}, {0.62, 0.05}, {0.8, 0.23}, {0.8, 0.95}, {0.2, 0.95}}));
        fill(p, c);
        triangle(p, 0.4, 0.65, 0.38, 0.72);
    }));
    add(withStates("ic_save", playlist, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        p.drawPolygon(QPolygonF({{0.1, 0.1}, {0.75, 0.1}, {0.9, 0.25}, {0.9, 0.9}, {0.1, 0.9}}));
        fill(p, kWhite);
        p.drawRect(QRectF(0.25, 0.1, 0.4, 0.25));
        p.drawRect(QRectF(0.22, 0.55, 0.56, 0.3));
    }));
    add(withStates("ic_begin", toolbar, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        p.drawRect(QRectF(0.15, 0.15, 0.12, 0.7));
        triangle(p, 0.85, 0.3);
    }));
    add(withStates("ic_end", toolbar, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        triangle(p, 0.15, 0.7);
        p.drawRect(QRectF(0.73, 0.15, 0.12, 0.7));
    }));
    add(withStates("ic_slower", toolbar, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        triangle(p, 0.5, 0.1);
        triangle(p, 0.9, 0.5);
    }));
    add(withStates("ic_faster", toolbar, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        triangle(p, 0.1, 0.5);
        triangle(p, 0.5, 0.9);
    }));
    add(withStates("ic_stop", toolbar, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        p.drawRect(QRectF(0.2, 0.2, 0.6, 0.6));
    }));
    add(withStates("ic_play", toolbar, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        triangle(p, 0.25, 0.85, 0.1, 0.9);
    }));
    add(withStates("ic_pause", toolbar, kDark, [](QPainter& p, const QColor& c) {
        fill(p, c);
        p.drawRect(QRectF(0.22, 0.15, 0.18, 0.7));
        p.drawRect(QRectF(0.6, 0.15, 0.18, 0.7));
    }));
    add(withStates("ic_replay", toolbar, kDark, arrowArc));
    add(withStates("ic_replay_on", toolbar, kGreen, [](QPainter& p, const QColor& c) {
        arrowArc(p, c);
        fill(p, c);
        p.drawEllipse(QRectF(0.4, 0.4, 0.2, 0.2));
    }));
    add(withStates("ic_cut", toolbar, kDark, scissors));
    add(withStates("ic_cut_on", toolbar, kGreen, [](QPainter& p, const QColor& c) {
        scissors(p, c);
        stroke(p, c, 0.06);
        p.drawLine(QPointF(0.05, 0.98), QPointF(0.95, 0.98));
    }));
    add(withStates("ic_rotate", toolbar, kDark, [](QPainter& p, const QColor& c) {
        stroke(p, c);
        p.drawArc(QRectF(0.15, 0.2, 0.7, 0.7), 0, 200 * 16);
        fill(p, c);
        p.drawPolygon(QPolygonF({{0.72, 0.55}, {0.98, 0.55}, {0.85, 0.75}}));
    }));
    add(withStates("ic_cancel", toolbar, kDark, [](QPainter& p, const QColor& c) {
        stroke(p, c, 0.12);
        p.drawLine(QPointF(0.2, 0.2), QPointF(0.8, 0.8));
        p.drawLine(QPointF(0.8, 0.2), QPointF(0.2, 0.8));
    }));

    add(single("ic_checkbox", indicator, kDark, [](QPainter& p, const QColor& c) {
        stroke(p, c, 0.1);
        p.drawRect(QRectF(0.1, 0.1, 0.8, 0.8));
    }));
    add(single("ic_checkbox_checked", indicator, kGreen, [](QPainter& p, const QColor& c) {
        fill(p, c);
        p.drawRect(QRectF(0.05, 0.05, 0.9, 0.9));
        stroke(p, kWhite, 0.14);
        p.drawPolyline(QPolygonF({{0.22, 0.5}, {0.42, 0.7}, {0.78, 0.3}}));
    }));
    add(single("ic_radiobutton", indicator, kDark, [](QPainter& p, const QColor& c) {
        stroke(p, c, 0.1);
        p.drawEllipse(QRectF(0.1, 0.1, 0.8, 0.8));
    }));
    add(single("ic_radiobutton_checked", indicator, kGreen, [](QPainter& p, const QColor& c) {
        stroke(p, c, 0.1);
        p.drawEllipse(QRectF(0.1, 0.1, 0.8, 0.8));
        fill(p, c);
        p.drawEllipse(QRectF(0.3, 0.3, 0.4, 0.4));
    }));
    add(single("splitter_h", QSize(5, 40), QColor("#B6B6B6"), [](QPainter& p, const QColor& c) {
        fill(p, c);
        for (double y : {0.3, 0.5, 0.7})
            p.drawEllipse(QPointF(0.5, y), 0.06, 0.06);
    }));
    add(single("splitter_v", QSize(40, 5), QColor("#B6B6B6"), [](QPainter& p, const QColor& c) {
        fill(p, c);
        for (double x : {0.3, 0.5, 0.7})
            p.drawEllipse(QPointF(x, 0.5), 0.06, 0.06);
    }));

    add(single("ic_volume_mute", panel, kWhite, [](QPainter& p, const QColor& c) {
        speaker(p, c);
        stroke(p, c, 0.08);
        p.drawLine(QPointF(0.62, 0.35), QPointF(0.92, 0.65));
        p.drawLine(QPointF(0.92, 0.35), QPointF(0.62, 0.65));
    }));
    add(single("ic_volume_medium", panel, kWhite, [](QPainter& p, const QColor& c) {
        speaker(p, c);
        stroke(p, c, 0.08);
        p.drawArc(QRectF(0.35, 0.3, 0.35, 0.4), -60 * 16, 120 * 16);
    }));
    add(single("ic_volume_high", panel, kWhite, [](QPainter& p, const QColor& c) {
        speaker(p, c);
        stroke(p, c, 0.08);
        p.drawArc(QRectF(0.35, 0.3, 0.35, 0.4), -60 * 16, 120 * 16);
        p.drawArc(QRectF(0.3, 0.12, 0.65, 0.76), -60 * 16, 120 * 16);
    }));
    add(single("ic_fullscreen", panel, kWhite, [](QPainter& p, const QColor& c) { corners(p, c, true); }));
    add(single("ic_exit_fullscreen", panel, kWhite, [](QPainter& p, const QColor& c) { corners(p, c, false); }));

    add(single("ic_time", indicator, kDark, [](QPainter& p, const QColor& c) {
        stroke(p, c, 0.1);
        p.drawEllipse(QRectF(0.08, 0.08, 0.84, 0.84));
        p.drawPolyline(QPolygonF({{0.5, 0.25}, {0.5, 0.5}, {0.7, 0.62}}));
    }));
    add(single("ic_route", indicator, kDark, [](QPainter& p, const QColor& c) {
        stroke(p, c, 0.1);
        p.drawPolyline(QPolygonF({{0.1, 0.9}, {0.35, 0.55}, {0.6, 0.7}, {0.85, 0.3}}));
        fill(p, c);
        p.drawEllipse(QPointF(0.85, 0.25), 0.12, 0.12);
    }));
    add(single("logo", QSize(64, 64), kGreen, [](QPainter& p, const QColor& c) {
        fill(p, c);
        p.drawRoundedRect(QRectF(0.0, 0.0, 1.0, 1.0), 0.2, 0.2);
        stroke(p, kWhite, 0.08);
        p.drawEllipse(QRectF(0.2, 0.2, 0.6, 0.6));
        fill(p, kWhite);
        triangle(p, 0.43, 0.65, 0.37, 0.63);
    }));
    return images;
}

QImage render(const Image& image, const QColor& colour)
{
    QImage result(image.size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    // Glyphs keep their proportions: a centred square, or the whole image
    // for the long splitter handles.
    const bool handle = image.name.startsWith("splitter");
    const double side = std::min(image.size.width(), image.size.height()) * (image.name == "logo" ? 1.0 : 0.8);
    if (handle) {
        painter.scale(image.size.width(), image.size.height());
    } else {
        painter.translate((image.size.width() - side) / 2, (image.size.height() - side) / 2);
        painter.scale(side, side);
    }
    image.draw(painter, colour);
    painter.end();
    return result;
}

} // namespace glyphs
