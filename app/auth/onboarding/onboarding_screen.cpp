/*
 * Shows a fixed list of slides in a desktop and a mobile layout and leaves for "/login" after the
 * last one, or earlier through the desktop's skip link. Both layouts fill themselves from
 * onboardingSlides() and keep their own current index, which drives the bars and the main button's
 * label. On desktop, showSlide() makes each change and refills a single slide view under a
 * cross-fade. On mobile, each slide has its own view in a pager, and settle() brings bars and
 * label in line whether the button or a swipe made the move.
 */
#include "app/auth/onboarding/onboarding_screen.h"

#include "platform/clock/clock.h"

#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/core/svg_gen_image.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/router/router.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace widget_style;
using auth_step::column;

namespace {

const QColor kIdleBar{0xEC, 0xF5, 0xFA};

// Both layouts leave through here. Without a router instance the call does nothing and the screen
// stays.
void openLogin()
{
    if (auto *router = platform::Router::instance())
        router->offNamed(QStringLiteral("/login"));
}

// Changes just the WindowText role, which QLabel draws its text with, on a copy of the label's
// palette; the other roles keep their colours.
void paintText(QLabel *label, const QFont &font, const QColor &color)
{
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// Built on the first call and shared from then on. Bars, button labels and end checks all take
// their count from this list, so an added slide shows up in both layouts. It must not be empty:
// the desktop layout takes first() without asking.
const QList<OnboardingSlide> &onboardingSlides()
{
    static const QList<OnboardingSlide> slides = {
        {QStringLiteral("Keep Your Contacts Clean & Connected"),
         QStringLiteral("One place to bring together all your contacts from phone, Google, Outlook, and CRM. No "
                        "duplicates. Always up to date."),
         QStringLiteral("assets/svg/onb_one.svg")},
        {QStringLiteral("Goodbye Clutter,\n Hello Clarity"),
         QStringLiteral("Sync across Google, Outlook, and phone & Keep everything backed up & safe"),
         QStringLiteral("assets/svg/onb_two.svg")},
        {QStringLiteral("We Respect Your\n Privacy"),
         QStringLiteral("To sync contacts, we'll ask for permission to access your phonebook and connected accounts. "
                        "You're always in control."),
         QStringLiteral("assets/svg/onb_three.svg")},
    };
    return slides;
}

// ---- PageIndicators --------------------------------------------------------

PageIndicators::PageIndicators(int count, const Style &style, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
    , m_style(style)
    , m_glide(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_style.clickable)
        setCursor(Qt::PointingHandCursor);
    // The animation runs over a plain progress from 0 to 1; widthsAt() turns that into pixel
    // widths for whichever two bars are changing.
    m_glide->setStartValue(0.0);
    m_glide->setEndValue(1.0);
    m_glide->setDuration(m_style.durationMs);
    m_glide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
}

void PageIndicators::setCurrent(int index)
{
    // Repeated calls with the same index must not restart the glide: on mobile both goToSlide()
    // and the pager's signal may report the same slide.
    if (index == m_current || index < 0 || index >= m_count)
        return;
    m_previous = m_current;
    m_current = index;
    m_progress = 0;
    // Hidden bars go straight to the end state. Left at progress 0, they would show the previous
    // slide's widths when they appear.
    if (isVisible())
        platform::Clock::startAnimation(m_glide);
    else
        m_progress = 1;
    update();
}

// Blends each bar from its width under m_previous to its width under m_current. With widths 24 and
// 8, going from bar 0 to bar 1 of three gives 24, 8, 8 at progress 0, then 16, 16, 8 at 0.5 and 8,
// 24, 8 at 1. The sum stays 40, so the row does not change length while it moves.
QList<qreal> PageIndicators::widthsAt(qreal progress) const
{
    QList<qreal> widths;
    for (int i = 0; i < m_count; ++i) {
        const qreal from = i == m_previous ? m_style.activeWidth : m_style.idleWidth;
        const qreal to = i == m_current ? m_style.activeWidth : m_style.idleWidth;
        widths << from + (to - from) * progress;
    }
    return widths;
}

QRect PageIndicators::barRect(int index) const
{
    // Progress 1.0 gives the settled widths, so clicks are judged by the final layout even during
    // a glide. With the default style and bar 0 current, bar 1 starts at 24 + 8 = 32.
    const QList<qreal> widths = widthsAt(1.0);
    qreal x = 0;
    for (int i = 0; i < index; ++i)
        x += widths.at(i) + m_style.gap;
    return QRectF(x, 0, widths.value(index), m_style.height).toRect();
}

// One long bar plus a short bar and a gap for each of the others: three default bars need 24 + 2 *
// (8 + 8) = 56. This does not depend on which bar is current, so the fixed size holds for every
// slide.
QSize PageIndicators::sizeHint() const
{
    return {m_style.activeWidth + (m_count - 1) * (m_style.idleWidth + m_style.gap), m_style.height};
}

void PageIndicators::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QList<qreal> widths = widthsAt(m_progress);
    qreal x = 0;
    const qreal radius = m_style.height / 2.0;
    for (int i = 0; i < m_count; ++i) {
        // The colour changes at once with m_current; the width alone glides.
        p.setBrush(i == m_current ? kBrandBlue : kIdleBar);
        p.drawRoundedRect(QRectF(x, 0, widths.at(i), m_style.height), radius, radius);
        x += widths.at(i) + m_style.gap;
    }
}

void PageIndicators::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_style.clickable || event->button() != Qt::LeftButton)
        return;
    // Half the gap goes to each neighbour. With a gap of 8, the areas of two adjacent bars meet in
    // the middle, so a click between them still hits one and never both.
    for (int i = 0; i < m_count; ++i) {
        // A little room around each bar: they are only 8 pixels high.
        if (barRect(i).adjusted(-m_style.gap / 2, -8, m_style.gap / 2, 8).contains(event->position().toPoint())) {
            emit barClicked(i);
            return;
        }
    }
}

