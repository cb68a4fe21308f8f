/*
 * Builds the two-pane page of the desktop sign-in and registration screens, and the controls used
 * on it. AuthFrame places a branding panel on the left and, on the right, a scrolling pane that
 * centres an AuthCard around the caller's content; the two layout classes only choose the panel.
 * AuthTextField wraps a line edit in a painted box and shows what its validator returns, and
 * AuthButton brings its own loading state. Panels, card, box and button paint themselves from
 * member flags, so code that changes such a flag has to call update() as well.
 */
#include "app/auth/layout/desktop_auth_layout.h"

#include "app/core/svg_gen_image.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/field_focus.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using widget_style::uiFont;
using widget_style::withOpacity;
using namespace auth_style;

namespace {

// The outline icon of a brand pane's feature row.
QString featureIcon(BrandingPanel::Icon icon)
{
    // Without a default case the compiler can warn when an enumerator has no name here. The empty
    // string after the switch covers values outside the enumeration.
    switch (icon) {
    case BrandingPanel::Icon::People: return QStringLiteral("people_group");
    case BrandingPanel::Icon::Trend: return QStringLiteral("trending_up");
    case BrandingPanel::Icon::Group: return QStringLiteral("groups");
    case BrandingPanel::Icon::Sparkle: return QStringLiteral("sparkle");
    case BrandingPanel::Icon::Person: return QStringLiteral("person");
    case BrandingPanel::Icon::Briefcase: return QStringLiteral("briefcase");
    }
    return {};
}

QLabel *whiteText(const QString &text, qreal size, int weight, qreal opacity, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(size, weight));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    // The opacity becomes the alpha of the text colour, so the gradient behind shows through the
    // letters; the lead text uses 0.8.
    palette.setColor(QPalette::WindowText, withOpacity(Qt::white, opacity));
    label->setPalette(palette);
    return label;
}

QWidget *featureRow(const BrandingPanel::Feature &feature, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);

    // A 36 px rounded square of white at 15 % holding the 18 px white icon.
    layout->addWidget(app_icon::tile(featureIcon(feature.icon), 18, Qt::white, withOpacity(Qt::white, 0.15), 36, 10, row));

    auto *text = whiteText(feature.text, 13, 500, 1.0, row);
    text->setObjectName(QStringLiteral("featureText"));
    // The stretch gives the text all the width beside the tile, so it wraps only when the pane is
    // really too narrow.
    layout->addWidget(text, 1);
    return row;
}

} // namespace

// ---- BrandingPanel ---------------------------------------------------------

BrandingPanel::BrandingPanel(const Texts &texts, QWidget *parent)
    : QWidget(parent)
    , m_texts(texts)
{
    // Promises Qt that paintEvent() covers every pixel, so the background is not erased first. The
    // gradient fills the whole rectangle and must go on doing so, or old pixels would stay
    // visible.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(52, 52, 52, 52);
    column->setSpacing(0);

    QLabel *logo = SvgGenImage(u"assets/svg/rivevad_CRM_Logo_Light.svg").svg({.height = 34}, this);
    column->addWidget(logo, 0, Qt::AlignLeft);
    column->addSpacing(56);

    // The newline fixes the break between the two halves; word wrap can add further breaks in a
    // narrow pane.
    auto *headline = whiteText(m_texts.headline1 + u'\n' + m_texts.headline2, 34, 700, 1.0, this);
    headline->setObjectName(QStringLiteral("headline"));
    column->addWidget(headline);
    column->addSpacing(16);
    column->addWidget(whiteText(m_texts.lead1 + u'\n' + m_texts.lead2, 14, 400, 0.8, this));
    column->addSpacing(40);

    for (const Feature &feature : std::as_const(m_texts.features)) {
        column->addWidget(featureRow(feature, this));
        column->addSpacing(18);
    }
    // Takes the spare height, so logo, texts and features stay together at the top.
    column->addStretch(1);
}

QString BrandingPanel::headline() const
{
    // Joined exactly as in the constructor, so the result equals the text of the headline label.
    return m_texts.headline1 + u'\n' + m_texts.headline2;
}

