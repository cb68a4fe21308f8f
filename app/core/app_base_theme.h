#pragma once
// The application theme: the defaults of the toolkit's own controls (the
// screens take their colours and text styles from the UI kit). One theme for
// light and dark system modes alike.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QPushButton;
class QWidget;

struct AppTheme {
    QColor primary;          // #2196F3, white on it
    QColor secondary;        // white, white on it
    QColor error;            // #DB0000, white on it
    QColor surface;          // white: surfaces, background, page background
    QColor onSurface;        // #1B1B1B
    QColor divider;          // #E2E8F0, thickness 1
    QColor appBarBackground; // #2196F3, white icons and centred title
    QFont appBarTitleFont;   // 20, weight 600
    QString fontFamily;      // "Poppins" where installed, else the system's sans-serif
    QFont font;              // the family at the system's size
    QFont buttonFont;        // every QPushButton's default: the family at 14, weight 500
    QPalette palette;
    // Plain buttons (QPushButton: neutral, ink on white), filled buttons
    // (QPushButton with the property role=primary), text buttons (flat
    // QPushButton), outlined buttons (the property outlined=true), dividers
    // (horizontal and vertical QFrame lines) and scroll bars (the kit's thin
    // rounded one, no arrow buttons).
    QString styleSheet;
};

class AppBaseTheme
{
public:
    AppBaseTheme() = delete;

    // A new theme object each time.
    static AppTheme appTheme();
    // The family the theme uses for every text style.
    static QString fontFamily();
    // Palette and font for the whole application, the style sheet for
    // `window` and everything in it.
    static void apply(const AppTheme &theme, QWidget *window);
    // Gives `button` the theme's filled look (role=primary).
    static void markPrimary(QPushButton *button);
};