// ---- OnboardingSlideView ---------------------------------------------------

OnboardingSlideView::OnboardingSlideView(const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
    , m_picture(new QLabel(this))
    , m_title(new QLabel(this))
    , m_description(new QLabel(this))
{
    auto *layout = column(this, 0);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFixedHeight(look.pictureHeight);
    layout->addWidget(m_picture);
    layout->addSpacing(16);
    for (QLabel *label : {m_title, m_description}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    paintText(m_title, look.titleFont, look.titleColor);
    paintText(m_description, look.descriptionFont, look.descriptionColor);
    layout->addWidget(m_title);
    layout->addSpacing(12);
    layout->addWidget(m_description);
    // The stretch takes up spare height, so picture and texts stay together at the top.
    layout->addStretch(1);
}

void OnboardingSlideView::setSlide(const OnboardingSlide &slide)
{
    m_title->setText(slide.title);
    m_description->setText(slide.description);
    // The path is kept because renderPicture() starts from the asset again after a resize, and not
    // from an already scaled picture.
    m_pictureAsset = slide.picture;
    renderPicture();
}

QString OnboardingSlideView::title() const
{
    return m_title->text();
}

QString OnboardingSlideView::description() const
{
    return m_description->text();
}

void OnboardingSlideView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A full-width picture is fitted to the current width, so a resize calls for a new rendering.
    // Other pictures stay as setSlide() rendered them.
    if (m_look.fullWidthPicture)
        renderPicture();
}

// Works in device pixels, so the logical width and height are multiplied by the pixel ratio before
// comparing or scaling. At ratio 2, a slide 300 wide with a picture height of 180 gives a box of
// 600 x 360; an image of 900 x 360 is then scaled to 600 x 240. A null image or a zero width skips
// the scaling, which would have nothing to work with.
void OnboardingSlideView::renderPicture()
{
    SvgGenImage::Options options;
    options.height = m_look.pictureHeight;
    const QImage full = SvgGenImage(m_pictureAsset).image(options, devicePixelRatioF());
    QImage fitted = full;
    // A picture wider than the slide is scaled down to its width.
    const qreal available = width() * devicePixelRatioF();
    if (!full.isNull() && (m_look.fullWidthPicture || full.width() > available) && available > 0)
        fitted = full.scaled(QSize(int(available), int(m_look.pictureHeight * devicePixelRatioF())),
                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_picture->setPixmap(QPixmap::fromImage(fitted));
    app_icon::markIcon(m_picture, app_icon::nameOf(m_pictureAsset));
}

// ---- OnboardingDesktopScreen -----------------------------------------------

// Shows the slide view; during a change it paints the outgoing picture
// fading out and the incoming one fading in from 5 % of its width to the right.
class OnboardingDesktopScreen::FadeStage : public QWidget
{
public:
    FadeStage(OnboardingSlideView *view, QWidget *parent)
        : QWidget(parent)
        , m_view(view)
        , m_fade(new QVariantAnimation(this))
    {
        auto *layout = column(this, 0);
        layout->addWidget(view);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        m_fade->setDuration(320);
        m_fade->setEasingCurve(QEasingCurve::OutCubic);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_progress = value.toReal();
            update();
        });
        // Ends a fade: the empty pixmaps tell paintEvent() that there is nothing to draw, and the
        // live view takes over again.
        connect(m_fade, &QVariantAnimation::finished, this, [this] {
            m_outgoing = {};
            m_incoming = {};
            m_view->show();
        });
    }

    void change(const OnboardingSlide &slide)
    {
        // With the stage off screen or the view without a size there is nothing to fade, so the
        // slide is swapped directly.
        if (!isVisible() || m_view->size().isEmpty()) {
            m_view->setSlide(slide);
            return;
        }
        m_fade->stop();
        // One view serves both pictures, so the old slide must be grabbed before setSlide()
        // replaces it and the new one after. If a change comes during a fade, the outgoing picture
        // is the slide that was just arriving, at full strength, since the view already holds it.
        m_outgoing = m_view->grab();
        m_view->setSlide(slide);
        m_incoming = m_view->grab();
        // A child is painted over its parent, so the live view would cover the two pictures drawn
        // by the stage. The finished handler shows it again.
        m_view->hide();
        m_progress = 0;
        platform::Clock::startAnimation(m_fade);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_incoming.isNull())
            return;
        QPainter p(this);
        const QPoint origin = m_view->geometry().topLeft();
        p.setOpacity(1.0 - m_progress);
        p.drawPixmap(origin, m_outgoing);
        p.setOpacity(m_progress);
        // For a view 400 wide the incoming picture starts 20 pixels to the right, is 10 away at
        // progress 0.5 and sits exactly on the view's place at 1, so showing the view again causes
        // no jump.
        p.drawPixmap(origin + QPointF(0.05 * m_view->width() * (1.0 - m_progress), 0), m_incoming);
    }

