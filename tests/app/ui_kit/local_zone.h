#pragma once
#include <QByteArray>

#include <cstdlib>
#include <ctime>

// Runs a test block in another local time zone (the TZ variable), restoring
// the previous one on exit.
class LocalZone
{
public:
    explicit LocalZone(const char *zone)
        : m_previous(qgetenv("TZ"))
        , m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};
