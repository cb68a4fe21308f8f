/*
 * Provides the two contact headers, the caption-over-value line and the collapsible section. The
 * widgets are put together in their constructors, and the headers' accessors mostly read back from
 * the child widgets. The first header's avatar keeps no picture of its own: it asks the shared
 * NetworkImageCache for state and pixmap whenever it paints, and the cache's signals just make it
 * look again. A section receives heading clicks through an event filter and turns them into
 * setExpanded(), which also sets the starting state.
 */
#include "app/lists/panels/record_panels.h"

#include "app/lists/panels/circular_avatars.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/log/logger.h"
#include "platform/text/plain_labels.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kRecordPanelsBlue = QColor::fromRgba(0xFF2196F3);
const QColor kGrey = QColor(0x67, 0x74, 0x89);
const QColor kDarkGrey = QColor(0x2A, 0x2A, 0x2A);

// The round avatar of the first header: the picture (a spinner while it
// loads), else the name's first letter in white on blue.
class HeaderAvatar : public QWidget
{
public:
    HeaderAvatar(const QString &name, const QString &imageUrl, QWidget *parent)
        : QWidget(parent), m_letter(name.isEmpty() ? QString() : name.left(1).toUpper()), m_url(imageUrl)
    {
        // The picture circle of 80 pixels plus one pixel of ring on each side.
        setFixedSize(82, 82);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 30));
        setGraphicsEffect(shadow);
        // Without a URL there is no spinner and no cache connection; the letter is painted from
        // the start.
        if (!m_url.isEmpty()) {
            m_spinner = new LoadingSpinner(this);
            m_spinner->setDiameter(18);
            m_spinner->setColor(kRecordPanelsBlue);
            // Placed by hand, as the avatar has no layout: (82 - 18) / 2 = 32 on both axes. This
            // relies on the fixed size set above.
            m_spinner->move((width() - 18) / 2, (height() - 18) / 2);
            auto &cache = NetworkImageCache::instance();
            // The cache is shared, so its signals also announce pictures of other widgets; the URL
            // comparison picks out this one. With `this` as context the connection ends with the
            // avatar.
            connect(&cache, &NetworkImageCache::imageReady, this, [this](const QString &url) {
                if (url == m_url)
                    refresh();
            });
            // A failure has to refresh as well, or the spinner would stay and the letter would not
            // appear.
            connect(&cache, &NetworkImageCache::imageFailed, this, [this](const QString &url) {
                if (url == m_url)
                    refresh();
            });
            cache.pixmap(m_url); // starts the fetch
            // Sets the spinner for the state the cache is in right now, for instance when the
            // picture was fetched earlier. The signals are connected before the fetch starts, so
            // its result is not missed.
            refresh();
        }
    }
    QString letter() const { return m_letter; }
    bool showsPicture() const
    {
        return !m_url.isEmpty() && NetworkImageCache::instance().state(m_url) == NetworkImageCache::State::Ready;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
        p.setBrush(Qt::white);
        // The half-pixel inset keeps the one-pixel pen inside the widget: the outline runs from
        // 0.5 to 81.5 and its stroke reaches exactly 0 and 82.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)); // the ring of radius 41
        const QRectF circle(1, 1, 80, 80);
        const QPixmap picture = m_url.isEmpty() ? QPixmap() : NetworkImageCache::instance().pixmap(m_url);
        if (!picture.isNull()) {
            QPainterPath clip;
            clip.addEllipse(circle);
            p.setClipPath(clip);
            // Scaled to cover the circle without distortion; the clip cuts off what sticks out. A
            // 200 x 100 picture becomes 160 x 80 and is drawn from x = 41 - 80 = -39, so 40 pixels
            // are lost on the left and on the right.
            const QSizeF scaled = QSizeF(picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
            p.drawPixmap(QRectF(circle.center().x() - scaled.width() / 2, circle.center().y() - scaled.height() / 2,
                                scaled.width(), scaled.height()),
                         picture, QRectF(picture.rect()));
            return;
        }
        // While loading, just the ring and its white disc are painted and the spinner child lies
        // on top. The letter below is thus for an avatar without a URL or one whose picture could
        // not be had.
        if (isLoading())
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(kRecordPanelsBlue);
        p.drawEllipse(circle);
        QFont font = p.font();
        font.setPixelSize(20);
        font.setWeight(QFont::DemiBold);
        p.setFont(font);
        p.setPen(Qt::white);
        // An empty name leaves a plain blue circle.
        p.drawText(circle, Qt::AlignCenter, m_letter);
    }

private:
    bool isLoading() const
    {
        return !m_url.isEmpty() && NetworkImageCache::instance().state(m_url) == NetworkImageCache::State::Loading;
    }
    void refresh()
    {
        // The spinner follows the cache's Loading state alone, so it goes away on success and on
        // failure alike.
        if (m_spinner)
            m_spinner->setVisible(isLoading());
        update();
    }

    QString m_letter;
    QString m_url;
    LoadingSpinner *m_spinner = nullptr;
};

} // namespace

