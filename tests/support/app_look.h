#pragma once
// A window dressed as the running program dresses it, for tests that judge
// what a person would see: the application theme (palette, font, the style
// sheet of every control) and, with AppLookScope, the screen scale of a
// window of a chosen size; AppLookForTest adds the bundled fonts. What they
// change is put back when they go, so later tests of the same program see
// the defaults again.
//
//   AppLookScope look(*window, QSize(1280, 720));
//   AppLookForTest look(window.get());

#include "app/core/app_base_theme.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QSize>
#include <QWidget>

// Applies the theme to `window` and restores the application's palette and
// font, the window's style sheet and the screen scale afterwards.
class AppLookRestore
{
public:
    explicit AppLookRestore(QWidget *window)
        : m_window(window)
        , m_scale(ScreenScale::current())
        , m_palette(QApplication::palette())
        , m_font(QApplication::font())
        , m_sheet(window ? window->styleSheet() : QString())
    {
    }
    ~AppLookRestore()
    {
        if (m_window)
            m_window->setStyleSheet(m_sheet);
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
        ScreenScale::setCurrent(m_scale);
    }
    AppLookRestore(const AppLookRestore &) = delete;
    AppLookRestore &operator=(const AppLookRestore &) = delete;

protected:
    void applyTheme() { AppBaseTheme::apply(AppBaseTheme::appTheme(), m_window); }

private:
    QPointer<QWidget> m_window;
    ScreenScale m_scale;
    QPalette m_palette;
    QFont m_font;
    QString m_sheet;
};

class AppLookScope : public AppLookRestore
{
public:
    AppLookScope(QWidget &window, QSize size) : AppLookRestore(&window)
    {
        ScreenScale::setCurrent(ScreenScale::forWindow(QSizeF(size)));
        applyTheme();
        window.resize(size);
    }
};

// The theme alone (palette, font, style sheets), at the screen scale the
// test already has: what a page window wears by default.
class AppThemeForTest : public AppLookRestore
{
public:
    explicit AppThemeForTest(QWidget *window) : AppLookRestore(window) { applyTheme(); }
};

class AppLookForTest : public AppLookRestore
{
public:
    explicit AppLookForTest(QWidget *window) : AppLookRestore(window)
    {
        BaseFonts::registerBundledFonts(QStringLiteral(RIVEVAD_SOURCE_DIR "/assets/fonts"));
        applyTheme();
    }
};
