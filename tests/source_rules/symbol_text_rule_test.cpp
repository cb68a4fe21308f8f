// No text the app shows puts a symbol or an emoji where an icon belongs: a
// button, a chip, a tab, a menu entry, a label or a painted cell takes its
// icon from the UI kit's icon piece (app/ui_kit/widgets/app_icon.h). The rule
// reads every string and character literal of app/ and host/ (escapes
// decoded), and QChar(0x…) built from a number, and fails on a character of
// the icon-like blocks below. Punctuation that is text stays text: "…", "·",
// "—", "•" between two words or in a password's mask, "×" in "2 × 3", "°",
// currency signs. A dot drawn as a marker is a geometric shape ("●").
//
// The only exceptions are the exact literals of symbol_text_allowed.list,
// beside this file: a text the screen's own wording quotes with its
// character, with where it is and why.
//
// To count what is left: the failure message opens with the hits per folder;
// RIVEVAD_SYMBOL_FOLDERS="app/tasks app/meetings" scans only those folders.

#include "tests/source_rules/source_scan.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

using namespace source_rules;
using namespace Qt::StringLiterals;

// Named: the rule tests may be compiled as one unit.
namespace symbol_text_rule {

// The blocks whose characters are pictures rather than text.
bool isIconLike(char32_t c)
{
    struct Range
    {
        char32_t from, to;
    };
    static const Range ranges[] = {
        {0x203C, 0x203C},   // ‼ (emoji)
        {0x2049, 0x2049},   // ⁉ (emoji)
        {0x20E3, 0x20E3},   // keycap
        {0x2139, 0x2139},   // ℹ information source
        {0x2190, 0x21FF},   // arrows
        {0x2300, 0x23FF},   // technical symbols: ⌘ ⏰ ⏱ ⏳ ⏵
        {0x2460, 0x24FF},   // enclosed alphanumerics: ⓘ ①
        {0x2500, 0x25FF},   // box drawing, blocks, geometric shapes: ▾ ● ▤ ◉
        {0x2600, 0x26FF},   // miscellaneous symbols: ☑ ★ ⚙ ☎
        {0x2700, 0x27BF},   // dingbats: ✓ ✕ ✎ ✉ ✦ ➤
        {0x27F0, 0x27FF},   // supplemental arrows
        {0x2900, 0x297F},   // supplemental arrows
        {0x2B00, 0x2BFF},   // miscellaneous symbols and arrows: ⬆ ⭐
        {0xE000, 0xF8FF},   // private use (icon fonts)
        {0xFE0F, 0xFE0F},   // emoji presentation selector
        {0x1F000, 0x1FAFF}, // emoji and pictographs
    };
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range &r) { return c >= r.from && c <= r.to; });
}

// The literal's characters with its escapes decoded (\uXXXX, \UXXXXXXXX and
// runs of \xNN read as UTF-8).
QString decoded(const QString &inside)
{
    QString out;
    QByteArray bytes;
    auto flush = [&] {
        out += QString::fromUtf8(bytes);
        bytes.clear();
    };
    for (qsizetype i = 0; i < inside.size(); ++i) {
        const QChar c = inside[i];
        if (c == u'\\' && i + 1 < inside.size()) {
            const QChar kind = inside[i + 1];
            auto hex = [&](qsizetype from, int most) {
                qsizetype end = from;
                while (end < inside.size() && end - from < most && isxdigit(inside[end].toLatin1()))
                    ++end;
                return end;
            };
            if (kind == u'x') {
                const qsizetype end = hex(i + 2, 2);
                bytes.append(char(inside.mid(i + 2, end - i - 2).toUInt(nullptr, 16)));
                i = end - 1;
                continue;
            }
            flush();
            if (kind == u'u' || kind == u'U') {
                const qsizetype end = hex(i + 2, kind == u'u' ? 4 : 8);
                const char32_t code = inside.mid(i + 2, end - i - 2).toUInt(nullptr, 16);
                out += QString::fromUcs4(&code, 1);
                i = end - 1;
            } else {
                out += kind;
                ++i;
            }
            continue;
        }
        flush();
        out += c;
    }
    flush();
    return out;
}

struct Literal
{
    qsizetype at = 0; // offset of the opening quote
    QString inside;   // as written between the quotes
};

// Every string and character literal of `text`, comments left out.
QList<Literal> literalsOf(const QString &text)
{
    const QString kept = codeOnly(text, true);
    const QString bare = codeOnly(text, false);
    QList<Literal> out;
    qsizetype open = -1;
    QChar quote;
    for (qsizetype i = 0; i < bare.size(); ++i) {
        const QChar c = bare[i];
        if (c != u'"' && c != u'\'')
            continue;
        if (open < 0) {
            if (c == u'\'' && i > 0 && bare[i - 1].isDigit())
                continue; // a digit separator
            open = i;
            quote = c;
        } else if (c == quote) {
            out.append({open, kept.mid(open + 1, i - open - 1)});
            open = -1;
        }
    }
    return out;
}

QList<Site> symbolSites(const SourceFile &file)
{
    QList<Site> sites;
    auto iconLikeIn = [](const QString &s) {
        const QList<uint> codes = s.toUcs4();
        return std::any_of(codes.begin(), codes.end(), [](uint c) { return isIconLike(char32_t(c)); });
    };
    for (const Literal &literal : literalsOf(file.text)) {
        const QString shown = decoded(literal.inside);
        // "×" alone is a close button's cross, not a multiplication sign.
        if (iconLikeIn(shown) || shown.trimmed() == u"×"_s)
            sites.append({file.path, lineOf(file.text, literal.at), literal.inside});
    }
    static const QRegularExpression numbered(uR"re(\b(?:QChar|char16_t|char32_t)\s*\(\s*(0[xX][0-9A-Fa-f]+|\d+)\s*\))re"_s);
    const QString bare = codeOnly(file.text, false);
    for (auto it = numbered.globalMatch(bare); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const char32_t code = match.captured(1).toUInt(nullptr, 0);
        if (isIconLike(code) || code == 0xD7)
            sites.append({file.path, lineOf(file.text, match.capturedStart()), match.captured()});
    }
    std::sort(sites.begin(), sites.end(), [](const Site &a, const Site &b) { return a.line < b.line; });
    return sites;
}

