#include "app/core/app_base_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

const QColor kPrimary(0x21, 0x96, 0xF3);
const QColor kError(0xDB, 0x00, 0x00);
const QColor kInk(0x1B, 0x1B, 0x1B);
const QColor kDivider(0xE2, 0xE8, 0xF0);

QString styleSheetFor()
{
    // Disabled controls follow the toolkit's usual look: the ink at 12 % behind
    // and 38 % for the label.
    //
    // Every scroll bar is the kit's one thin bar: a rounded slate handle on
    // a clear track, no arrow buttons (as useSlimScrollBar gives an area
    // outside the window).
    //
    // A plain button is neutral (ink on white with a hairline border), so a
    // page that styles part of a button (a border, a colour, a height) gets a
    // readable whole. The filled look belongs to the buttons that ask for it
    // with role="primary" (AppBaseTheme::markPrimary).
    //
    // No rule but the filled one names a font: a font in a style sheet wins
    // over the widget's own, so a button given its font by its page would
    // lose it. The buttons' default font is the theme's buttonFont instead.
    return uR"(
QPushButton {
    background-color: #FFFFFF;
    color: #1B1B1B;
    border: 1px solid #E2E8F0;
    border-radius: 8px;
    padding: 6px 12px;
}
QPushButton:pressed { background-color: #F1F5F9; }
QPushButton:disabled { color: rgba(27, 27, 27, 97); }
QPushButton[role="primary"] {
    background-color: #2196F3;
    color: #FFFFFF;
    border: none;
    padding: 16px 24px;
    font-size: 16px;
    font-weight: 600;
}
QPushButton[role="primary"]:pressed { background-color: #1E88E5; }
QPushButton[role="primary"]:disabled { background-color: rgba(27, 27, 27, 31); color: rgba(27, 27, 27, 97); }
QPushButton[flat="true"] {
    background-color: transparent;
    border: none;
    color: #2196F3;
    padding: 8px 12px;
}
QPushButton[flat="true"]:pressed { background-color: rgba(33, 150, 243, 31); }
QPushButton[flat="true"]:disabled { background-color: transparent; color: rgba(27, 27, 27, 97); }
QPushButton[outlined="true"] {
    background-color: transparent;
    color: #2196F3;
    border: 1px solid #2196F3;
    border-radius: 8px;
    padding: 16px 24px;
}
QPushButton[outlined="true"]:pressed { background-color: rgba(33, 150, 243, 31); }
QPushButton[outlined="true"]:disabled { background-color: transparent; color: rgba(27, 27, 27, 97); border-color: rgba(27, 27, 27, 31); }
QFrame[frameShape="4"] { border: none; background-color: #E2E8F0; min-height: 1px; max-height: 1px; }
QFrame[frameShape="5"] { border: none; background-color: #E2E8F0; min-width: 1px; max-width: 1px; }
QScrollBar:vertical { width: 8px; background: transparent; margin: 2px 2px 2px 0; }
QScrollBar:horizontal { height: 8px; background: transparent; margin: 0 2px 2px 2px; }
QScrollBar::handle { background: #CBD5E1; border-radius: 3px; }
QScrollBar::handle:vertical { min-height: 32px; }
QScrollBar::handle:horizontal { min-width: 32px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QLineEdit[framedInput="true"]:disabled { background: transparent; }
)"_s;
}

QPalette paletteOf(const AppTheme &theme)
{
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, theme.surface);
        palette.setColor(group, QPalette::Base, theme.surface);
        palette.setColor(group, QPalette::AlternateBase, theme.surface);
        palette.setColor(group, QPalette::Button, theme.surface);
        palette.setColor(group, QPalette::ToolTipBase, theme.surface);
        palette.setColor(group, QPalette::WindowText, theme.onSurface);
        palette.setColor(group, QPalette::Text, theme.onSurface);
        palette.setColor(group, QPalette::ButtonText, theme.onSurface);
        palette.setColor(group, QPalette::ToolTipText, theme.onSurface);
        palette.setColor(group, QPalette::Highlight, theme.primary);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::Link, theme.primary);
        palette.setColor(group, QPalette::BrightText, theme.error);
    }
    QColor disabledInk = theme.onSurface;
    disabledInk.setAlphaF(0.38f);
    palette.setColor(QPalette::Disabled, QPalette::Window, theme.surface);
    palette.setColor(QPalette::Disabled, QPalette::Base, theme.surface);
    palette.setColor(QPalette::Disabled, QPalette::Button, theme.surface);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledInk);
    palette.setColor(QPalette::Disabled, QPalette::Text, disabledInk);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledInk);
    return palette;
}

} // namespace

QString AppBaseTheme::fontFamily()
{
    // The bundled family by its own name: the list of families, without the
    // alias resolution of QFontDatabase::hasFamily, which asks the system's
    // font configuration (a large part of the first page's set-up).
    const QString poppins = u"Poppins"_s;
    if (QFontDatabase::families().contains(poppins, Qt::CaseInsensitive))
        return poppins;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

AppTheme AppBaseTheme::appTheme()
{
    AppTheme theme;
    theme.primary = kPrimary;
    theme.secondary = Qt::white;
    theme.error = kError;
    theme.surface = Qt::white;
    theme.onSurface = kInk;
    theme.divider = kDivider;
    theme.appBarBackground = kPrimary;
    theme.fontFamily = fontFamily();
    theme.font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    theme.font.setFamilies({theme.fontFamily});
    theme.font.setStyleHint(QFont::SansSerif);
    theme.buttonFont = theme.font;
    theme.buttonFont.setPixelSize(14);
    theme.buttonFont.setWeight(QFont::Medium);
    theme.appBarTitleFont = theme.font;
    theme.appBarTitleFont.setPixelSize(20);
    theme.appBarTitleFont.setWeight(QFont::DemiBold);
    theme.palette = paletteOf(theme);
    theme.styleSheet = styleSheetFor();
    return theme;
}

void AppBaseTheme::apply(const AppTheme &theme, QWidget *window)
{
    QApplication::setPalette(theme.palette);
    QApplication::setFont(theme.font);
    // After the application's font, which drops every per-class font.
    QApplication::setFont(theme.buttonFont, "QPushButton");
    if (window)
        window->setStyleSheet(theme.styleSheet);
}

void AppBaseTheme::markPrimary(QPushButton *button)
{
    if (!button)
        return;
    button->setProperty("role", u"primary"_s);
    // A property change after the style was applied needs a re-polish.
    button->style()->unpolish(button);
    button->style()->polish(button);
}
