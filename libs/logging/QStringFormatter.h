#pragma once
// Lets log calls pass Qt strings as "{}" arguments; they are written as UTF-8.

#include <QByteArray>
#include <QString>

#include <fmt/format.h>

template <>
struct fmt::formatter<QString> : fmt::formatter<fmt::string_view> {
    template <class Context>
    auto format(const QString& text, Context& ctx) const -> decltype(ctx.out())
    {
        const QByteArray utf8 = text.toUtf8();
        return fmt::formatter<fmt::string_view>::format(
            fmt::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), ctx);
    }
};

template <>
struct fmt::formatter<QByteArray> : fmt::formatter<fmt::string_view> {
    template <class Context>
    auto format(const QByteArray& bytes, Context& ctx) const -> decltype(ctx.out())
    {
        return fmt::formatter<fmt::string_view>::format(
            fmt::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), ctx);
    }
};
