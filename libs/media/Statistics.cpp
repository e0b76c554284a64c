#include "media/Statistics.h"

namespace media {

void Statistics::VideoOnly::frameShown(qint64 nowMs)
{
    ++shown;
    m_recent.push_back(nowMs);
    while (m_recent.size() > 2 && m_recent.front() < nowMs - 1000)
        m_recent.pop_front();
}

double Statistics::VideoOnly::currentDisplayFPS() const
{
    if (m_recent.size() < 2 || m_recent.back() <= m_recent.front())
        return 0;
    return (m_recent.size() - 1) * 1000.0 / double(m_recent.back() - m_recent.front());
}

} // namespace media
