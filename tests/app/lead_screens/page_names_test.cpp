// Names in every script: the fonts the lead table, the lead profile and the
// initials circles draw with (the theme's family and the system fallback
// behind it) have a glyph for every character of Chinese, Japanese, Korean
// and Arabic names, and the lead page shows such rows.

#include "tests/app/lead_screens/page_fixture.h"

#include "app/core/app_base_theme.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_rules.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "tests/support/screen_shots.h"

#include <QApplication>
#include <QGlyphRun>
#include <QTextLayout>

namespace {

const QStringList kNames{QStringLiteral("王小明"), QStringLiteral("山田さくら"), QStringLiteral("김민준"),
                         QStringLiteral("محمد علي")};

// The characters of `text` that `font` (with the fallback fonts the text
// engine picks for it, as a painter's drawText does) draws as the "missing
// glyph" box.
QStringList missingGlyphs(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList missing;
    int drawn = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            ++drawn;
            if (glyph == 0)
                missing.append(run.rawFont().familyName());
        }
    }
    if (drawn == 0)
        missing.append(QStringLiteral("nothing laid out"));
    return missing;
}

class LeadNamesTest : public LeadPageTest
{
protected:
    void SetUp() override
    {
        LeadPageTest::SetUp();
        // The fonts and theme as the application starts with them.
        BaseFonts::registerBundledFonts(QStringLiteral(RIVEVAD_SOURCE_DIR "/assets/fonts"));
        m_savedFont = QApplication::font();
        AppBaseTheme::apply(AppBaseTheme::appTheme(), nullptr);
    }
    void TearDown() override
    {
        QApplication::setFont(m_savedFont);
        LeadPageTest::TearDown();
    }

private:
    QFont m_savedFont;
};

TEST_F(LeadNamesTest, TheTableProfileAndInitialsFontsDrawEveryScript)
{
    ASSERT_EQ(AppBaseTheme::fontFamily(), QStringLiteral("Poppins")) << "the bundled family is in use";
    const struct
    {
        const char *where;
        QFont font;
    } fonts[] = {
        {"table cell", dt_style::dtFont(13, 500)},
        {"table header", dt_style::dtFont(11, 600, 0.4)},
        {"profile text", widget_style::uiFont(14, 400)},
        {"profile title", widget_style::uiFont(20, 600)},
        {"initials", widget_style::uiFont(14, 700)},
    };
    for (const auto &f : fonts) {
        for (const QString &name : kNames)
            EXPECT_EQ(missingGlyphs(f.font, name), QStringList()) << f.where << ": " << name.toStdString();
    }
    // The initials circle draws the first character of each part.
    EXPECT_EQ(lead_profile::initials(QStringLiteral("王小明")), QStringLiteral("王"));
    EXPECT_EQ(missingGlyphs(widget_style::uiFont(14, 700), lead_profile::initials(QStringLiteral("김민준"))),
              QStringList());
}

TEST_F(LeadNamesTest, TheLeadPageShowsTheNames)
{
    for (int i = 0; i < kNames.size(); ++i) {
        QJsonObject row = leadRow(i + 1);
        row.insert(QStringLiteral("name"), kNames.at(i));
        leads.append(row);
    }
    LeadsScreenDesktop *shown = openPage();
    auto *table = shown->findChild<DtFrozenTableShell *>();
    ASSERT_NE(table, nullptr);
    QStringList cells;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        for (int c = 0; c < table->model()->columnCount(); ++c)
            cells.append(table->model()->index(r, c).data().toString());
    for (const QString &name : kNames)
        EXPECT_TRUE(cells.join(u'|').contains(name)) << name.toStdString();
    shot(QStringLiteral("names"));

    auto *circle = new lead_profile::InitialsCircle(kNames.first(), 48, QColor(), window.get());
    circle->show();
    saveShot(*circle, QStringLiteral("leads"), QStringLiteral("initials_cjk.png"));
}

} // namespace
