#include "os/nmea/Scanners.h"

#include <cstring>

#include "os/StreamPositionGuard.h"

namespace os::nmea {

bool CharMatcher::test(int c) const
{
    switch (m_kind) {
    case Kind::Single: return c == static_cast<unsigned char>(m_char);
    case Kind::Set: return !m_set || !*m_set || (c != 0 && std::strchr(m_set, c) != nullptr);
    case Kind::Predicate: return !m_predicate || m_predicate(c);
    }
    return false;
}

bool accept(CInputStream* s, const CharMatcher& matcher, int* taken)
{
    if (s->eof())
        return false;
    const int c = s->get();
    if (!matcher(c)) {
        s->seek(-1, CInputStream::Current);
        return false;
    }
    if (taken)
        *taken = c;
    return true;
}

std::uint32_t skipWhile(CInputStream* s, const CharMatcher& matcher)
{
    std::uint32_t n = 0;
    while (accept(s, matcher))
        ++n;
    return n;
}

namespace {

const CharMatcher digit = CharMatcher::where(isDigit);

// Exactly n digits as a number.
bool digits(CInputStream* s, std::uint32_t n, std::uint32_t* value)
{
    std::uint32_t v = 0;
    int c = 0;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (!accept(s, digit, &c))
            return false;
        v = v * 10 + std::uint32_t(c - '0');
    }
    *value = v;
    return true;
}

// Digits as a decimal number: the mantissa gathers up to 19 significant
// digits and the result is one division, so "12.34" reads as exactly 12.34.
struct Decimal {
    std::uint64_t mantissa = 0;
    int scale = 0; // value = mantissa * 10^scale
    std::uint32_t count = 0;

    void add(int c, bool fraction)
    {
        ++count;
        if (mantissa < 1'000'000'000'000'000'000ULL) {
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            if (fraction)
                --scale;
        } else if (!fraction) {
            ++scale;
        }
    }
    double value() const
    {
        double v = double(mantissa);
        double p = 1.0;
        for (int i = 0; i < (scale < 0 ? -scale : scale); ++i)
            p *= 10.0;
        return scale < 0 ? v / p : v * p;
    }
};

void readDigits(CInputStream* s, Decimal* d, bool fraction)
{
    int c = 0;
    while (accept(s, digit, &c))
        d->add(c, fraction);
}

// Optional '.' and any number of digits.
void readFraction(CInputStream* s, Decimal* d)
{
    if (accept(s, CharMatcher::single('.')))
        readDigits(s, d, true);
}

} // namespace

bool scanStatus(CInputStream* s, bool* value)
{
    int c = 0;
    if (!accept(s, CharMatcher::oneOf("AV"), &c))
        return false;
    *value = c == 'A';
    return true;
}

bool scanDegrees(CInputStream* s, std::uint32_t degreeDigits, double* value)
{
    StreamPositionGuard guard(s);
    std::uint32_t degrees = 0, minutes = 0;
    if (!digits(s, degreeDigits, &degrees) || !digits(s, 2, &minutes))
        return false;
    Decimal d;
    d.mantissa = minutes;
    readFraction(s, &d);
    *value = degrees + d.value() / 60.0;
    guard.commit();
    return true;
}

bool scanTime(CInputStream* s, TimeOfDay* value)
{
    StreamPositionGuard guard(s);
    std::uint32_t hours = 0, minutes = 0, seconds = 0;
    if (!digits(s, 2, &hours) || !digits(s, 2, &minutes) || !digits(s, 2, &seconds))
        return false;
    Decimal d;
    d.mantissa = seconds;
    readFraction(s, &d);
    value->hours = static_cast<std::uint16_t>(hours);
    value->minutes = static_cast<std::uint16_t>(minutes);
    value->seconds = static_cast<float>(d.value());
    guard.commit();
    return true;
}

bool scanChar(CInputStream* s, const std::string& charset, char* value)
{
    int c = 0;
    if (!accept(s, CharMatcher::oneOf(charset.c_str()), &c))
        return false;
    *value = static_cast<char>(c);
    return true;
}

bool scanInt(CInputStream* s, std::uint32_t count, std::int32_t* value)
{
    StreamPositionGuard guard(s);
    const bool negative = accept(s, CharMatcher::single('-'));
    std::uint32_t v = 0; // unsigned arithmetic: overlong input wraps, never overflows
    if (count > 0) {
        if (!digits(s, count, &v))
            return false;
    } else {
        int c = 0;
        std::uint32_t n = 0;
        while (accept(s, digit, &c)) {
            v = v * 10 + std::uint32_t(c - '0');
            ++n;
        }
        if (n == 0)
            return false;
    }
    *value = static_cast<std::int32_t>(negative ? 0u - v : v);
    guard.commit();
    return true;
}

bool scanReal(CInputStream* s, double* value)
{
    StreamPositionGuard guard(s);
    const bool negative = accept(s, CharMatcher::single('-'));
    Decimal d;
    readDigits(s, &d, false);
    if (d.count == 0)
        return false;
    readFraction(s, &d);
    *value = negative ? -d.value() : d.value();
    guard.commit();
    return true;
}

bool scanText(CInputStream* s, FixedString* value)
{
    FixedString text;
    int c = 0;
    std::uint32_t n = 0;
    while (accept(s, CharMatcher::where(isTextChar), &c)) {
        text.append(static_cast<char>(c));
        ++n;
    }
    if (n == 0)
        return false;
    *value = text;
    return true;
}

bool scanUInt(CInputStream* s, std::uint32_t* value)
{
    std::uint32_t v = 0, n = 0;
    int c = 0;
    while (accept(s, digit, &c)) {
        v = v * 10 + std::uint32_t(c - '0');
        ++n;
    }
    if (n == 0)
        return false;
    *value = v;
    return true;
}

bool scanField(CInputStream* s, const FieldFormat& format, void* value)
{
    // The value is written only when the whole field reads.
    alignas(8) unsigned char scratch[sizeof(FixedString)];
    void* out = scratch;
    StreamPositionGuard guard(s);
    bool ok = false;
    switch (format.type) {
    case Status: ok = scanStatus(s, static_cast<bool*>(out)); break;
    case Latitude: ok = scanDegrees(s, 2, static_cast<double*>(out)); break;
    case Longitude: ok = scanDegrees(s, 3, static_cast<double*>(out)); break;
    case Time: ok = scanTime(s, static_cast<TimeOfDay*>(out)); break;
    case Char: ok = scanChar(s, format.charset, static_cast<char*>(out)); break;
    case Int: ok = scanInt(s, format.digits, static_cast<std::int32_t*>(out)); break;
    case Real: ok = scanReal(s, static_cast<double*>(out)); break;
    case Text: ok = scanText(s, static_cast<FixedString*>(out)); break;
    case UInt: ok = scanUInt(s, static_cast<std::uint32_t*>(out)); break;
    default: break;
    }
    // A field must be read whole: "123" is no Int of two digits.
    if (!ok || isFieldChar(peek(s)))
        return false;
    if (value)
        std::memcpy(value, scratch, elementSize(format.type));
    guard.commit();
    return true;
}

std::uint32_t elementSize(std::uint32_t type)
{
    switch (type) {
    case Status:
    case Char: return 1;
    case Latitude:
    case Longitude:
    case Time:
    case Real: return 8;
    case Int:
    case UInt: return 4;
    case Text: return 20;
    default: return 0;
    }
}

} // namespace os::nmea