QStringList BrandingPanel::featureTexts() const
{
    QStringList texts;
    for (const Feature &feature : m_texts.features)
        texts << feature.text;
    return texts;
}

void BrandingPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QLinearGradient gradient(area.topLeft(), area.bottomRight());
    gradient.setColorAt(0.0, QColor(0x15, 0x65, 0xC0));
    gradient.setColorAt(0.55, QColor(0x21, 0x96, 0xF3));
    gradient.setColorAt(1.0, QColor(0x42, 0xA5, 0xF5));
    p.fillRect(area, gradient);

    // Three faint circles, cut off by the pane's edges.
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Qt::white, 0.06));
    p.drawEllipse(QRectF(-70, -70, 220, 220));
    p.setBrush(withOpacity(Qt::white, 0.05));
    // Placed from the right and bottom edges, so it moves with the pane: at 600 by 800 it spans x
    // 380 to 700 and y 580 to 900, and the last 100 pixels each way are cut off.
    p.drawEllipse(QRectF(area.width() - 220, area.height() - 220, 320, 320));
    p.setBrush(withOpacity(Qt::white, 0.04));
    p.drawEllipse(QRectF(area.width() - 110, 220, 160, 160));
}

// The texts are matched by position: two headline lines, two lead lines, then the feature rows
// from top to bottom.
AuthBrandingPanel::AuthBrandingPanel(QWidget *parent)
    : BrandingPanel({QStringLiteral("Supercharge Your"),
                     QStringLiteral("Sales Pipeline"),
                     QStringLiteral("The all-in-one CRM to manage contacts,"),
                     QStringLiteral("track deals, and close more business."),
                     {{Icon::People, QStringLiteral("Manage contacts & companies effortlessly")},
                      {Icon::Trend, QStringLiteral("Track deals & leads in real-time")},
                      {Icon::Group, QStringLiteral("Collaborate with your team seamlessly")},
                      {Icon::Sparkle, QStringLiteral("AI-powered insights & analytics")}}},
                    parent)
{
}

// Differs from AuthBrandingPanel in its texts and icons only; layout and painting come from the
// base class.
RegistrationBrandingPanel::RegistrationBrandingPanel(QWidget *parent)
    : BrandingPanel({QStringLiteral("Start Your Journey"),
                     QStringLiteral("with Rivevad"),
                     QStringLiteral("Set up your free account in minutes"),
                     QStringLiteral("and start closing more deals today."),
                     {{Icon::Person, QStringLiteral("Build your personal & company profile")},
                      {Icon::Briefcase, QStringLiteral("Set up your industry & workspace")},
                      {Icon::Trend, QStringLiteral("Track deals & leads from day one")},
                      {Icon::Sparkle, QStringLiteral("AI-powered insights & automation")}}},
                    parent)
{
}

// ---- AuthCard --------------------------------------------------------------

namespace {
// Room around the card for its shadow.
constexpr QMargins kShadowRoom{14, 8, 14, 22};
constexpr int kCardPadding = 36;
constexpr qreal kCardRadius = 16;
} // namespace

