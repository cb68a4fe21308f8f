#pragma once
// The look a window has in the running application, for tests that judge
// what a person would see: the bundled fonts, and the theme's palette, font
// and style sheet on `window`. The application's font and palette come back
// when the object goes.
//
//   AppLookForTest look(window.get());

#include "app/core/app_base_theme.h"
#include "app/ui_kit/app_text_style.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QWidget>

class AppLookForTest
{
public:
    explicit AppLookForTest(QWidget *window) : m_font(QApplication::font()), m_palette(QApplication::palette())
    {
        BaseFonts::registerBundledFonts(QStringLiteral(RIVEVAD_SOURCE_DIR "/assets/fonts"));
        AppBaseTheme::apply(AppBaseTheme::appTheme(), window);
    }
    ~AppLookForTest()
    {
        QApplication::setFont(m_font);
        QApplication::setPalette(m_palette);
    }
    AppLookForTest(const AppLookForTest &) = delete;
    AppLookForTest &operator=(const AppLookForTest &) = delete;

private:
    QFont m_font;
    QPalette m_palette;
};
