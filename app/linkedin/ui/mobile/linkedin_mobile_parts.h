#pragma once

// Parts of the small-screen LinkedIn pages that several pages share: the
// full-width action button, the titled card row, the lead tile with its
// score chip, the lead menu sheet, and the small text and icon helpers.

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/linkedin/linkedin_account_model.h"
#include "app/linkedin/linkedin_lead_model.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "platform/rx/rx.h"

#include <QAbstractButton>
#include <QColor>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QBoxLayout;
class QLayout;
class QCheckBox;
class LinkedinMainController;

namespace linkedin_mobile {
// A label of plain text (never markup) with a style sheet.
QLabel *text(const QString &value, const QString &style, QWidget *parent = nullptr);
// One line, cut with an ellipsis at the label's width.
QLabel *elidedText(const QString &value, const QString &style, QWidget *parent = nullptr);
// An asset picture ("assets/svg/…", or its bare name) at `size`, tinted when
// a colour is given.
QLabel *icon(const QString &asset, int size, std::optional<QColor> tint = std::nullopt, QWidget *parent = nullptr);
// A white card with a thin light border and rounded corners.
QFrame *card(QWidget *parent = nullptr, int radius = 8, const QString &fill = QStringLiteral("#FFFFFF"));
// "#RRGGBB" of a colour, with its alpha as "rgba(…)" when not opaque.
QString css(const QColor &colour);
// The on/off switch of the agent cards and pages.
QCheckBox *switchBox(bool on, QWidget *parent = nullptr);
// The green "ACTIVE" or grey "PAUSED" pill with its dot.
QWidget *activePill(bool active, QWidget *parent = nullptr);
// A centred, running progress line for a page that waits for its data.
QWidget *progress(QWidget *parent = nullptr);
// The registered controller that knows the agents: the hub, else the
// dashboard (which is a hub too); none when neither is registered.
::LinkedinMainController *registeredAgents();
// A page of the small screens: a white ground holding a column.
QWidget *page(QBoxLayout **column, QWidget *parent = nullptr);
} // namespace linkedin_mobile

// Opens a scraped web address in an outside application: without a scheme
// "https://" is put in front; anything but a web page, or an address that
// does not open, says "Failed to launch URL".
QCoro::Task<void> linkedinOpenWebAddress(QString address);

// Holds one widget at a fixed ratio of width to height: as high as its
// width over `ratio`, in a layout that gives it a width.
class LinkedinAspectBox : public QWidget
{
    Q_OBJECT
public:
    LinkedinAspectBox(QWidget *content, qreal ratio, QWidget *parent = nullptr);
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    // The height follows the width the layout gives (a scrolled column
    // does not ask its rows for a height for their width).
    void resizeEvent(QResizeEvent *event) override;

private:
    qreal m_ratio;
};

// A one-line text drawn at its font's size while it fits its width, and
// scaled down to fit (not below `smallest` pixels) when it does not: a stat
// chip's label, a tile's figure.
class LinkedinFitLabel : public QWidget
{
    Q_OBJECT
public:
    LinkedinFitLabel(const QString &text, int pixelSize, int weight, const QColor &colour, QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColour(const QColor &colour);
    void setSmallest(int pixels) { m_smallest = pixels; update(); }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; update(); }
    // The pixel size the text is drawn at for the width it has now.
    int drawnPixelSize() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fontAt(int pixels) const;

    QString m_text;
    int m_pixelSize;
    int m_weight;
    int m_smallest = 8;
    QColor m_colour;
    Qt::Alignment m_alignment = Qt::AlignCenter;
};