AuthCard::AuthCard(QWidget *content, QWidget *parent)
    : QFrame(parent)
    , m_content(content)
{
    // The shadow room and the rounded corners are not filled by paintEvent(), so the pane behind
    // has to show through there.
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QVBoxLayout(this);
    // Both parts add up to margins of 50 left and right, 44 at the top and 58 at the bottom,
    // measured from the widget's edge.
    layout->setContentsMargins(kShadowRoom + QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
    // A null content is allowed and gives an empty card.
    if (content)
        layout->addWidget(content);
    // kCardMaxWidth is meant for the white card itself, so the 14 pixels of shadow room on each
    // side are added to the widget's limit.
    setMaximumWidth(AuthFrame::kCardMaxWidth + kShadowRoom.left() + kShadowRoom.right());
    // Maximum makes the size hint the upper limit for the height, so the card fits its content and
    // the spare height goes to the stretches around it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void AuthCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(kShadowRoom.toMarginsF());

    // One soft shadow below the card: rings whose opacity falls off
    // smoothly towards the outside.
    p.setPen(Qt::NoPen);
    constexpr int kRings = 16;
    // The rings overlap, so their faint layers add up towards the card. The outermost, 16, has a
    // falloff of 1 - 16/17, about 0.06, and the innermost, 1, about 0.94; squaring makes the outer
    // edge fade sooner.
    for (int i = kRings; i > 0; --i) {
        const qreal grow = i;
        const qreal falloff = 1.0 - qreal(i) / (kRings + 1);
        p.setBrush(QColor::fromRgbF(0.06, 0.16, 0.33, float(0.012 * falloff * falloff)));
        // The shift of 8 turns an even growth of 16 into 8 pixels above the card and 24 below it.
        // The radius grows with the ring, which keeps the corners concentric.
        p.drawRoundedRect(card.adjusted(-grow, -grow + 8, grow, grow + 8), kCardRadius + grow, kCardRadius + grow);
    }

    p.setPen(QPen(kCardBorder, 1));
    p.setBrush(Qt::white);
    // Painted last and opaque, so it hides the rings under the card. The half-pixel inset puts the
    // one-pixel border on whole pixels.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

// ---- AuthFrame -------------------------------------------------------------

namespace {
// The content pane paints its own colour: a style sheet on the window would
// override a palette.
class ContentPane : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kPaneBackground); }
};
} // namespace

// Takes over the brand panel and the content, which may both come without a parent. The panel is
// used directly and must not be null; the content may be, as AuthCard checks it.
AuthFrame::AuthFrame(BrandingPanel *brand, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_brand(brand)
    , m_right(new ContentPane(this))
    , m_scroll(new QScrollArea(m_right))
    , m_card(new AuthCard(content))
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_brand->setParent(this);
    // Ignored takes the width hints out of play, so a long headline or a wide form cannot move the
    // divide. The stretch factors alone decide: a window of 1000 pixels gives 420 and 580.
    m_brand->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_brand, 42);
    row->addWidget(m_right, 58);

    m_right->setObjectName(QStringLiteral("rightPanel"));

    auto *rightLayout = new QVBoxLayout(m_right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the area follow the size of the viewport, which the stretches below need to centre the
    // card. With the horizontal bar off, a tall form scrolls vertically only.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setObjectName(QStringLiteral("authPaneScroll"));
    rightLayout->addWidget(m_scroll);

    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("authPaneContent"));
    // The pane's colour shows through the scroll area and its viewport.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea#authPaneScroll, QWidget#qt_scrollarea_viewport, "
                                           "QWidget#authPaneContent { background: transparent; border: none; }"));
    auto *centre = new QVBoxLayout(area);
    // The card brings its own shadow room; together they make the margin.
    centre->setContentsMargins(kPaneMargin - kShadowRoom.left(), kPaneMargin - kShadowRoom.top(),
                               kPaneMargin - kShadowRoom.right(), kPaneMargin - kShadowRoom.bottom() + 8);
    // The card takes the width up to its maximum; equal spacers share the
    // rest, which keeps it centred.
    auto *cardRow = new QHBoxLayout;
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->addStretch(1);
    // At 1 : 1000 : 1 each spacer gets about a thousandth of the width until the card reaches its
    // maximum, and only then a real share.
    cardRow->addWidget(m_card, 1000);
    cardRow->addStretch(1);
    // The stretches above and below centre the card vertically. They shrink to nothing when the
    // card is taller than the viewport, and the pane then scrolls.
    centre->addStretch(1);
    centre->addLayout(cardRow);
    centre->addStretch(1);
    // Called once the layout is complete, as QScrollArea expects. The scroll area then owns the
    // area, and with it the card and the caller's content.
    m_scroll->setWidget(area);
}

// The panel is created without a parent here, and AuthFrame adopts it.
DesktopAuthLayout::DesktopAuthLayout(QWidget *content, QWidget *parent)
    : AuthFrame(new AuthBrandingPanel, content, parent)
{
}

DesktopRegistrationLayout::DesktopRegistrationLayout(QWidget *content, QWidget *parent)
    : AuthFrame(new RegistrationBrandingPanel, content, parent)
{
}

// ---- AuthIconBadge ---------------------------------------------------------

