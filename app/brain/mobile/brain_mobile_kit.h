#pragma once

// The building blocks of the small-screen brain pages: the agent picker,
// the bordered white box, the section header with its count, the grey
// action button, the dashed drop zone, the persona avatar, the typing
// indicator, the sheet grab handle, the preview button and the full-window
// page the brain pushes over the current one.

#include <QString>
#include "app/linkedin/linkedin_account_model.h"

#include "app/ui_kit/widgets/elided_label.h"
#include "platform/rx/rx.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>

class BrainController;
class QVBoxLayout;
namespace platform {
class Timer;
}

namespace brain_mobile {
inline const QColor navy{0x1A, 0x1F, 0x36};
inline const QColor orange{0xFF, 0x95, 0x00};
inline const QColor green{0x00, 0x90, 0x56};
inline const QColor red{0xEF, 0x44, 0x44};
// A label that never turns its text into markup.
QLabel *plain(const QString &value, int points, int weight, const QColor &color, QWidget *parent);
// Opens `page` over the whole window of `context`, as a new page; its back
// step closes it.
void pushPage(QWidget *context, QWidget *page);
// Closes the page pushed by pushPage that holds `inside`.
void closePage(QWidget *inside);
// The small centred grab bar at the top of the brain's sheets.
QWidget *sheetHandle(QWidget *parent);
// Opens a sheet of the brain over the window of `context`.
void showSheet(QWidget *context, QWidget *sheet);
// The address of a picture when it is a web address, else empty: pictures
// come only over http(s).
QString webImage(const QString &url);
// A small progress circle of the given diameter.
QWidget *spinner(int diameter, QWidget *parent);
// The brain's icons (names of the icon set), drawn in one tint through
// app_icon.
inline const QString chatSmileIcon = QStringLiteral("chat_smile");
inline const QString saveIcon = QStringLiteral("save");
inline const QString sendIcon = QStringLiteral("send_icon");
inline const QString deleteIcon = QStringLiteral("delete");
inline const QString peopleIcon = QStringLiteral("avatar");
inline const QString companyIcon = QStringLiteral("company");
} // namespace brain_mobile

namespace brain_mobile {
// The strip over a chat's input that shows the picked question: pale blue
// with a blue left edge, the question in blue on at most two lines (which
// `text` receives) and a close mark that runs `onClear`.
QFrame *pickedQuestionStrip(ElidedLabel *&text, std::function<void()> onClear, QWidget *parent);
} // namespace brain_mobile

// The knowledge section a card edits in place, tied to the agent it was
// opened on: choosing another agent ends it, so one agent's text is never
// shown, nor saved, as another's.
class KnowledgeSectionEdit
{
public:
    explicit KnowledgeSectionEdit(BrainController &brain) : m_brain(brain) {}
    void start(const QString &key);
    void end() { m_key.clear(); }
    // The section being edited; empty when none is, or when the agent
    // selected is no longer the one it was opened on.
    QString key() const;
    // Ends the edit when the selected agent changes, and then runs `ended`.
    void endOnAgentChange(QObject *owner, std::function<void()> ended);

private:
    qint64 selectedAgent() const;
    BrainController &m_brain;
    QString m_key;
    qint64 m_agent = 0;
};

// A full-width white box with a 1-wide #E2E8F0 border and 16 of inner space.
class BrainMobileBox : public QFrame
{
    Q_OBJECT
public:
    explicit BrainMobileBox(int radius = 4, QWidget *parent = nullptr);
    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body;
};

// A tile with an icon, the title and, at the far right, a count.
class BrainMobileSectionHeader : public QWidget
{
    Q_OBJECT
public:
    BrainMobileSectionHeader(const QString &glyph, const QColor &glyphColor, const QColor &tile, const QString &title,
                             QWidget *parent = nullptr);
    void setCount(qsizetype count);
    QString countText() const;

private:
    QLabel *m_count;
};

// A grey bordered button with an icon and a label.
class BrainActionButton : public QFrame
{
    Q_OBJECT
public:
    BrainActionButton(const QString &glyph, const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// A #F7F7F7 box with a dashed rounded outline in the given colour.
class BrainDashedBox : public QFrame
{
    Q_OBJECT
public:
    explicit BrainDashedBox(QWidget *parent = nullptr);
    void setOutline(const QColor &color);
    QColor outline() const { return m_outline; }
    QVBoxLayout *body() const { return m_body; }
    std::function<void()> onTap;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_outline;
    QVBoxLayout *m_body;
};

// The persona's navy circle with its smiling chat mark.
class BrainPersonaAvatar : public QWidget
{
    Q_OBJECT
public:
    explicit BrainPersonaAvatar(int size, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The persona avatar beside a grey bubble of three pulsing dots.
class BrainTypingIndicator : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCycleMs = 900;
    explicit BrainTypingIndicator(QWidget *parent = nullptr);
    ~BrainTypingIndicator() override;
    // The opacity of dot `index` at cycle position `t` (0 to 1).
    static qreal dotOpacity(qreal t, int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    platform::Timer *m_tick;
};

// The brain's small outlined blue button with an AI mark and a label. A tap
// runs the given action; without one it opens the template preview of
// `templateText` when that is given, else asks for the stage's preview and
// opens the stage preview sheet.
class BrainPreviewButton : public QFrame
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        QString stage;
        platform::RxString *templateText = nullptr;
        QString label = QStringLiteral("Preview");
        std::function<void()> onTap;
    };
    BrainPreviewButton(BrainController &brain, Options options, QWidget *parent = nullptr);
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    BrainController &m_brain;
    Options m_options;
};
