// Every page that shows a scrolled list or a form keeps the reader's place
// across what refills it, and a test shows it: each source of app/ that makes
// a scroll area (a QScrollArea or an item view, or one of the lists kit's
// pieces that hold one) has its line in scroll_pages.txt, naming the test
// whose body runs a keepsPlace check over its page, the page it is a part of,
// or why it has none. A new page with a list cannot come in without its row.
//
// The widget kit (app/ui_kit) is left out: its pieces are checked through the
// pages that show them and in their own tests.

#include "tests/source_rules/source_scan.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

// Whether a source makes a scroll area of its own or builds on a kit piece
// that holds one.
bool makesScrollArea(const SourceFile &file)
{
    if (!file.path.startsWith(QStringLiteral("app/")) || file.path.startsWith(QStringLiteral("app/ui_kit/"))
        || !file.path.endsWith(QStringLiteral(".cpp")))
        return false;
    static const QString views = QStringLiteral("QScrollArea|QListView|QTableView|QTableWidget|QListWidget|QTreeView|"
                                                "QTreeWidget");
    static const QString kit = QStringLiteral("RecordFormPage|SmallListScreen|FilterDrawerScaffold|DtTableShell|"
                                              "DtFrozenTableShell|CustomContentSheet|PinnedSectionsView|"
                                              "CustomSliverAppBar|PickListSheet|DtPagedTab|DtRecordListPage|"
                                              "DtRecordTable");
    static const QRegularExpression made(QStringLiteral(R"(#\s*include\s*<(%1)>|\bnew\s+(%1)\b|\b(%1)\s*[*&]\s*\w)"
                                                        R"(|\b\w*ScrollArea\s*\(|\b(%2)\b)")
                                             .arg(views, kit));
    return made.match(codeOnly(file.text)).hasMatch();
}

struct TableLine
{
    int line = 0;
    QString path;
    QString testPath; // a row: the test file and the test in it
    QString testName; // "Suite.Name"
    QString partOf;   // a part: the page's source
    QString reason;   // no row: why
};

struct Table
{
    QList<TableLine> lines;
    QStringList problems;
};

Table parseTable(const QString &text)
{
    Table table;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rows.size(); ++i) {
        const QString row = rows.at(i).trimmed();
        if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = row.split(QLatin1Char('|'));
        TableLine line{.line = i + 1, .path = cells.value(0).trimmed()};
        const QString second = cells.value(1).trimmed();
        if (cells.size() == 3 && second.startsWith(QStringLiteral("tests/"))) {
            line.testPath = second;
            line.testName = cells.at(2).trimmed();
        } else if (cells.size() == 2 && second.startsWith(QStringLiteral("part of "))) {
            line.partOf = second.mid(8).trimmed();
        } else if (cells.size() == 2
                   && (second.startsWith(QStringLiteral("no reload:")) || second.startsWith(QStringLiteral("no page:")))) {
            line.reason = second.mid(second.indexOf(QLatin1Char(':')) + 1).trimmed();
            if (line.reason.isEmpty())
                table.problems << QStringLiteral("line %1: %2 gives no reason").arg(line.line).arg(line.path);
        } else {
            table.problems << QStringLiteral("line %1 is none of the three forms: %2").arg(line.line).arg(row);
            continue;
        }
        table.lines.append(line);
    }
    return table;
}

// The tests' functions that run a keepsPlace check, by name: a row may go
// through a shared check ("checkListKeepsPlace(…)") written once.
QSet<QString> placeCheckers(const QList<SourceFile> &tests)
{
    QSet<QString> names{QStringLiteral("keepsPlace")};
    for (const SourceFile &file : tests) {
        const QString code = codeOnly(file.text);
        for (const FunctionDefinition &definition : functionDefinitions(code)) {
            const QString body = code.mid(definition.bodyOpen, definition.bodyClose - definition.bodyOpen);
            if (body.contains(QStringLiteral("keepsPlace(")))
                names.insert(definition.name.section(QStringLiteral("::"), -1));
        }
    }
    return names;
}

// The body of TEST(Suite, Name) / TEST_F / TEST_P in `code`, or a null string.
QString testBody(const QString &code, const QString &testName)
{
    const QString suite = testName.section(QLatin1Char('.'), 0, 0);
    const QString name = testName.section(QLatin1Char('.'), 1);
    const QRegularExpression head(QStringLiteral(R"(\bTEST(_F|_P)?\s*\(\s*%1\s*,\s*%2\s*\))")
                                      .arg(QRegularExpression::escape(suite), QRegularExpression::escape(name)));
    const auto hit = head.match(code);
    if (!hit.hasMatch())
        return {};
    const qsizetype open = code.indexOf(QLatin1Char('{'), hit.capturedEnd());
    const qsizetype close = open < 0 ? -1 : closingOf(code, open);
    return close < 0 ? QString() : code.mid(open, close - open);
}

bool callsAChecker(const QString &body, const QSet<QString> &checkers)
{
    for (const QString &name : checkers)
        if (QRegularExpression(QStringLiteral(R"(\b%1\s*\()").arg(QRegularExpression::escape(name))).match(body).hasMatch())
            return true;
    return false;
}

