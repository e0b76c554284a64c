#include "support/CaptureStdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace support {

CaptureStdout::CaptureStdout()
{
    std::fflush(stdout);
    char name[] = "/tmp/dvr-stdout-XXXXXX";
    m_fileFd = ::mkstemp(name);
    if (m_fileFd < 0)
        throw std::runtime_error("mkstemp failed");
    m_path = name;
    m_savedFd = ::dup(STDOUT_FILENO);
    ::dup2(m_fileFd, STDOUT_FILENO);
}

CaptureStdout::~CaptureStdout()
{
    std::fflush(stdout);
    ::dup2(m_savedFd, STDOUT_FILENO);
    ::close(m_savedFd);
    ::close(m_fileFd);
    ::unlink(m_path.c_str());
}

std::string CaptureStdout::text() const
{
    std::fflush(stdout);
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> CaptureStdout::lines() const
{
    std::vector<std::string> result;
    std::istringstream in(text());
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

std::vector<std::string> CaptureStdout::linesWith(const std::string& needle) const
{
    std::vector<std::string> result;
    for (auto& line : lines())
        if (line.find(needle) != std::string::npos)
            result.push_back(line);
    return result;
}

} // namespace support
