#pragma once
// NMEA 0183 sentences for fixtures: the checksum is computed here.

#include <cstdio>
#include <string>

namespace support {

// start + body + "*" + two upper-case hex digits + ending.
inline std::string nmeaSentence(const std::string& body, const std::string& ending = "\r\n", char start = '$')
{
    int sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return start + body + "*" + hex + ending;
}

} // namespace support