AuthIconBadge::AuthIconBadge(const QString &assetPath, QWidget *parent)
    : QWidget(parent)
    , m_asset(assetPath)
{
    setFixedSize(60, 60);
    // The name is derived from the asset path the same way as in paintEvent(), so the mark and the
    // drawn icon agree.
    app_icon::markIcon(this, app_icon::nameOf(assetPath));
}

void AuthIconBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBadge);
    p.drawRoundedRect(QRectF(rect()), 16, 16);
    // A 28-pixel icon in the 60-pixel badge leaves (60 - 28) / 2 = 16 on each side.
    app_icon::paint(p, QRectF(16, 16, 28, 28), app_icon::nameOf(m_asset), kPrimary);
}

// ---- AuthTextField ---------------------------------------------------------

AuthInputDecoration authInputDecoration(const QString &hint, const QIcon &prefixIcon, std::optional<QFont> prefixFont,
                                        const QString &prefixText, const QIcon &suffixIcon,
                                        std::function<void()> onSuffixPressed)
{
    // Covers the common fields only. The prefix colour is not among the parameters, so a caller
    // who wants another one sets it on the result.
    AuthInputDecoration decoration;
    decoration.hint = hint;
    decoration.prefixIcon = prefixIcon;
    decoration.prefixFont = std::move(prefixFont);
    decoration.prefixText = prefixText;
    decoration.suffixIcon = suffixIcon;
    decoration.onSuffixPressed = std::move(onSuffixPressed);
    return decoration;
}

// The outlined box around the input: its outline follows focus and error.
class AuthTextField::Box : public QWidget
{
public:
    using QWidget::QWidget;
    // Plain fields without setters: showError() and eventFilter() change them and then call
    // update() on the box.
    bool focused = false;
    bool error = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal width = focused ? 1.5 : 1.0;
        // An error wins over focus for the colour, while focus still sets the width, so a focused
        // field with an error gets the 1.5-pixel line in the error colour.
        const QColor line = error ? kError : (focused ? kPrimary : kInputBorder);
        p.setPen(QPen(line, width));
        p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(0xF8, 0xFA, 0xFC));
        // Half the line width, 0.75 or 0.5, keeps the whole stroke inside the widget, where it is
        // not clipped.
        const qreal inset = width / 2;
        p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 6, 6);
    }
};

AuthTextField::AuthTextField(const AuthInputDecoration &decoration, QWidget *parent)
    : QWidget(parent)
    , m_box(new Box(this))
    , m_prefixIcon(new QLabel(m_box))
    , m_prefixText(new QLabel(m_box))
    , m_edit(new QLineEdit(m_box))
    , m_suffix(new QToolButton(m_box))
    , m_errorLabel(new QLabel(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_box);
    column->addWidget(m_errorLabel);

    // The fixed height keeps the box the same size when the error text appears below it.
    m_box->setFixedHeight(46);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(12, 0, 4, 0);
    row->setSpacing(0);
    m_prefixIcon->setMinimumWidth(40);
    m_prefixIcon->setAlignment(Qt::AlignCenter);
    row->addWidget(m_prefixIcon);
    row->addWidget(m_prefixText);
    row->addWidget(m_edit, 1);
    m_suffix->setMinimumWidth(44);
    m_suffix->setAutoRaise(true);
    m_suffix->setIconSize(QSize(20, 20));
    m_suffix->setCursor(Qt::PointingHandCursor);
    // A click on the suffix leaves the cursor in the input, so toggling the password's visibility
    // does not interrupt typing, and Tab skips the button.
    m_suffix->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_suffix);

    m_edit->setFrame(false);
    m_edit->setFont(uiFont(14));
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette palette = m_edit->palette();
    // Frame and background of the line edit are off because the box behind paints both, including
    // the colour for the disabled state.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, kTitle);
    palette.setColor(QPalette::PlaceholderText, kHint);
    m_edit->setPalette(palette);
    // Focus events go to the line edit, not to the box, so the field listens in to keep the
    // outline up to date.
    m_edit->installEventFilter(this);
    focusInputOnClick(m_box, m_edit);
    // Lets callers call setFocus() on the whole field and reach the line edit.
    setFocusProxy(m_edit);

    m_errorLabel->setFont(uiFont(11));
    m_errorLabel->setWordWrap(true);
    QPalette errorPalette = m_errorLabel->palette();
    errorPalette.setColor(QPalette::WindowText, kError);
    m_errorLabel->setPalette(errorPalette);
    // A hidden label takes no room in the layout, so a field without an error is only as tall as
    // its box.
    m_errorLabel->hide();

    // textEdited is sent for the user's edits but not for setText(), so values set by code are
    // neither validated nor reported here.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Set before the test, so the very first edit already validates in OnUserInteraction mode.
        m_interacted = true;
        if (m_mode == AutovalidateMode::Always
            || (m_mode == AutovalidateMode::OnUserInteraction && m_interacted))
            validate();
        // Comes after validation, so the callback finds the field's error state matching the new
        // text.
        if (m_onChanged)
            m_onChanged(text);
        emit textEdited(text);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, &AuthTextField::submitted);
    connect(m_suffix, &QToolButton::clicked, this, [this] {
        // Looked up at the time of the click, so a handler brought by a later setDecoration()
        // works without a new connection.
        if (m_decoration.onSuffixPressed)
            m_decoration.onSuffixPressed();
    });

    // Runs last because it writes to the child widgets and to the margins of the box's layout,
    // which have to exist by then.
    setDecoration(decoration);
}

