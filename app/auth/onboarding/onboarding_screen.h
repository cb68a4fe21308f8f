#pragma once

// The page of "/onboarding", shown once on the first launch: three slides
// with a picture, a title and a description, ending on "/login". Neither
// form writes anything; the splash stored the first-launch flag already.

#include "app/auth/layout/responsive_auth_page.h"

#include <QList>
#include <QString>
#include <QWidget>

class AuthButton;
class CustomTextButton;
class PrimaryButton;
class QLabel;
class QVariantAnimation;
class SwipeTabView;

struct OnboardingSlide
{
    QString title;
    QString description;
    QString picture; // asset path
};

// The three slides, in order.
const QList<OnboardingSlide> &onboardingSlides();

// Bars under the slides, one per slide: the current one long and blue, the
// others short and pale; a change glides over `durationMs`. Clickable ones
// emit barClicked.
class PageIndicators : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        int activeWidth = 24;
        int idleWidth = 8;
        int height = 8;
        int gap = 8;
        int durationMs = 280;
        bool clickable = true;
    };

    PageIndicators(int count, const Style &style, QWidget *parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int index);
    // Where bar `index` sits once the animation has settled.
    QRect barRect(int index) const;
    QSize sizeHint() const override;

signals:
    void barClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<qreal> widthsAt(qreal progress) const;

    int m_count;
    Style m_style;
    int m_current = 0;
    int m_previous = 0;
    qreal m_progress = 1.0;
    QVariantAnimation *m_glide;
};

// One slide: picture, title and description, centred.
class OnboardingSlideView : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        int pictureHeight = 280;
        QFont titleFont;
        QColor titleColor;
        QFont descriptionFont;
        QColor descriptionColor;
        bool fullWidthPicture = false;
    };

    OnboardingSlideView(const Look &look, QWidget *parent = nullptr);
    void setSlide(const OnboardingSlide &slide);
    QString title() const;
    QString description() const;

private:
    Look m_look;
    QLabel *m_picture;
    QLabel *m_title;
    QLabel *m_description;
    QString m_pictureAsset;

    void resizeEvent(QResizeEvent *event) override;
    void renderPicture();
};

class OnboardingDesktopScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OnboardingDesktopScreen(QWidget *parent = nullptr);

    int currentSlide() const { return m_current; }
    void showSlide(int index);
    OnboardingSlideView *slideView() const { return m_slide; }
    PageIndicators *indicators() const { return m_indicators; }
    AuthButton *mainButton() const { return m_button; }
    CustomTextButton *skipLink() const { return m_skip; }

private:
    class FadeStage;
    void next();

    int m_current = 0;
    FadeStage *m_stage;
    OnboardingSlideView *m_slide;
    PageIndicators *m_indicators;
    AuthButton *m_button;
    CustomTextButton *m_skip;
};

class OnboardingMobileScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OnboardingMobileScreen(QWidget *parent = nullptr);

    int currentSlide() const { return m_current; }
    // Moves the pager to `index` over 300 ms (at once when not animated).
    void goToSlide(int index, bool animated = true);
    OnboardingSlideView *slideView(int index) const { return m_slides.value(index); }
    PageIndicators *indicators() const { return m_indicators; }
    PrimaryButton *mainButton() const { return m_button; }
    SwipeTabView *pager() const { return m_pager; }

private:
    void settle(int index);

    int m_current = 0;
    SwipeTabView *m_pager;
    QList<OnboardingSlideView *> m_slides;
    PageIndicators *m_indicators;
    PrimaryButton *m_button;
};

class OnboardingScreen : public ResponsiveAuthPage
{
    Q_OBJECT
public:
    explicit OnboardingScreen(QWidget *parent = nullptr);
};
