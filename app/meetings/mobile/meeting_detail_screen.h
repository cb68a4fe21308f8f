#pragma once

// The small-screen, read-only view of one meeting ("/meeting-detail",
// argument "meeting"): About, Schedule, Description and Data Highlights,
// with "Edit", which replaces this page by the editor.

#include <QJsonObject>
#include <QVariantMap>
#include <QWidget>

class MeetingController;
class QPushButton;
class QVBoxLayout;

// An ISO date-time in local time as "yyyy-MM-dd HH:mm:ss"; "-" for an empty
// text; a text that does not read is returned as it is.
QString meetingDetailDateTime(const QString &text);

class MeetingDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit MeetingDetailScreen(const QVariantMap &args, QWidget *parent = nullptr);

    QPushButton *editButton() const { return m_edit; }
    // The rows shown, as "label: value", in order (sections included as titles).
    QStringList shownRows() const;

private:
    void rebuild();

    MeetingController &m_ctrl;
    QPushButton *m_edit = nullptr;
    QVBoxLayout *m_body = nullptr;
    // The meeting as the page last drew it: the same meeting set again keeps
    // the page as it is.
    QJsonObject m_shown;
};
