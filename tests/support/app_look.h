#pragma once
// A window dressed as the running program dresses it: the application
// theme (palette, font, the style sheet of every control) and the screen
// scale of a window of that size. Both are put back when the scope ends, so
// later tests of the same program see the defaults again.
//
//   AppLookScope look(*window, QSize(1280, 720));

#include "app/core/app_base_theme.h"
#include "app/ui_kit/screen_scale.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QSize>
#include <QWidget>

class AppLookScope
{
public:
    AppLookScope(QWidget &window, QSize size)
        : m_window(&window)
        , m_scale(ScreenScale::current())
        , m_palette(QApplication::palette())
        , m_font(QApplication::font())
        , m_sheet(window.styleSheet())
    {
        ScreenScale::setCurrent(ScreenScale::forWindow(QSizeF(size)));
        AppBaseTheme::apply(AppBaseTheme::appTheme(), &window);
        window.resize(size);
    }

    ~AppLookScope()
    {
        if (m_window)
            m_window->setStyleSheet(m_sheet);
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
        ScreenScale::setCurrent(m_scale);
    }

    AppLookScope(const AppLookScope &) = delete;
    AppLookScope &operator=(const AppLookScope &) = delete;

private:
    QPointer<QWidget> m_window;
    ScreenScale m_scale;
    QPalette m_palette;
    QFont m_font;
    QString m_sheet;
};
