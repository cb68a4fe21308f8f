// Every template page as a person meets it: on the desktop at 1280 x 720
// (the list beside the shell's sidebar and under its top bar, the editors
// filling the window) and on a 400 x 760 small screen, each reads whole (no
// button or one-line label cut without "…", none too faint), with long
// names in it.

#include "tests/app/templates/templates_fixture.h"
#include "tests/support/page_walk.h"
#include "tests/support/page_window.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/templates/desktop/create_template_screen_desktop.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/templates/desktop/templates_screen_desktop.h"
#include "app/templates/mobile/template_editor_screens.h"
#include "app/templates/mobile/template_list_screens.h"

#include <optional>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Builds each template page in a window of a given size and hands it to walkPages() to be read.
// SetUp() sets the list and details answers before any page opens, since started() and the details
// screen load from them. Each case has a function that brings the controller into the right state,
// shows the page and waits for what loads late. A drawer leaves its task in m_drawer, and
// closeDrawer() has to finish that task before another page follows.
const QString kLongName = u"Returning customer welcome with the spring offer and a discount code"_s;

// Id 2 alone gets the long name, and the drawer, the details page and the editors all use id 2, so
// each of them has to fit it. Id 1 is the only default template.
QJsonObject walkTemplate(qint64 id, const QString &type)
{
    QJsonObject row = templateRow(id, type);
    if (id == 2)
        row.insert(u"template_name"_s, kLongName);
    row.insert(u"template_subject"_s, u"Spring is here, {{name}}"_s);
    row.insert(u"template_header"_s, u"Spring offer"_s);
    row.insert(u"template_footer"_s, u"Reply STOP to unsubscribe"_s);
    row.insert(u"is_default"_s, id == 1);
    return row;
}

class TemplatePagesReadTest : public TemplatesTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        QJsonArray rows;
        // Odd ids are email and even ones WhatsApp, six of each, so the list shows both types.
        for (int i = 1; i <= 12; ++i)
            rows.append(walkTemplate(i, i % 2 ? u"EMAIL"_s : u"WHATSAPP"_s));
        backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{{u"count"_s, 12}, {u"results"_s, rows}}));
        backend.answer("GET", u"/templates/2/"_s, Answer::json(walkTemplate(2, u"WHATSAPP"_s)));
        openPageWindow(QSize(1280, 720));
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    }

    void TearDown() override
    {
        // Undoes SetUp() in reverse: the window closes before the base fixture is torn down.
        closePageWindow();
        TemplatesTest::TearDown();
    }

    TemplatesScreenDesktop *openList()
    {
        started();
        return show(new TemplatesScreenDesktop);
    }

    QWidget *openPreviewDrawer()
    {
        TemplatesScreenDesktop *page = openList();
        // The drawer's task is kept, not waited for, because it is still running while the drawer
        // is open. Waiting here would block before the page could be read.
        m_drawer.emplace(showTemplatePreviewDrawerDesktop(page, Template::fromJson(StoredRecord::fromAnswer(walkTemplate(2, u"WHATSAPP"_s)))));
        // The page is returned only once the drawer's body exists; otherwise the list alone would
        // be read.
        EXPECT_TRUE(waitUntil([&] { return window->findChild<TemplatePreviewBody *>() != nullptr; }));
        return page;
    }

    QWidget *openFilterDrawer()
    {
        TemplatesScreenDesktop *page = openList();
        m_drawer.emplace(showTemplateFilterDrawerDesktop(page));
        EXPECT_TRUE(waitUntil([&] { return window->findChild<TemplateFilterBody *>() != nullptr; }));
        return page;
    }

    template <class Editor>
    Editor *openEditor(const QString &type)
    {
        TemplateController &c = started();
        // The template is loaded into the form before the editor is built, so the editor opens
        // already filled.
        c.editTemplate(Template::fromJson(StoredRecord::fromAnswer(walkTemplate(2, type))));
        return show(new Editor);
    }

    void closeDrawer()
    {
        // findChild() gives null for a drawer that is not open, so the same function serves pages
        // with either drawer or none.
        for (QWidget *body : {static_cast<QWidget *>(window->findChild<TemplatePreviewBody *>()),
                              static_cast<QWidget *>(window->findChild<TemplateFilterBody *>())})
            if (body)
                closeFilterDrawer(body);
        // The close comes first and the wait second; the other way round the wait would be for a
        // drawer still open.
        if (m_drawer)
            runTask(std::move(*m_drawer));
        // Moving the task out leaves the optional set, so it is emptied here; otherwise the next
        // call would run a task that has already been moved away.
        m_drawer.reset();
    }

    std::optional<QCoro::Task<void>> m_drawer;
};

TEST_F(TemplatePagesReadTest, EveryPageReadsWhole)
{
    // The room left beside the sidebar and under the top bar: 1280 - 220 = 1060 wide and 720 - 64
    // = 656 high.
    const QSize shell(1280 - 220, 720 - 64);
    const QSize desktop(1280, 720);
    const QSize small(400, 760);
    walkPages(
        *window, u"templates"_s,
        {
            {"list", shell, [this] { return openList(); }},
            {"filter_drawer", shell, [this] { return openFilterDrawer(); }},
            {"preview_drawer", shell, [this] { return openPreviewDrawer(); }},
            {"create", shell, [this] { return show(new CreateTemplateScreenDesktop); }},
            {"email_editor", desktop, [this] { return openEditor<AddEmailTemplateScreen>(u"EMAIL"_s); }},
            {"whatsapp_editor", desktop, [this] { return openEditor<AddWhatsappTemplateScreen>(u"WHATSAPP"_s); }},
            {"small_list", small, [this] { started(); return show(new TemplatesScreen); }},
            {"small_details", small,
             [this] {
                 auto *screen = show(new TemplatePreviewScreen({{u"id"_s, 2}}));
                 // Waits for the details answer, so that the loaded page is read and not its
                 // loading state.
                 EXPECT_TRUE(waitUntil([] { return TemplateController::findOrPut().previewTemplate().has_value(); }));
                 return screen;
             }},
            {"small_email_editor", small, [this] { return openEditor<AddEmailTemplateScreen>(u"EMAIL"_s); }},
            {"small_whatsapp_editor", small, [this] { return openEditor<AddWhatsappTemplateScreen>(u"WHATSAPP"_s); }},
        },
        {}, [this] { closeDrawer(); });
}

} // namespace