namespace details_widgets {

ContactHeader::ContactHeader(const QString &name, const QString &email, std::optional<QString> subtitle,
                             bool isActive, std::optional<QString> imageUrl, QWidget *parent)
    : QWidget(parent), m_name(name), m_email(email)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_avatar = new HeaderAvatar(name, imageUrl.value_or(QString()), this);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    column->addSpacing(4);

    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    // Together with the stretch after the copy button, this centres the text and the button as one
    // group.
    line->addStretch(1);
    // A subtitle that is set but empty still takes the place of the e-mail, since value_or() looks
    // at whether it is set.
    m_line = platform::plainLabel(subtitle.value_or(email), this);
    m_line->setObjectName(QStringLiteral("line"));
    AppTextStyle::text14StyleW500().withColor(kGrey).applyTo(m_line);
    line->addWidget(m_line);
    // Depends on the e-mail and not on the text shown: beside a subtitle the button is still there
    // and copies the e-mail.
    if (!email.isEmpty()) {
        m_copy = new QToolButton(this);
        m_copy->setObjectName(QStringLiteral("copy"));
        setDtGlyphIcon(m_copy, DtGlyph::Copy, kGrey, 16);
        m_copy->setAutoRaise(true);
        m_copy->setCursor(Qt::PointingHandCursor);
        m_copy->setToolTip(QStringLiteral("Copy"));
        connect(m_copy, &QToolButton::clicked, this, [this] {
            auto *registry = platform::PluginRegistry::instance();
            // Both the registry and the plugin may be absent, and either case ends in the warning
            // below.
            auto *clipboard = registry ? registry->find<platform::ClipboardPlugin>() : nullptr;
            if (!clipboard) {
                // Never claim a copy that did not happen.
                platform::log::warning(u"ContactHeader => ", u"no clipboard on this platform");
                return;
            }
            // The message follows the copy, so it appears just when there was a clipboard to write
            // to.
            clipboard->setText(m_email);
            customSnackBar(this, QStringLiteral("Email copied to clipboard"), ToastType::success);
        });
        line->addWidget(m_copy);
    }
    line->addStretch(1);
    column->addLayout(line);
    column->addSpacing(8);

    const ActiveStatus status = getActiveStatus(isActive);
    m_status = platform::plainLabel(status.text, this);
    m_status->setObjectName(QStringLiteral("status"));
    AppTextStyle::text14StyleW500().withColor(status.color).applyTo(m_status);
    column->addWidget(m_status, 0, Qt::AlignHCenter);
}

QString ContactHeader::lineText() const
{
    return m_line->text();
}

QString ContactHeader::statusText() const
{
    return m_status->text();
}

QColor ContactHeader::statusColor() const
{
    // Taken from the label's palette, so it gives the status colour as long as the text style sets
    // the colour there and not through a style sheet.
    return m_status->palette().color(QPalette::WindowText);
}

QString ContactHeader::letter() const
{
    // The cast holds because the constructor puts nothing but a HeaderAvatar into m_avatar. The
    // member is a plain QWidget pointer since that class is local to this source.
    return static_cast<HeaderAvatar *>(m_avatar)->letter();
}

bool ContactHeader::showsPicture() const
{
    return static_cast<HeaderAvatar *>(m_avatar)->showsPicture();
}

} // namespace details_widgets

