#pragma once
#include "platform/text/view_text.h"

#include <QColor>
#include <QJsonObject>
#include <QString>

// Presentation of activity-log entries of leads, contacts, companies and
// deals. Every routine accepts any action code; it is first normalised:
// trimmed, lower-cased, runs of white space and every "-" turned into "_".

struct LogTagColors {
    QColor bg;   // the tag's background
    QColor text; // the title's colour
};

QString normalizeLogAction(const QString &code);

// The entry's title; unknown codes give the code in upper case with blanks.
QString getLogTitleByAction(const QString &code);
LogTagColors getLogTagColors(const QString &code);
// The entry's sentence, HTML for the kit's HTML view (AppHtmlView), where
// nothing a stored note holds runs or loads: the record name, the actor and
// the remark texts are escaped, so that each reads as it was typed; a custom
// log message is read as what it holds (platform::ViewText::stored: the note
// composer's HTML, or a text as typed). `data` may be empty.
platform::ViewText buildLogDescription(const QString &code, const QString &name, const QJsonObject &data,
                                       const QString &actor);
