#pragma once
// A {begin, end} pair of moments; nothing orders or validates the two.

#include <QDateTime>

template <int N>
struct TimeInterval {
    QDateTime begin;
    QDateTime end;
};