private:
    OnboardingSlideView *m_view;
    QVariantAnimation *m_fade;
    QPixmap m_outgoing;
    QPixmap m_incoming;
    qreal m_progress = 1.0;
};

OnboardingDesktopScreen::OnboardingDesktopScreen(QWidget *parent)
    : QWidget(parent)
{
    auto *card = new QWidget;
    auto *layout = column(card, 0);
    layout->addWidget(SvgGenImage(u"assets/svg/rivevad_CRM_Logo_Dark.svg").svg({.height = 32}, card), 0,
                      Qt::AlignHCenter);
    layout->addSpacing(12);

    // Sized so that the whole card, "Skip" included, fits a 1200 x 700
    // window without scrolling: the default 1280 x 720 window and the size it
    // opens at on a screen of less than 96 dpi.
    OnboardingSlideView::Look look;
    look.pictureHeight = 180;
    look.titleFont = uiFont(24, 700);
    look.titleColor = auth_style::kTitle;
    look.descriptionFont = uiFont(14);
    look.descriptionColor = kHintGrey;
    m_slide = new OnboardingSlideView(look);
    // The first slide is set directly because showSlide(0) would return at once: m_current already
    // is 0.
    m_slide->setSlide(onboardingSlides().first());
    // The view is created without a parent; the stage's layout adopts it.
    m_stage = new FadeStage(m_slide, card);
    layout->addWidget(m_stage);
    layout->addSpacing(16);

    // The default style leaves the bars clickable, and barClicked is connected to showSlide()
    // below.
    m_indicators = new PageIndicators(int(onboardingSlides().size()), {}, card);
    layout->addWidget(m_indicators, 0, Qt::AlignHCenter);
    layout->addSpacing(16);

    m_button = new AuthButton(QStringLiteral("Next"), card);
    layout->addWidget(m_button);
    layout->addSpacing(12);

    m_skip = new CustomTextButton(QStringLiteral("Skip"), [] { openLogin(); }, card);
    m_skip->setFontSize(14);
    m_skip->setTextColor(kHintGrey);
    // The line keeps its height on the last slide, where the link is gone.
    auto *skipLine = new QWidget(card);
    skipLine->setFixedHeight(m_skip->sizeHint().height());
    auto *skipLayout = column(skipLine, 0);
    m_skip->setParent(skipLine);
    skipLayout->addWidget(m_skip, 0, Qt::AlignHCenter);
    layout->addWidget(skipLine);

    auto *outer = column(this, 0);
    outer->addWidget(new DesktopAuthLayout(card, this));

    connect(m_indicators, &PageIndicators::barClicked, this, &OnboardingDesktopScreen::showSlide);
    connect(m_button, &AuthButton::clicked, this, &OnboardingDesktopScreen::next);
}

// Bars and main button both come through here, and requests for the current slide or one out of
// range are dropped. The index is stored first, then picture, bars, label and skip link follow it.
void OnboardingDesktopScreen::showSlide(int index)
{
    const qsizetype count = onboardingSlides().size();
    if (index < 0 || index >= count || index == m_current)
        return;
    m_current = index;
    m_stage->change(onboardingSlides().at(index));
    m_indicators->setCurrent(index);
    // With three slides, index 2 is the last. Label and link are set on every change, so going
    // back from it with a bar brings "Next" and "Skip" back.
    const bool last = index == count - 1;
    m_button->setLabel(last ? QStringLiteral("Get Started") : QStringLiteral("Next"));
    m_skip->setVisible(!last);
}

