#pragma once
// Captures what the process writes to standard output (the log) while alive.

#include <string>
#include <vector>

namespace support {

class CaptureStdout {
public:
    CaptureStdout();
    ~CaptureStdout();
    CaptureStdout(const CaptureStdout&) = delete;
    CaptureStdout& operator=(const CaptureStdout&) = delete;

    // Everything written so far (capture goes on).
    std::string text() const;
    std::vector<std::string> lines() const;
    // Lines that contain the given text.
    std::vector<std::string> linesWith(const std::string& needle) const;

private:
    int m_savedFd = -1;
    int m_fileFd = -1;
    std::string m_path;
};

} // namespace support