namespace contact_helper {

ContactHeader::ContactHeader(const QString &name, const QString &imageUrl, const QString &email, bool verified,
                             QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CircularCommonWidget::Params avatar;
    avatar.radius = 40;
    avatar.name = name;
    avatar.imageUrl = imageUrl;
    column->addWidget(new CircularCommonWidget(avatar, this), 0, Qt::AlignHCenter);
    column->addSpacing(8);

    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(5);
    nameRow->addStretch(1);
    // The name and the e-mail take the width the page gives them and are
    // cut with an ellipsis only where that width ends.
    auto *nameLabel = new ElidedLabel(name, this);
    nameLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred); // its own width, less when narrow
    nameLabel->setObjectName(QStringLiteral("name"));
    AppTextStyle::text20StyleW600().withColor(kDarkGrey).applyTo(nameLabel);
    nameRow->addWidget(nameLabel);
    // The badge exists for a verified contact alone; showsBadge() tells the two cases apart by the
    // null pointer.
    if (verified) {
        m_badge = dtGlyphView(DtGlyph::Verified, kRecordPanelsBlue, 24, this);
        m_badge->setObjectName(QStringLiteral("verified"));
        nameRow->addWidget(m_badge);
    }
    nameRow->addStretch(1);
    column->addLayout(nameRow);

    // An e-mail of nothing but spaces counts as none: no label is made, and showsEmail() is false.
    const QString trimmed = email.trimmed();
    if (!trimmed.isEmpty()) {
        m_email = new ElidedLabel(trimmed, this);
        m_email->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_email->setObjectName(QStringLiteral("email"));
        AppTextStyle::text12StyleW400().withColor(kGrey).applyTo(m_email);
        // The tooltip gives the whole address when the label is cut, and emailText() reads it back
        // from here.
        m_email->setToolTip(trimmed);
        column->addWidget(m_email, 0, Qt::AlignHCenter);
    }
}

bool ContactHeader::showsEmail() const
{
    return m_email != nullptr;
}

bool ContactHeader::showsBadge() const
{
    return m_badge != nullptr;
}

QString ContactHeader::emailText() const
{
    // Read from the tooltip, which holds the full trimmed address whatever the width. Giving the
    // label another tooltip would change this result.
    return m_email ? m_email->toolTip() : QString();
}

} // namespace contact_helper

// --- LabeledValue ---------------------------------------------------------------

LabeledValue::LabeledValue(const QString &label, const QString &value, std::optional<QColor> color, bool wrap,
                           QWidget *trailing, QWidget *parent)
    : QWidget(parent), m_shown(value != QLatin1String("Not Available"))
{
    // The comparison is exact, so "not available" or an empty value is shown like any other. A
    // hidden line builds no layout and no labels.
    if (!m_shown) {
        // The line owns `trailing` from the moment it is passed in. Here no parent takes it over,
        // so it is deleted at once, and the caller must not use its pointer after giving it to a
        // hidden line.
        delete trailing;
        QWidget::setVisible(false);
        return;
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(4);
    auto *caption = platform::plainLabel(label, this);
    caption->setObjectName(QStringLiteral("label"));
    AppTextStyle::text12StyleW500().withColor(kGrey).applyTo(caption);
    column->addWidget(caption);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *valueLabel = platform::plainLabel(value, this);
    valueLabel->setObjectName(QStringLiteral("value"));
    valueLabel->setWordWrap(true); // never cut: a long value wraps
    valueLabel->setTextFormat(Qt::PlainText);
    AppTextStyle::text14StyleW500().withColor(color.value_or(kDarkGrey)).applyTo(valueLabel);
    // `wrap` decides how the row is shared out, not whether the text wraps, which it does in both
    // cases. When false, the value takes all spare width and pushes `trailing` to the right edge;
    // when true, `trailing` follows right after the value and the stretch below takes the rest.
    row->addWidget(valueLabel, wrap ? 0 : 1, wrap ? Qt::AlignVCenter : Qt::Alignment());
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    if (wrap)
        row->addStretch(1);
    column->addLayout(row);
}

QSize LabeledValue::sizeHint() const
{
    // Zero here and in minimumSizeHint(), so that anything adding up size hints gets no height for
    // a hidden line.
    return m_shown ? QWidget::sizeHint() : QSize(0, 0);
}

QSize LabeledValue::minimumSizeHint() const
{
    return m_shown ? QWidget::minimumSizeHint() : QSize(0, 0);
}

// show() and hide() come through this virtual as well, so they obey the same rule.
void LabeledValue::setVisible(bool visible)
{
    // A "Not Available" line stays out of sight whatever its parent shows.
    QWidget::setVisible(visible && m_shown);
}

// --- SectionCard ----------------------------------------------------------------

namespace {
// `up` is a plain field without a setter: code that changes it has to call update() too, as
// setExpanded() does.
class Chevron : public QWidget
{
public:
    explicit Chevron(QWidget *parent) : QWidget(parent) { setFixedSize(20, 20); }
    bool up = true;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintDtGlyph(p, QRectF(rect()), up ? DtGlyph::ChevronUp : DtGlyph::ChevronDown, kRecordPanelsBlue);
    }
};
} // namespace