void OnboardingDesktopScreen::next()
{
    if (m_current == onboardingSlides().size() - 1)
        openLogin();
    else
        showSlide(m_current + 1);
}

// ---- OnboardingMobileScreen ------------------------------------------------

OnboardingMobileScreen::OnboardingMobileScreen(QWidget *parent)
    : QWidget(parent)
    , m_pager(new SwipeTabView(this))
{
    // A plain child widget does not fill its own background, so the white window colour set below
    // shows only with this switched on.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *layout = column(this, 0);
    const int side = qRound(scaledW(20));
    layout->setContentsMargins(side, qRound(scaledH(20)), side, qRound(scaledH(24)));
    layout->addWidget(SvgGenImage(u"assets/svg/rivevad_CRM_Logo_Dark.svg").svg({.height = qRound(scaledH(40))}, this),
                      0, Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(16)));

    OnboardingSlideView::Look look;
    look.pictureHeight = qRound(scaledH(350));
    look.fullWidthPicture = true;
    const TextStyle title = AppTextStyle::text24StyleW500();
    const TextStyle description = AppTextStyle::text16StyleW400();
    look.titleFont = title.font;
    look.titleColor = title.color;
    look.descriptionFont = description.font;
    look.descriptionColor = kHintGrey;
    for (const OnboardingSlide &slide : onboardingSlides()) {
        // Each slide scrolls by itself.
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The scroll area keeps the view as wide as its viewport. The view's resizeEvent() then
        // renders the picture for that width, and no sideways scrolling is needed.
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *view = new OnboardingSlideView(look);
        view->setSlide(slide);
        scroll->setWidget(view);
        m_pager->addView(scroll);
        // Views are listed in the order they join the pager, so an index means the same slide in
        // m_slides, the pager and the bars.
        m_slides << view;
    }
    // The kit's swipe stack: a sideways drag, finger or two-finger scroll
    // moves to the neighbouring slide, and "Next" slides there in 300 ms.
    m_pager->setSlideMs(300);
    layout->addWidget(m_pager, 1);
    layout->addSpacing(qRound(scaledH(16)));

    PageIndicators::Style bars;
    bars.activeWidth = qRound(scaledW(48));
    bars.idleWidth = qRound(scaledW(16));
    bars.height = qRound(scaledH(8));
    // Here the bars just show the position; barClicked has no receiver in this layout.
    bars.clickable = false;
    m_indicators = new PageIndicators(int(onboardingSlides().size()), bars, this);
    layout->addWidget(m_indicators, 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(24)));

    m_button = new PrimaryButton(QStringLiteral("Next"), this);
    m_button->setFixedButtonHeight(qRound(scaledH(50)));
    // The kit's button as it comes: its dark label on the brand gradient.
    m_button->setAction([this] {
        // On the last slide, index 2 of three, the button leaves the page instead of asking for a
        // fourth slide.
        if (m_current == onboardingSlides().size() - 1)
            openLogin();
        else
            goToSlide(m_current + 1);
    });
    layout->addWidget(m_button);
    // This is how a swipe reaches the bars and the label. settle() does not call the pager back,
    // so the signal cannot start a loop.
    connect(m_pager, &SwipeTabView::currentChanged, this, [this](int index) { settle(index); });
}

void OnboardingMobileScreen::goToSlide(int index, bool animated)
{
    // Out-of-range requests land on the nearest end: with three slides, 5 becomes 2 and -1 becomes
    // 0. The bounds are valid only while m_slides holds at least one view.
    index = std::clamp(index, 0, int(m_slides.size()) - 1);
    // Settling first lets bars and label change as the movement starts. If the pager then reports
    // the same index, settling again changes nothing.
    settle(index);
    m_pager->setCurrentIndex(index, animated && isVisible());
}

// Follows a move without causing one, so both the pager's signal and goToSlide() can use it. The
// index is taken as valid: goToSlide() clamps it beforehand.
void OnboardingMobileScreen::settle(int index)
{
    m_current = index;
    m_indicators->setCurrent(index);
    m_button->setTitle(index == m_slides.size() - 1 ? QStringLiteral("Get Started") : QStringLiteral("Next"));
}

// ---- OnboardingScreen ------------------------------------------------------

OnboardingScreen::OnboardingScreen(QWidget *parent)
    : ResponsiveAuthPage([] { return new OnboardingDesktopScreen; }, [] { return new OnboardingMobileScreen; },
                         parent)
{
}