QString AuthTextField::text() const
{
    return m_edit->text();
}

// Leaves a message that is already showing in place; the next validate() or resetValidation()
// updates it.
void AuthTextField::setText(const QString &text)
{
    m_edit->setText(text);
}

void AuthTextField::setDecoration(const AuthInputDecoration &decoration)
{
    m_decoration = decoration;
    m_edit->setPlaceholderText(decoration.hint);
    // Rendered at the screen's pixel ratio, so the 18-pixel icon stays sharp on high-density
    // displays.
    m_prefixIcon->setPixmap(decoration.prefixIcon.pixmap(QSize(18, 18), devicePixelRatioF()));
    m_prefixIcon->setVisible(!decoration.prefixIcon.isNull());
    app_icon::nameShown(m_prefixIcon, decoration.prefixIcon);
    m_prefixText->setText(decoration.prefixText);
    // The prefix text falls back to the input's size at a slightly heavier weight when the
    // decoration names no font.
    m_prefixText->setFont(decoration.prefixFont.value_or(uiFont(14, 500)));
    QPalette palette = m_prefixText->palette();
    palette.setColor(QPalette::WindowText, decoration.prefixColor.value_or(kTitle));
    m_prefixText->setPalette(palette);
    m_prefixText->setVisible(!decoration.prefixText.isEmpty());
    m_suffix->setIcon(decoration.suffixIcon);
    app_icon::nameShown(m_suffix, decoration.suffixIcon);
    m_suffix->setVisible(!decoration.suffixIcon.isNull());
    // A suffix icon without a handler is still shown, but disabled.
    m_suffix->setEnabled(bool(decoration.onSuffixPressed));
    // Without a prefix the text starts at the box's own padding.
    static_cast<QHBoxLayout *>(m_box->layout())
        ->setContentsMargins(decoration.prefixIcon.isNull() ? 14 : 2, 0, decoration.suffixIcon.isNull() ? 14 : 2, 0);
}

void AuthTextField::setHidden(bool hidden)
{
    m_edit->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
    // For hidden text, input methods are asked not to store or predict it and not to capitalise
    // its first letter; showing the text lifts these requests again.
    m_edit->setInputMethodHints(hidden ? Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase
                                       : Qt::ImhNone);
}

bool AuthTextField::isTextHidden() const
{
    return m_edit->echoMode() == QLineEdit::Password;
}

// Checks the current text and shows the outcome at once, so a form that calls it on submit also
// updates the field. Without a validator the field counts as valid and an earlier message is
// removed.
bool AuthTextField::validate()
{
    showError(m_validator ? m_validator(text()) : std::nullopt);
    return !m_error.has_value();
}

void AuthTextField::resetValidation()
{
    // Back to the state before the first edit, without running the validator.
    m_interacted = false;
    showError(std::nullopt);
}