// The heading is created before the chevron, which needs it as parent; this follows the order in
// which the members are declared. `child` must not be null, and the card becomes its owner.
SectionCard::SectionCard(const QString &title, QWidget *child, std::optional<QString> caption, bool startExpanded,
                         bool collapsible, QWidget *parent)
    : QWidget(parent), m_heading(new QWidget(this)), m_chevron(new Chevron(m_heading)), m_child(child),
      m_collapsible(collapsible)
{
    auto *column = new QVBoxLayout(this);
    // The one-pixel top margin leaves room for the line drawn in paintEvent().
    column->setContentsMargins(0, 1, 0, 0);
    column->setSpacing(0);
    m_heading->setObjectName(QStringLiteral("heading"));
    if (collapsible)
        m_heading->setCursor(Qt::PointingHandCursor);
    auto *headRow = new QHBoxLayout(m_heading);
    headRow->setContentsMargins(16, 12, 16, 12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    if (caption) {
        auto *captionLabel = platform::plainLabel(*caption, m_heading);
        captionLabel->setObjectName(QStringLiteral("caption"));
        AppTextStyle::text12StyleW500().withColor(kGrey).applyTo(captionLabel);
        texts->addWidget(captionLabel);
        texts->addSpacing(6);
    }
    // One line, cut with an ellipsis before the chevron (whole in the tooltip).
    auto *titleLabel = new ElidedLabel(title, m_heading);
    titleLabel->setObjectName(QStringLiteral("title"));
    AppTextStyle::text16StyleW500().withColor(kDarkGrey).applyTo(titleLabel);
    texts->addWidget(titleLabel);
    headRow->addLayout(texts, 1);
    headRow->addWidget(m_chevron, 0, Qt::AlignVCenter);
    // The heading is a plain QWidget without a clicked signal, so the card watches its events. A
    // click on the chevron counts too: the chevron does not handle the mouse, and Qt passes the
    // event on to its parent.
    m_heading->installEventFilter(this);
    column->addWidget(m_heading);
    // Must come before setExpanded(): a widget without a parent would open as a window of its own
    // when made visible.
    child->setParent(this);
    column->addWidget(child);
    m_chevron->setVisible(collapsible);
    setExpanded(startExpanded);
}

void SectionCard::setExpanded(bool expanded)
{
    // Does not look at m_collapsible, which blocks clicks alone: code can still collapse a fixed
    // section, and `startExpanded` applies to it as well.
    m_expanded = expanded;
    static_cast<Chevron *>(m_chevron)->up = expanded;
    m_chevron->update();
    m_child->setVisible(expanded);
}

bool SectionCard::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release of the left button. Returning true ends the event here, while
    // everything else, including clicks on a fixed section, goes on to the default handling.
    if (watched == m_heading && m_collapsible && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        setExpanded(!m_expanded);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SectionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // White is filled first and the grey line over it, in the row the layout's top margin keeps
    // free of children.
    p.fillRect(rect(), Qt::white);
    p.fillRect(QRect(0, 0, width(), 1), QColor(0xE2, 0xE8, 0xF0));
}
