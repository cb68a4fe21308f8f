// The template controllers against the sample backend's seeded templates:
// what a user of scripts/run sees.

#include "tests/app/templates/templates_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/lists/filters/filter_drawer.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/templates/desktop/template_table.h"
#include "app/templates/desktop/templates_screen_desktop.h"
#include "app/templates/whatsapp_template.h"
#include "platform/overlay/overlay_host.h"
#include "tests/app/core/sample_backend_fixture.h"

#include <QDir>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs the template controllers and the desktop page against the seeded sample backend, so the
// expected counts come from its seed and not from answers set in the test. The first test takes
// one template through create, edit and delete; the second shows the desktop table and opens a
// row's preview. Both wait until the controller has stopped loading and holds rows, because the
// load finishes in its own time and no count means anything before that.
class TemplateSampleBackendTest : public OnSampleBackend<TemplatesTest>
{
};

TEST_F(TemplateSampleBackendTest, ListCreateEditAndDelete)
{
    auto &controller = TemplateController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && !controller.templates.isEmpty(); }));
    EXPECT_EQ(controller.errorMessage(), u""_s);
    EXPECT_EQ(controller.templates.size(), 20);
    EXPECT_EQ(controller.totalCount(), 44); // with the outreach workspace's one
    EXPECT_GE(controller.templates[0].createdOn, controller.templates[1].createdOn); // newest first

    RecordingUserMessages messages;
    controller.formName.set(u"Hello"_s);
    controller.formType.set(u"WHATSAPP"_s);
    controller.whatsAppBodyText.set(u"Hi {{name}}"_s);
    controller.whatsAppHeaderController.set(u"Head"_s);
    runTask(controller.saveWhatsAppTemplate());
    EXPECT_EQ(messages.texts(), QStringList{u"Template created successfully"_s});
    ASSERT_EQ(controller.templates[0].templateName, u"Hello"_s);
    // Taken as a copy, because the edit and the delete below still need this id after the list
    // behind templates[0] has changed.
    const Template created = controller.templates[0];
    EXPECT_EQ(created.templateStatus, u"pending"_s);
    EXPECT_EQ(created.templateHeader, u"Head"_s);

    controller.editTemplate(created);
    controller.whatsAppHeaderController.set(QString());
    controller.whatsAppBodyText.set(controller.whatsAppBodyController());
    runTask(controller.saveWhatsAppTemplate());
    // The same id at the top shows that the save changed the created template and did not add a
    // second one.
    ASSERT_EQ(controller.templates[0].id, created.id);
    EXPECT_EQ(controller.templates[0].templateHeader, std::nullopt); // the emptied header is gone

    controller.selectedTemplateIds.assignAll({created.id, controller.templates[1].id});
    EXPECT_TRUE(runTask(controller.deleteSelectedTemplates()));
    // 44 seeded plus 1 created makes 45; the two ticked templates are gone, which leaves 43.
    EXPECT_EQ(controller.totalCount(), 43);

    runTask(WhatsAppTemplateController::findOrPut().loadTemplates());
    // The WhatsApp list asks for no page size: the backend's first page of 10.
    EXPECT_EQ(WhatsAppTemplateController::findOrPut().templates.size(), 10);
}

TEST_F(TemplateSampleBackendTest, DesktopPageOverTheSeededTemplates)
{
    QWidget window;
    window.resize(1400, 860);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The drawer's body is later looked up among this window's children, so the overlay host goes
    // on this window, before anything opens.
    platform::OverlayHost::install(&window);
    auto &controller = TemplateController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && !controller.templates.isEmpty(); }));
    auto *page = new TemplatesScreenDesktop;
    layout->addWidget(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    runTask(page->changePageSize(50));
    // A page size of 50 holds all 44 templates, so the sort below has every row in view.
    EXPECT_EQ(page->table()->pageRows().size(), 44);
    page->onSort(u"name"_s);
    const QList<Template> rows = page->table()->pageRows();
    // Only the two ends are compared, in lower case, so that capitals do not affect the order.
    EXPECT_LE(rows.first().templateName.toLower(), rows.last().templateName.toLower());
    page->table()->openPreview(rows.first());
    clock.advance(400); // the drawer has slid in
    QCoreApplication::processEvents();
    saveShot(window, u"templates"_s, u"sample_preview_drawer"_s);
    ASSERT_TRUE(waitUntil([&] { return window.findChild<TemplatePreviewBody *>() != nullptr; }));
    closeFilterDrawer(window.findChild<TemplatePreviewBody *>());
}

} // namespace