void AuthTextField::showError(std::optional<QString> error)
{
    // Keeps the stored message, the outline flag and the label in step. The argument is moved from
    // here, so the lines below read m_error.
    m_error = std::move(error);
    m_box->error = m_error.has_value();
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    m_box->update();
}

bool AuthTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_box->focused = event->type() == QEvent::FocusIn;
        m_box->update();
    }
    // The filter only observes; handing the event on lets the line edit process its focus change
    // as usual.
    return QWidget::eventFilter(watched, event);
}

// ---- AuthButton ------------------------------------------------------------

AuthButton::AuthButton(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
{
    setFixedHeight(50);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);

    auto *spinner = new LoadingSpinner(this);
    spinner->setColor(Qt::white);
    spinner->setDiameter(22);
    spinner->hide();
    m_spinner = spinner;

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    // Label and spinner share the centre of the row, which works because setLoading() shows only
    // one of them at a time.
    layout->addWidget(m_label, 0, Qt::AlignCenter);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);

    m_label->setFont(uiFont(15, 600));
    // Presses on the text fall through to the button, which then tracks them like presses beside
    // the text.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
}

void AuthButton::setLabel(const QString &label)
{
    m_label->setText(label);
}

QString AuthButton::label() const
{
    return m_label->text();
}

// Does not disable the widget, so it keeps the keyboard focus during a request; click() is what
// refuses further presses.
void AuthButton::setLoading(bool loading)
{
    m_loading = loading;
    m_label->setVisible(!loading);
    m_spinner->setVisible(loading);
    setCursor(loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void AuthButton::setBusyOpacity(qreal opacity)
{
    // Takes effect while loading; a disabled button that is not loading is painted at the fixed
    // 0.6.
    m_busyOpacity = opacity;
    update();
}

void AuthButton::click()
{
    // Mouse, keyboard and direct calls all come through here, so clicked cannot be emitted from
    // them while the button is loading or disabled.
    if (m_loading || !isEnabled())
        return;
    emit clicked();
}

QSize AuthButton::sizeHint() const
{
    return {240, 50};
}

void AuthButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    qreal opacity = 1.0;
    // Loading is tested first, so a button that is both loading and disabled uses the busy
    // opacity.
    if (m_loading)
        opacity = m_busyOpacity;
    else if (!isEnabled())
        opacity = 0.6;
    p.setOpacity(opacity);
    QColor fill = kPrimary;
    // Feedback is given only when a press would count. darker(118) divides the brightness by 1.18
    // and darker(108) by 1.08, and pressed wins over hovered.
    if (!m_loading && isEnabled() && (m_pressed || m_hovered))
        fill = m_pressed ? fill.darker(118) : fill.darker(108);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 8, 8);
    // The focus ring sits 3 pixels inside the fill, where its white stands out; its radius is
    // smaller to follow the outer corners.
    if (hasFocus() && !m_loading) {
        p.setPen(QPen(withOpacity(Qt::white, 0.7), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 6, 6);
    }
}

void AuthButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The event is not passed to the base class, which would ignore it; staying accepted makes
        // the matching release arrive here too.
        m_pressed = true;
        update();
    }
}

void AuthButton::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    // Cleared before click() runs, so the handlers find a button that is no longer pressed.
    m_pressed = false;
    update();
    // Letting go outside the button cancels the press, and a release of another button does not
    // count as a click.
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void AuthButton::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is used up even when click() refuses it, so Return does not travel on to the
        // parent while a request is running.
        click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void AuthButton::changeEvent(QEvent *event)
{
    // The opacity and the hover colour depend on isEnabled(), which also changes when a parent is
    // disabled; this event covers both cases.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void AuthButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void AuthButton::leaveEvent(QEvent *event)
{
    // A press that is dragged out keeps m_pressed, so the button stays dark until the mouse is
    // released.
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

// A field caption in the style of the auth forms. The parent owns the label; with a null parent it
// belongs to the caller until a layout adopts it.
QLabel *authFieldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(uiFont(12, 500));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kLabel);
    label->setPalette(palette);
    return label;
}
