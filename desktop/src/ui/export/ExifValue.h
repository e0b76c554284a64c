#pragma once
// One TIFF field value of an EXIF header: its type, count and data. Values
// are immutable and share their data between copies.

#include <QByteArray>
#include <QDateTime>
#include <QExplicitlySharedDataPointer>
#include <QPair>
#include <QString>
#include <QVector>

class QExifValuePrivate;

class ExifValue {
public:
    // TIFF field types we read and write.
    enum Type : quint16 {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Rational = 5,
        Undefined = 7,
        SignedLong = 9,
        SignedRational = 10,
    };

    enum TextEncoding {
        NoEncoding = 0,
        AsciiEncoding = 1,
        JisEncoding = 2,
        UnicodeEncoding = 3,
        UndefinedEncoding = 4,
    };

    using RationalPair = QPair<quint32, quint32>; // numerator, denominator

    ExifValue(); // the null value
    explicit ExifValue(quint8 value);
    explicit ExifValue(quint16 value);
    explicit ExifValue(quint32 value);
    explicit ExifValue(const RationalPair& value);
    explicit ExifValue(const QVector<quint8>& values);
    explicit ExifValue(const QVector<quint16>& values);
    // LONG, or SLONG with type SignedLong (the bits as stored).
    explicit ExifValue(const QVector<quint32>& values, Type type = Long);
    // RATIONAL, or SRATIONAL with type SignedRational.
    explicit ExifValue(const QVector<RationalPair>& values, Type type = Rational);
    explicit ExifValue(const QByteArray& bytes); // UNDEFINED
    explicit ExifValue(const QDateTime& dateTime);
    ExifValue(const QString& text, TextEncoding encoding);

    ExifValue(const ExifValue& other);
    ExifValue& operator=(const ExifValue& other);
    ~ExifValue();

    bool isNull() const;
    quint16 type() const;
    quint32 count() const;

    // ASCII text in Latin-1 without its NUL, or the bytes of an UNDEFINED value.
    QByteArray toByteArray() const;
    QVector<quint8> toByteVector() const;
    QVector<quint16> toShortVector() const;
    // LONG and SLONG values.
    QVector<quint32> toLongVector() const;
    // RATIONAL and SRATIONAL values.
    QVector<RationalPair> toRationalVector() const;
    // The single element of a BYTE, SHORT, LONG or SLONG value; 0 otherwise.
    quint32 toLong() const;

    // Bytes taken in an IFD: the 12-byte entry and any out-of-line data.
    quint32 entrySize() const;
    // Out-of-line bytes only (0 when the value fits in the entry).
    quint32 dataSize() const;

    // Bytes per element of a field type (0 for types we do not support).
    static quint32 elementSize(quint16 type);

private:
    explicit ExifValue(QExifValuePrivate* d);

    QExplicitlySharedDataPointer<QExifValuePrivate> d;
};