// A card that answers a tap anywhere on it.
class LinkedinTapFrame : public QFrame
{
    Q_OBJECT
public:
    explicit LinkedinTapFrame(std::function<void()> onTap, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// The full-width icon-and-label button of the agent and lead pages.
class ActionButton : public PaintedTextButton
{
    Q_OBJECT
public:
    ActionButton(const QString &iconAsset, const QString &label, std::function<void()> onTap, bool destructive = false,
                 bool primary = false, QWidget *parent = nullptr);
    QColor contentColor() const;
    QColor fillColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    bool m_destructive;
    bool m_primary;
};

// The titled card row with a picture box and an arrow.
class LinkedinCommonList : public QFrame
{
    Q_OBJECT
public:
    struct Options
    {
        QString image;
        QWidget *trailing = nullptr;
        QWidget *leading = nullptr;
        QColor subtitleColor{0x67, 0x74, 0x89};
        int radius = 8;
    };
    LinkedinCommonList(const QString &title, const QString &subtitle, std::function<void()> onTap, Options options,
                       QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
};

// A hot-lead score: nothing for none or 0, else the score, on light orange
// with the icon when highlighted.
class LeadScoreChip : public QFrame
{
    Q_OBJECT
public:
    LeadScoreChip(std::optional<qint64> score, bool highlighted, const QColor &textColor, const QString &iconAsset,
                  QWidget *parent = nullptr);
    // The chip of a lead's hot score on the tiles and the details page.
    static LeadScoreChip *forScore(std::optional<qint64> score, QWidget *parent = nullptr);
    bool isHighlighted() const { return m_highlighted; }
    QColor textColor() const { return m_textColor; }
    bool showsScore() const { return m_shows; }

private:
    bool m_shows = false;
    bool m_highlighted;
    QColor m_textColor;
};

// One lead in the small-screen lists: avatar, name and subtitle, the chat
// button, the status and score chips, the follow-up and agent lines, and
// the pause and menu buttons. In selection mode the tile ignores pointer
// input, so a tap reaches the row under it.
class LinkedinLeadListTile : public QFrame
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> onChat, onPauseToggle, onMore;
    };
    LinkedinLeadListTile(const LinkedinLeadModel &lead, Actions actions, bool isSelectionMode, bool isSelected,
                         QWidget *parent = nullptr);

    const LinkedinLeadModel &lead() const { return m_lead; }
    // "name • headline • company" pieces shown under the name; empty: none.
    static QString subtitle(const LinkedinLeadModel &lead);
    // Everything the tile draws of `lead`: tiles of equal looks look alike.
    static QString look(const LinkedinLeadModel &lead);
    QAbstractButton *chatButton() const { return m_chat; }
    QAbstractButton *pauseButton() const { return m_pause; }
    QAbstractButton *moreButton() const { return m_more; }

private:
    LinkedinLeadModel m_lead;
    QAbstractButton *m_chat = nullptr;
    QAbstractButton *m_pause = nullptr;
    QAbstractButton *m_more = nullptr;
};

enum class LinkedinLeadMenuAction { viewDetails, deleteLead };

class LinkedinLeadMenuBottomSheet
{
public:
    // The chosen action; none when the sheet is dismissed.
    static QCoro::Task<std::optional<LinkedinLeadMenuAction>> show(QWidget *context);
};

// The labelled card that picks one LinkedIn agent on the small screens: the
// caption above a card with the selected agent's avatar (the people mark
// without one), its name or "Select Agent", and a down-arrow. A tap opens
// the "Select Agent" sheet offering the active agents; its search answers
// every agent whose name holds the text, paused ones too, so a paused agent
// is picked by searching for it. `source` owns the two fields; once it is
// gone the card rests.
class LinkedinAccountsSection : public QWidget
{
    Q_OBJECT
public:
    LinkedinAccountsSection(QObject *source, platform::RxList<LinkedinAgent> &agents,
                            platform::Rx<LinkedinAgent> &selectedAgent, std::function<void(LinkedinAgent)> onChanged,
                            const QString &caption, QWidget *parent = nullptr);

    // The agents the sheet lists before a search: the active ones, in order.
    static QList<LinkedinAgent> offered(const QList<LinkedinAgent> &agents);
    // The answer to a search for `text`: every agent whose name holds it,
    // case ignored, in order.
    static QList<LinkedinAgent> matching(const QList<LinkedinAgent> &agents, const QString &text);

    QString shownName() const;
    QCoro::Task<void> pick();

private:
    void rebuildFace();

    QPointer<QObject> m_source;
    platform::RxList<LinkedinAgent> &m_agents;
    platform::Rx<LinkedinAgent> &m_selected;
    std::function<void(LinkedinAgent)> m_onChanged;
    QWidget *m_face = nullptr;
    QLabel *m_name = nullptr;
};