// What the table leaves short, given the sources that make scroll areas and
// the test sources it names.
QStringList tableFaults(const Table &table, const QList<SourceFile> &sources, const QList<SourceFile> &tests)
{
    QStringList faults = table.problems;
    QSet<QString> scrolling;
    QSet<QString> existing;
    for (const SourceFile &file : sources) {
        existing.insert(file.path);
        if (makesScrollArea(file))
            scrolling.insert(file.path);
    }
    QHash<QString, QString> testCode;
    for (const SourceFile &file : tests)
        testCode.insert(file.path, codeOnly(file.text));
    const QSet<QString> checkers = placeCheckers(tests);

    QHash<QString, QList<const TableLine *>> byPath;
    for (const TableLine &line : table.lines)
        byPath[line.path].append(&line);

    for (const QString &path : scrolling)
        if (!byPath.contains(path))
            faults << QStringLiteral("%1 makes a scroll area and has no line in the table").arg(path);

    QSet<QString> withRow;
    for (const TableLine &line : table.lines) {
        // A page whose parts hold its scroll areas has its row too.
        if (!existing.contains(line.path)) {
            faults << QStringLiteral("line %1: no source %2 (gone or moved?)").arg(line.line).arg(line.path);
            continue;
        }
        if (!scrolling.contains(line.path) && line.testPath.isEmpty()) {
            faults << QStringLiteral("line %1: %2 makes no scroll area").arg(line.line).arg(line.path);
            continue;
        }
        if (line.testPath.isEmpty())
            continue;
        const auto code = testCode.constFind(line.testPath);
        if (code == testCode.cend()) {
            faults << QStringLiteral("line %1: no test file %2").arg(line.line).arg(line.testPath);
            continue;
        }
        const QString body = testBody(*code, line.testName);
        if (body.isNull())
            faults << QStringLiteral("line %1: no test %2 in %3").arg(line.line).arg(line.testName, line.testPath);
        else if (!callsAChecker(body, checkers))
            faults << QStringLiteral("line %1: %2 runs no keepsPlace check").arg(line.line).arg(line.testName);
        else
            withRow.insert(line.path);
    }
    // A part is covered by its page's row; a page may itself be a part of
    // another, but the chain ends at a row.
    for (const TableLine &line : table.lines) {
        if (line.partOf.isEmpty())
            continue;
        QString page = line.partOf;
        QSet<QString> seen{line.path};
        while (!withRow.contains(page)) {
            const auto next = byPath.value(page);
            if (seen.contains(page) || next.isEmpty() || next.first()->partOf.isEmpty()) {
                faults << QStringLiteral("line %1: %2 is a part of %3, which has no row of its own")
                              .arg(line.line)
                              .arg(line.path, line.partOf);
                break;
            }
            seen.insert(page);
            page = next.first()->partOf;
        }
    }
    return faults;
}

QString readTable()
{
    QFile file(QStringLiteral(RIVEVAD_SOURCE_DIR "/tests/source_rules/scroll_pages.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(ScrollPageRuleTest, EveryPageWithAScrolledListOrAFormHasItsPlaceRow)
{
    // A planted tree: a list page with a row, a part of it, a form with a
    // test that checks nothing, and a new page nobody listed.
    const QList<SourceFile> sources{
        {QStringLiteral("app/x/list_page.cpp"), QStringLiteral("auto *area = new QScrollArea(this);\n")},
        {QStringLiteral("app/x/list_card.cpp"), QStringLiteral("#include <QListView>\n")},
        {QStringLiteral("app/x/form.cpp"), QStringLiteral("RecordFormPage page;\n")},
        {QStringLiteral("app/x/new_page.cpp"), QStringLiteral("QScrollArea *area = makeArea();\n")},
        {QStringLiteral("app/x/about.cpp"), QStringLiteral("// new QScrollArea in a comment only\n")},
        {QStringLiteral("app/ui_kit/kit_list.cpp"), QStringLiteral("auto *area = new QScrollArea(this);\n")},
    };
    const QList<SourceFile> tests{
        {QStringLiteral("tests/app/x/shared_checks.h"),
         QStringLiteral("inline void checkList(Page &p)\n{\n    EXPECT_TRUE(keepsPlace({.page = &p}));\n}\n")},
        {QStringLiteral("tests/app/x/x_test.cpp"),
         QStringLiteral("TEST(ListTest, KeepsItsPlace)\n{\n    checkList(page);\n}\n"
                        "TEST(FormTest, Saves)\n{\n    EXPECT_TRUE(save());\n}\n")},
    };
    const Table table = parseTable(QStringLiteral("# planted\n"
                                                  "app/x/list_page.cpp | tests/app/x/x_test.cpp | ListTest.KeepsItsPlace\n"
                                                  "app/x/list_card.cpp | part of app/x/list_page.cpp\n"
                                                  "app/x/form.cpp | tests/app/x/x_test.cpp | FormTest.Saves\n"
                                                  "app/x/about.cpp | no page:\n"
                                                  "app/x/gone.cpp | part of app/x/form.cpp\n"
                                                  "app/x/list_page.cpp | tests/app/x/x_test.cpp\n"));
    const QString found = tableFaults(table, sources, tests).join(QLatin1Char('\n'));
    EXPECT_TRUE(found.contains(QStringLiteral("app/x/new_page.cpp makes a scroll area and has no line")))
        << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("FormTest.Saves runs no keepsPlace check"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("app/x/about.cpp gives no reason"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("no source app/x/gone.cpp"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("app/x/about.cpp makes no scroll area"))) << found.toStdString();
    EXPECT_TRUE(found.contains(QStringLiteral("line 7 is none of the three forms"))) << found.toStdString();
    EXPECT_FALSE(found.contains(QStringLiteral("list_card"))) << "a part of a page with its row is covered";
    EXPECT_FALSE(found.contains(QStringLiteral("kit_list"))) << "the widget kit is checked through its pages";

    const Table tree = parseTable(readTable());
    ASSERT_FALSE(tree.lines.isEmpty()) << "tests/source_rules/scroll_pages.txt is missing or empty";
    const QStringList faults = tableFaults(tree, projectSources({QStringLiteral("app")}),
                                           projectSources({QStringLiteral("tests")}));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
