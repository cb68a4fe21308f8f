#pragma once
// What Qt's logging writes while a LogCapture lives; it puts back the message
// handler and the category filter it found when it goes. The "rivevad"
// category's debug lines are on, whatever QT_LOGGING_RULES says, until
// enableDebug(false). It keeps that category's messages as they were written,
// or (Lines::tagged) every category's lines as "<D|I|W|E> <category> <message>".
//
//   LogCapture capture;
//   … run the code …
//   EXPECT_TRUE(capture.contains(u"fetchLeads"_s));

#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>

class LogCapture
{
public:
    enum class Lines { rivevadMessages, tagged };

    explicit LogCapture(Lines kept = Lines::rivevadMessages)
    {
        s_lines.clear();
        s_kept = kept;
        s_debug = true;
        m_previousHandler = qInstallMessageHandler(&LogCapture::handle);
        s_previousFilter = QLoggingCategory::installFilter(&LogCapture::filter);
    }
    ~LogCapture()
    {
        QLoggingCategory::installFilter(s_previousFilter);
        qInstallMessageHandler(m_previousHandler);
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    static QStringList lines() { return s_lines; }
    static bool contains(const QString &text)
    {
        return std::any_of(s_lines.cbegin(), s_lines.cend(), [&](const QString &line) { return line.contains(text); });
    }
    static void enableDebug(bool on)
    {
        s_debug = on;
        QLoggingCategory::installFilter(&LogCapture::filter);
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_kept == Lines::rivevadMessages) {
            if (qstrcmp(context.category, "rivevad") == 0)
                s_lines.append(message);
            return;
        }
        const char *level = type == QtDebugMsg ? "D" : type == QtInfoMsg ? "I" : type == QtWarningMsg ? "W" : "E";
        s_lines.append(QStringLiteral("%1 %2 %3").arg(QLatin1StringView(level), QLatin1StringView(context.category), message));
    }
    static void filter(QLoggingCategory *category)
    {
        if (qstrcmp(category->categoryName(), "rivevad") == 0)
            category->setEnabled(QtDebugMsg, s_debug);
        else if (s_previousFilter)
            s_previousFilter(category);
    }

    QtMessageHandler m_previousHandler;
    static inline QLoggingCategory::CategoryFilter s_previousFilter = nullptr;
    static inline QStringList s_lines;
    static inline Lines s_kept = Lines::rivevadMessages;
    static inline bool s_debug = true;
};