// One line of symbol_text_allowed.list: `literal | path | reason`.
struct Allowed
{
    QString literal;
    QString path;
    QString reason;
};

QList<Allowed> allowedLiterals()
{
    QFile file(QDir(QStringLiteral(RIVEVAD_SOURCE_DIR)).filePath(u"tests/source_rules/symbol_text_allowed.list"_s));
    QList<Allowed> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (raw.trimmed().isEmpty() || raw.trimmed().startsWith(u'#'))
            continue;
        const QStringList parts = raw.split(u" | "_s);
        if (parts.size() == 3)
            out.append({parts.at(0), parts.at(1).trimmed(), parts.at(2).trimmed()});
        else
            out.append({raw, {}, {}}); // fails below as malformed
    }
    return out;
}

bool isAllowed(const Site &site, const QList<Allowed> &allowed)
{
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](const Allowed &a) { return a.path == site.path && a.literal == site.excerpt; });
}

// "app/tasks" for "app/tasks/board/x.cpp"; "host" for host's files.
QString folderOf(const QString &path)
{
    const QStringList parts = path.split(u'/');
    return parts.size() > 2 && parts.first() == u"app"_s ? parts.mid(0, 2).join(u'/') : parts.first();
}

QString perFolder(const QList<Site> &sites)
{
    QMap<QString, int> counts;
    for (const Site &site : sites)
        ++counts[folderOf(site.path)];
    QStringList lines{u"%1 literals in all"_s.arg(sites.size())};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        lines << u"  %1 %2"_s.arg(it.key(), QString::number(it.value()));
    return lines.join(u'\n');
}

TEST(SymbolTextRuleTest, FindsSymbolsWhereAnIconBelongs)
{
    const SourceFile fixture{
        u"app/x/page.cpp"_s,
        u"// the close button used to read ✕\n"                                        // 1: a comment
        "auto *close = new QPushButton(u\"✕\"_s);\n"                                   // 2: hit
        "chip->setText(QStringLiteral(\"Owner ▾\"));\n"                                // 3: hit
        "menu->addAction(u\"\\u2713 Done\"_s);\n"                                      // 4: hit, escaped
        "label->setText(\"\\xE2\\x9C\\x89 Email\");\n"                                 // 5: hit, UTF-8 bytes
        "cell.text = QString(QChar(0x25CF)) + name;\n"                                 // 6: hit, numbered
        "const QChar arrow = u'→';\n"                                                  // 7: hit, character
        "tab->setTabText(0, u\"📅 Today\"_s);\n"                                       // 8: hit, emoji
        "x->setText(u\"×\"_s);\n"                                                      // 9: hit, a lone cross
        "hint(u\"Loading… · 3 × 4 — 20°C, €5 • ‘quoted’ 1'000\"_s);\n"                 // 10: text
        "auto raw = R\"(plain (text))\";\n"_s};                                        // 11: text
    const QList<Site> sites = symbolSites(fixture);
    QList<int> lines;
    for (const Site &site : sites)
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9})) << describe(sites).toStdString();
    ASSERT_FALSE(sites.isEmpty());
    EXPECT_EQ(sites.first().excerpt, u"✕"_s);
    // A listed literal passes only in its own file.
    const QList<Allowed> allowed{{u"✕"_s, u"app/x/page.cpp"_s, u"quoted"_s}};
    EXPECT_TRUE(isAllowed(sites.first(), allowed));
    EXPECT_FALSE(isAllowed({u"app/y/other.cpp"_s, 2, u"✕"_s}, allowed));
}

TEST(SymbolTextRuleTest, NoTextDrawsASymbolInPlaceOfAnIcon)
{
    QStringList folders{u"app"_s, u"host"_s};
    const QString only = qEnvironmentVariable("RIVEVAD_SYMBOL_FOLDERS").trimmed();
    if (!only.isEmpty())
        folders = only.split(u' ', Qt::SkipEmptyParts);
    const QList<Allowed> allowed = allowedLiterals();
    const QList<SourceFile> files = projectSources(folders);
    QList<Site> sites;
    QList<Site> all;
    for (const SourceFile &file : files)
        for (const Site &site : symbolSites(file)) {
            all << site;
            if (!isAllowed(site, allowed))
                sites << site;
        }
    EXPECT_TRUE(sites.isEmpty()) << "draw the icon through app/ui_kit/widgets/app_icon.h instead (or list a text the "
                                    "screen's wording quotes in tests/source_rules/symbol_text_allowed.list):\n"
                                 << perFolder(sites).toStdString() << "\n"
                                 << describe(sites).toStdString();
    // Every listed literal is well formed and still stands where it says.
    if (!only.isEmpty())
        return;
    for (const Allowed &a : allowed) {
        EXPECT_FALSE(a.path.isEmpty() || a.reason.isEmpty()) << "malformed line: " << a.literal.toStdString();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                                [&](const Site &s) { return s.path == a.path && s.excerpt == a.literal; }))
            << "no longer in " << a.path.toStdString() << ": " << a.literal.toStdString();
    }
}

} // namespace symbol_text_rule
