#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Collects what one logging category says while it lives, with that category's info lines
// switched on (`asked`) or left at their default; the previous handler and rules come back
// when it goes. One at a time: the handler is the process's.
class LogCapture {
public:
    LogCapture(const char* category, bool asked) : m_previous(qInstallMessageHandler(&LogCapture::handle))
    {
        s_category = QLatin1String(category);
        s_lines.clear();
        QLoggingCategory::setFilterRules(asked ? s_category + QStringLiteral(".info=true") : QString());
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QStringList& lines() const { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        if (context.category && QLatin1String(context.category) == s_category)
            s_lines << message;
    }

    QtMessageHandler m_previous;
    static inline QString s_category;
    static inline QStringList s_lines;
};
