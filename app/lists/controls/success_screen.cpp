/*
 * Builds a confirmation page from four texts and leads on to another route when its button is
 * pressed. The constructor taking a map fills in the defaults and delegates to the other one,
 * which stores the texts and gives ResponsiveAuthPage one builder per layout. Both builders end in
 * buildForm, which reads the stored texts, and the button of either form ends in onContinue.
 */
#include "app/lists/controls/success_screen.h"
#include "platform/text/plain_labels.h"

#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/layout/responsive_auth_page.h"
#include "app/core/svg_gen_image.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/router/router.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QColor kGreen{0x00, 0x90, 0x56};

// Falls back when the key is absent or its value is null. An empty string passed as a value is
// kept, so a caller can blank a text.
QString argument(const QVariantMap &args, const QString &key, const QString &fallback)
{
    const QVariant value = args.value(key);
    return value.isValid() && !value.isNull() ? value.toString() : fallback;
}

// The round green badge with a white check mark.
class CheckBadge : public QWidget
{
public:
    explicit CheckBadge(int diameter, QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(diameter, diameter); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kGreen);
        painter.drawEllipse(rect());
        // The mark takes 40 % of the badge and is centred: a 96 px badge gives a side of 38 and an
        // offset of (96 - 38) / 2 = 29.
        const int side = qRound(width() * 0.4);
        const QRect picture((width() - side) / 2, (height() - side) / 2, side, side);
        // The picture is requested for the screen's pixel ratio; if none comes back, a drawn glyph
        // fills the same square, so the badge still gets its mark.
        const QImage image = SvgGenImage(u"assets/svg/check.svg").image({Qt::white, side, side}, devicePixelRatioF());
        if (!image.isNull())
            painter.drawImage(picture, image);
        else
            paintDtGlyph(painter, picture, DtGlyph::Check, Qt::white);
    }
};

QLabel *successScreenText(const QString &value, qreal size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = platform::plainLabel(value, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(widget_style::uiFont(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

SuccessScreen::SuccessScreen(const QVariantMap &args, QWidget *parent)
    : SuccessScreen(argument(args, u"title"_s, u"Success"_s),
                    argument(args, u"message"_s, u"Operation completed successfully"_s),
                    argument(args, u"buttonText"_s, u"Continue"_s), argument(args, u"nextRoute"_s, u"/login"_s), parent)
{
}

SuccessScreen::SuccessScreen(QString title, QString message, QString buttonText, QString nextRoute, QWidget *parent)
    : QWidget(parent), m_title(std::move(title)), m_message(std::move(message)), m_buttonText(std::move(buttonText)),
      m_nextRoute(std::move(nextRoute))
{
    // Without this flag the white Window colour set below would not be painted behind the page.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The texts are already stored by the initialiser list, so the builders may run as early as
    // inside this call.
    m_page = new ResponsiveAuthPage([this] { return buildForm(true); }, [this] { return buildForm(false); }, this);
    column->addWidget(m_page);
}

bool SuccessScreen::showsDesktopForm() const
{
    return m_page->showsDesktopForm();
}

PrimaryButton *SuccessScreen::continueButton() const
{
    // Looked up on each call, because each layout builds a button of its own. The result is null
    // while there is no current form.
    QWidget *form = m_page->currentForm();
    return form ? form->findChild<PrimaryButton *>() : nullptr;
}

QWidget *SuccessScreen::buildForm(bool desktop)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(16);
    const ScreenScale &scale = ScreenScale::current();
    // Desktop sizes are fixed, while the small layout runs the same kind of measures through
    // ScreenScale.
    column->addWidget(new CheckBadge(desktop ? 96 : qRound(scale.w(96)), content), 0, Qt::AlignHCenter);
    column->addWidget(successScreenText(m_title, desktop ? 24 : scale.sp(24), 700, QColor(0x1B, 0x1B, 0x1B), content));
    QLabel *message = successScreenText(m_message, desktop ? 14 : scale.sp(16), 400,
                           desktop ? widget_style::kHintGrey : widget_style::kDarkGrey, content);
    if (desktop) {
        message->setTextFormat(Qt::RichText);
        // The line height needs rich text, so the message is escaped first: "a < b" becomes "a
        // &lt; b" and shows as typed. The percent sign after 160 has no digit behind it, so arg
        // replaces just the %1.
        message->setText(u"<div style=\"line-height: 160%;\">%1</div>"_s.arg(m_message.toHtmlEscaped()));
    }
    column->addWidget(message);
    column->addSpacing(8);
    auto *button = new PrimaryButton(m_buttonText, content);
    button->setFixedButtonHeight(50);
    button->setTextColor(Qt::white);
    button->setAction([this] { onContinue(); });
    column->addWidget(button);

    if (desktop)
        return new DesktopAuthLayout(content);

    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 24, 24, 24);
    // This stretch and the equal one below the content keep it vertically centred.
    outer->addStretch(1);
    outer->addWidget(content);
    outer->addStretch(1);
    return page;
}

void SuccessScreen::onContinue()
{
    // Without a router instance the press does nothing.
    if (platform::Router *router = platform::Router::instance())
        router->offAllNamed(m_nextRoute);
}
