// The PDF actions of an invoice (fetch, share, download, e-mail), the plain
// text of a template and the invoice page that offers them.

#include "tests/app/invoices/invoices_fixture.h"

#include "app/core/api_path.h"
#include "app/core/env_settings.h"
#include "app/invoices/invoice_detail_screen.h"
#include "app/invoices/invoice_pdf_actions.h"
#include "app/invoices/invoice_template_sheet.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "platform/plugins/plugin_error.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Checks how an invoice's PDF is fetched, kept, shared, saved and mailed by running the real
// actions and pages against a loopback backend with canned replies. Fake share, paths and mail
// plugins record what they are handed, and the tests then read those records, the toasts and the
// files written. The first two tests cover pure text and name conversion and need no fixture. The
// page tests inherit the fixture of the action tests, so both groups share the fakes and the
// default PDF reply. A reply has to be registered before the action that requests it, and a later
// one for the same path takes over.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj\n<<>>\nendobj\n%%EOF\n";

TEST(InvoicePlainText, TemplateHtmlBecomesLines)
{
    // Entities are decoded once, and only after the tags are gone: "&amp;lt;tag&amp;gt;" ends as
    // "&lt;tag&gt;", while "&lt;b&gt;" ends as a visible "<b>" instead of being dropped as markup.
    // Each paragraph end gives a line break, but a run of them shrinks to one blank line: the
    // three ends between A and B give "A\n\nB".
    const QList<std::pair<const char *, const char *>> cases = {
        {"Hi<br>there<BR/>and<br  />more", "Hi\nthere\nand\nmore"},
        {"<p>One</p><p>Two</p>", "One\nTwo"},
        {"<div class=\"x\">A</div ><div>B</div>", "A\nB"},
        {"<ul><li>first</li><LI class='y'>second</li></ul>", "• first\n• second"},
        {"<b>bold</b> &amp; <i>x</i>", "bold & x"},
        {"&amp;lt;tag&amp;gt; &lt;b&gt; &quot;q&quot; &#39;s&#39;&nbsp;end", "&lt;tag&gt; <b> \"q\" 's' end"},
        {"<p>A</p><p></p><p></p><p>B</p>", "A\n\nB"},
        {"  <p> padded </p>  ", "padded"},
        {"a < b and c > d", "a  d"}, // what lies between angle brackets is a tag
    };
    // Both sides are read as UTF-8 because the expected list bullet is not an ASCII character. The
    // streamed HTML names the failing pair, since the loop itself carries no case name.
    for (const auto &[html, text] : cases)
        EXPECT_EQ(InvoicePdfActions::htmlToPlainText(QString::fromUtf8(html)), QString::fromUtf8(text)) << html;
}

TEST(InvoicePdfFiles, NumbersBecomeOneFileName)
{
    // A slash would otherwise turn the number into a folder and a file, so "/" and ":" each become
    // "_".
    EXPECT_EQ(InvoicePdfActions::pdfFileName(QStringLiteral("INV/7:x")), QStringLiteral("INV_7_x"));
    // Only the separators are replaced. The dots may stay, because without a separator beside them
    // they are ordinary characters of one name.
    EXPECT_EQ(InvoicePdfActions::pdfFileName(QStringLiteral("..\\..\\a")), QStringLiteral(".._.._a"));
    // Here nothing but the dots is left, and ".." alone means the parent folder, so the whole name
    // gives way to a fixed word.
    EXPECT_EQ(InvoicePdfActions::pdfFileName(QStringLiteral("..")), QStringLiteral("invoice"));
    EXPECT_EQ(InvoicePdfActions::pdfFileName(QStringLiteral("INV-1001")), QStringLiteral("INV-1001"));
}

// Lays the three plugins the PDF actions reach over the invoice fixture, and gives each test its
// own temporary root and Downloads folder.
class InvoicePdfTest : public InvoicesTest
{
protected:
    void SetUp() override
    {
        // The base is set up first, so the plugins, paths and replies registered below are laid
        // over whatever it prepares.
        InvoicesTest::SetUp();
        // The PDF folder is reached through static functions, so a value kept from an earlier test
        // could point below a temporary directory that is already deleted. Resetting it on both
        // sides of a test keeps the tests independent of their order.
        InvoicePdfActions::resetPdfFolder();
        paths->temp = tempRoot.path();
        paths->downloads = downloadsDir.path();
        registry.registerPlugin<platform::SharePlugin>(share);
        registry.registerPlugin<platform::PathsPlugin>(paths);
        registry.registerPlugin<platform::MailComposerPlugin>(mail);
        // The star stands for the invoice number, so any plain number gets the same PDF. Tests
        // that need a refusal, a delay or another body register their own reply over this one.
        backend.answer("GET", QStringLiteral("/invoices/*/download-pdf/"), loopback::Answer::raw(kPdf, "application/pdf"));
    }

    void TearDown() override
    {
        InvoicePdfActions::resetPdfFolder();
        InvoicesTest::TearDown();
    }

    // Builds the model through fromJson, so a test describes an invoice the way the backend would.
    // Keys in extra replace those of the standard row whole: {"due_date", null} takes the due date
    // away, and a new client_details object drops the old one's e-mail unless it is copied over.
    InvoiceModel invoice(const QString &number = QStringLiteral("INV-1"), const QJsonObject &extra = {})
    {
        QJsonObject row = invoiceRow(number);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        return InvoiceModel::fromJson(row);
    }

    // Members are destroyed in reverse order, so both directories outlast the fakes that hold
    // their paths. QTemporaryDir then deletes the folders with whatever the test wrote there.
    QTemporaryDir tempRoot, downloadsDir;
    // The fixture keeps its own shared pointer to each fake beside the one it registers, so a test
    // can read the records after the action is done.
    std::shared_ptr<FakeInvoiceShare> share = std::make_shared<FakeInvoiceShare>();
    std::shared_ptr<FakeInvoicePaths> paths = std::make_shared<FakeInvoicePaths>();
    std::shared_ptr<FakeMailComposer> mail = std::make_shared<FakeMailComposer>();
};

TEST_F(InvoicePdfTest, AnAwkwardNumberGivesOneFileInThePrivateFolder)
{
    // Registered in decoded form, slash included, so the test does not depend on how the star
    // pattern treats a number that spans two path segments.
    backend.answer("GET", QStringLiteral("/invoices/INV/7:x/download-pdf/"), loopback::Answer::raw(kPdf, "application/pdf"));
    QWidget screen;
    InvoicePdfActions actions(&screen);
    QList<bool> busy;
    runTask(actions.handleShareInvoice(invoice(QStringLiteral("INV/7:x")), [&busy](bool b) { busy.append(b); }));
    // The callback must fire exactly twice, on and then off. A missing false would leave the
    // caller busy, and a repeated true would show here as a third entry.
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    const auto requests = backend.requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const loopback::RecordedRequest &r) {
        return r.path == QStringLiteral("/invoices/INV/7:x/download-pdf/");
    }));
    ASSERT_TRUE(actions.pdfPath().has_value());
    const QFileInfo file(*actions.pdfPath());
    EXPECT_EQ(file.fileName(), QStringLiteral("INV_7_x.pdf"));
    EXPECT_EQ(file.dir().absolutePath(), QDir(InvoicePdfActions::pdfFolder()).absolutePath());
    // Together with the next check this demands a folder strictly below the temporary root: the
    // path has to start with the root and must not be the root itself.
    EXPECT_TRUE(file.dir().absolutePath().startsWith(QDir(tempRoot.path()).absolutePath()));
    EXPECT_NE(file.dir().absolutePath(), QDir(tempRoot.path()).absolutePath());
    ASSERT_EQ(share->shared.size(), 1);
    EXPECT_EQ(share->shared[0][0].mimeType, QStringLiteral("application/pdf"));
    // The subject keeps the number as it was typed; only the file name has its characters
    // replaced.
    EXPECT_EQ(share->subjects, QStringList{QStringLiteral("Invoice INV/7:x")});
    // Read back from disk, because the path and the type alone would not show a truncated or
    // altered body.
    QFile written(file.filePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), kPdf);
}

TEST_F(InvoicePdfTest, TheAddressEncodesTheNumberAsOneSegment)
{
    EnvSettings::setBaseUrl(QStringLiteral("http://x"));
    // "/" becomes %2F and ":" becomes %3A, so the number stays one path segment. In the next check
    // a raw "?" would start the query and cut the address short, hence %3F.
    EXPECT_EQ(ApiPath::invoiceDownloadPdf(QStringLiteral("INV/7:x")), QStringLiteral("http://x/invoices/INV%2F7%3Ax/download-pdf/"));
    EXPECT_EQ(ApiPath::invoiceDelete(QStringLiteral("a b?")), QStringLiteral("http://x/invoices/a%20b%3F/"));
}

TEST_F(InvoicePdfTest, ShareReusesTheFileAndDownloadFetchesAFreshCopyEachTime)
{
    QWidget screen;
    InvoicePdfActions actions(&screen);
    const InvoiceModel inv = invoice();
    // Counts the fetches of this one PDF. Two shares leave it at 1, because the second finds the
    // file of the first; two downloads then add one each and bring it to 3.
    const auto count = [this] { return backend.countOf("GET", QStringLiteral("/invoices/INV-1/download-pdf/")); };
    runTask(actions.handleShareInvoice(inv, [](bool) {}));
    runTask(actions.handleShareInvoice(inv, [](bool) {}));
    EXPECT_EQ(count(), 1);
    runTask(actions.handleDownloadInvoice(inv, [](bool) {}));
    runTask(actions.handleDownloadInvoice(inv, [](bool) {}));
    EXPECT_EQ(count(), 3);
    // Each download lands in Downloads without replacing the one before.
    EXPECT_EQ(QDir(downloadsDir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("INV-1 (2).pdf"), QStringLiteral("INV-1.pdf")}));
    // A download hands its file to the share plugin too, so two shares and two downloads make four
    // records. Index 3 is the second download, which carries the "(2)" name.
    ASSERT_EQ(share->shared.size(), 4);
    EXPECT_EQ(QFileInfo(share->shared[3][0].path).fileName(), QStringLiteral("INV-1 (2).pdf"));
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(InvoicePdfTest, ARefusedOrForeignPdfGivesEachActionsMessage)
{
    QWidget screen;
    // The screen is a stack object placed inside the fixture's window. The layout makes it a child
    // of that window, but it goes at the end of the test and leaves its parent by itself, so it is
    // not deleted twice.
    window->layout()->addWidget(&screen);
    InvoicePdfActions actions(&screen);
    backend.answer("GET", QStringLiteral("/invoices/*/download-pdf/"), loopback::Answer::detail(404, QStringLiteral("gone")));
    runTask(actions.handleShareInvoice(invoice(), [](bool) {}));
    runTask(actions.handleDownloadInvoice(invoice(), [](bool) {}));
    // This reply succeeds as far as HTTP goes but carries HTML. The body has to be judged as well
    // as the status, or a web page would be shared under a .pdf name.
    backend.answer("GET", QStringLiteral("/invoices/*/download-pdf/"), loopback::Answer::raw("<html>oops</html>", "text/html"));
    runTask(actions.handleShareInvoice(invoice(), [](bool) {}));
    EXPECT_EQ(toastTexts(), (QStringList{QStringLiteral("Failed to share PDF. Please try again."),
                                         QStringLiteral("Failed to download PDF. Please try again."),
                                         QStringLiteral("Failed to share PDF. Please try again.")}));
    // No path may remain after a failure, since a later share reuses the file it finds.
    EXPECT_FALSE(actions.pdfPath().has_value());
    EXPECT_TRUE(share->shared.isEmpty());
    window->layout()->removeWidget(&screen);
}

TEST_F(InvoicePdfTest, SendEmailFillsTheTemplateAsPlainTextWithThePdf)
{
    backend.answer("GET", QStringLiteral("/templates/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("count"), 1},
                                                      {QStringLiteral("results"),
                                                       QJsonArray{QJsonObject{{QStringLiteral("id"), 1},
                                                                              {QStringLiteral("template_name"), QStringLiteral("Thanks")},
                                                                              {QStringLiteral("template_subject"), QString()},
                                                                              {QStringLiteral("template_body"),
                                                                               QStringLiteral("<p>Hi {{name}} &amp; team</p><ul><li>{{email}}</li></ul>")}}}}}));
    auto *screen = show(new QWidget);
    InvoicePdfActions actions(screen);
    InvoiceModel inv = invoice(QStringLiteral("INV-9"));
    // Without an address the test covers two things at once: the recipient entry and the {{email}}
    // placeholder in the body.
    inv.clientDetails.email.reset();
    QList<bool> busy;
    // The task is held instead of being run to its end, because it waits for a template to be
    // picked, and the pick comes further down in this same function.
    auto sending = actions.handleEmailInvoice(inv, [&busy](bool b) { busy.append(b); });
    InvoiceTemplateSheet *sheet = nullptr;
    // The sheet appears some time after the call and then loads, so each poll looks it up afresh
    // and accepts it only once its rows are in.
    ASSERT_TRUE(waitUntil([&] {
        sheet = window->findChild<InvoiceTemplateSheet *>();
        return sheet && !sheet->isLoading();
    }));
    const auto query = backend.requestsTo("GET", QStringLiteral("/templates/")).value(0).rawQuery;
    EXPECT_EQ(query, QStringLiteral("template_type=EMAIL&ordering=-created_on"));
    // An ASSERT, because the row and the pick below use index 0.
    ASSERT_EQ(sheet->rows().size(), 1);
    EXPECT_NE(test_support::findIcon(sheet->rows().at(0), QStringLiteral("document")), nullptr);
    EXPECT_TRUE(busy.isEmpty()); // nothing is busy while the user chooses
    sheet->pick(0);
    runTask(std::move(sending));
    ASSERT_EQ(mail->messages.size(), 1);
    const platform::MailMessage &m = mail->messages[0];
    // A missing address gives a list with one empty entry, not an empty list.
    EXPECT_EQ(m.recipients, QStringList{QString()});
    // The template's subject is empty, so the subject is built from the invoice number.
    EXPECT_EQ(m.subject, QStringLiteral("Invoice INV-9"));
    // The paragraph end becomes the line break, "&amp;" is decoded to "&", and the list item
    // becomes a bullet. With no address nothing follows the bullet, and the space after it is
    // trimmed.
    EXPECT_EQ(m.body, QStringLiteral("Hi Asha Rao & team\n•"));
    EXPECT_FALSE(m.isHtml);
    ASSERT_EQ(m.attachmentPaths.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(m.attachmentPaths[0]));
    EXPECT_EQ(busy, (QList<bool>{true, false}));
}

// The party's name and address go into the template's text as they are:
// a name that looks like markup is not cut, and a "&" stays one.
TEST_F(InvoicePdfTest, SendEmailKeepsTheNameAndAddressAsTyped)
{
    backend.answer("GET", QStringLiteral("/templates/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("results"),
                                                       QJsonArray{QJsonObject{{QStringLiteral("template_name"), QStringLiteral("T")},
                                                                              {QStringLiteral("template_subject"), QStringLiteral("<p>For {{name}}</p>")},
                                                                              {QStringLiteral("template_body"),
                                                                               QStringLiteral("<p>Dear {{name}} &lt;{{email}}&gt;</p>")}}}}}));
    auto *screen = show(new QWidget);
    InvoicePdfActions actions(screen);
    InvoiceModel inv = invoice(QStringLiteral("INV-10"));
    // Chosen to show the order of the work: if the name were filled in before the HTML is read,
    // "<EU>" would vanish as a tag and "&amp;" would shrink to "&".
    inv.clientDetails.name = QStringLiteral("Acme <EU> &amp; Co");
    inv.clientDetails.email = QStringLiteral("ops&billing@acme.example");
    auto sending = actions.handleEmailInvoice(inv, [](bool) {});
    InvoiceTemplateSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sheet = window->findChild<InvoiceTemplateSheet *>();
        return sheet && !sheet->isLoading();
    }));
    clock.step(400); // the sheet has slid up
    // A row that names no kind is an e-mail template: subject and body read from their HTML.
    QStringList shown;
    for (const AppHtmlView *view : sheet->findChildren<AppHtmlView *>())
        shown.append(view->shownText().trimmed());
    // The sheet shows the text with its placeholders still open; the client's name and address are
    // filled in only for the message.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("For {{name}}"), QStringLiteral("Dear {{name}} <{{email}}>")}));
    saveShot(*window, QStringLiteral("invoices"), QStringLiteral("template_sheet.png"));
    sheet->pick(0);
    runTask(std::move(sending));
    ASSERT_EQ(mail->messages.size(), 1);
    EXPECT_EQ(mail->messages[0].subject.trimmed(), QStringLiteral("For Acme <EU> &amp; Co"));
    // The brackets around the address come from the template's own "&lt;" and "&gt;", which are
    // decoded, while the brackets and "&amp;" inside the name pass through untouched.
    EXPECT_EQ(mail->messages[0].body.trimmed(), QStringLiteral("Dear Acme <EU> &amp; Co <ops&billing@acme.example>"));
}

TEST_F(InvoicePdfTest, WithoutAComposerSendingFailsAfterThePdfIsWritten)
{
    // Registering a null pointer replaces the fixture's fake, so the action finds no composer when
    // it comes to sending.
    registry.registerPlugin<platform::MailComposerPlugin>(nullptr);
    backend.answer("GET", QStringLiteral("/templates/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("results"),
                                                       QJsonArray{QJsonObject{{QStringLiteral("template_name"), QStringLiteral("T")},
                                                                              {QStringLiteral("template_subject"), QStringLiteral("S")}}}}}));
    auto *screen = show(new QWidget);
    InvoicePdfActions actions(screen);
    auto sending = actions.handleEmailInvoice(invoice(), [](bool) {});
    InvoiceTemplateSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sheet = window->findChild<InvoiceTemplateSheet *>();
        return sheet && !sheet->isLoading();
    }));
    sheet->pick(0);
    runTask(std::move(sending));
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Failed to send email. Please try again.")});
    // The PDF is written before the composer is asked for, so the failure leaves a finished file
    // and its path behind.
    ASSERT_TRUE(actions.pdfPath().has_value());
    EXPECT_TRUE(QFileInfo::exists(*actions.pdfPath()));
}

TEST_F(InvoicePdfTest, TheTemplateSheetSaysWhenThereIsNothingToChoose)
{
    struct Case {
        loopback::Answer answer;
        QString text;
    };
    // An empty list is a valid answer with its own text. The other two are both status 500, once
    // with a body that cannot be read as JSON and once with a readable one, so the status has to
    // decide and not the parsing.
    const QList<Case> cases = {
        {loopback::Answer::json(QJsonObject{{QStringLiteral("results"), QJsonArray()}}), QStringLiteral("No email templates found.")},
        {loopback::Answer::raw("<html>", "text/html", 500), QStringLiteral("Failed to load templates.")},
        // A refusal whose body reads as an object is still a failure.
        {loopback::Answer::detail(500, QStringLiteral("boom")), QStringLiteral("Failed to load templates.")},
    };
    for (const Case &c : cases) {
        backend.answer("GET", QStringLiteral("/templates/"), c.answer);
        auto *sheet = show(new InvoiceTemplateSheet);
        ASSERT_TRUE(waitUntil([&] { return !sheet->isLoading(); }));
        EXPECT_EQ(sheet->stateText(), c.text);
        // Removed before the next round, so each case starts with a sheet of its own that loads
        // the reply just registered.
        delete sheet;
    }
}

// ---- the invoice page ---------------------------------------------------------------

class InvoiceDetailTest : public InvoicePdfTest
{
};

TEST_F(InvoiceDetailTest, ShowsTheInvoiceAsTheListDeliveredIt)
{
    struct Case {
        const char *name;
        QJsonObject extra;
        QStringList shown;
        QStringList absent;
    };
    // The first line multiplies, 2.5 × $10.00 = $25.00. The second has no price, so its quantity
    // is shown alone as "Qty: 2".
    const QJsonArray lines{QJsonObject{{"id", 1}, {"product_name", "Design"}, {"quantity", 2.5}, {"unit_price", 10}},
                           QJsonObject{{"id", 2}, {"product_name", "Support"}, {"quantity", 2}, {"unit_price", 0}}};
    // The day counts run from the fixture's date, 15 December 2026: the 20th is due in 5 days and
    // the 12th is 3 days late. The paid invoice was due 14 days ago, yet must not say so. "2
    // items" counts the lines, not their quantities.
    const QList<Case> cases = {
        {"pending, due in five days, with lines",
         {{"due_date", "2026-12-20"}, {"invoice_products", lines}, {"created_by", QJsonObject{{"name", "Sam Carter"}}}},
         {"INV-1", "$100.00", "Pending", "Due in 5d", "Invoice", "A", "Asha Rao", "20 Dec 2026", "01 Dec 2026", "Sam Carter",
          "2 items", "Design", "2.5 × $10.00", "$25.00", "Support", "Qty: 2", "Subtotal", "Created on 01 Dec 2026"},
         {"No items"}},
        {"paid and past due, no lines", {{"status", "Paid"}, {"due_date", "2026-12-01"}},
         {"Paid", "No items"}, {"Subtotal", "14d overdue", "Due in"}},
        {"overdue without dates", {{"status", "Overdue"}, {"due_date", QJsonValue()}, {"created_on", QJsonValue()}},
         {"Overdue", "—"}, {"Created on", "d overdue"}},
        {"pending due today", {{"due_date", "2026-12-15"}}, {"Due today"}, {}},
        {"pending three days late", {{"due_date", "2026-12-12"}}, {"3d overdue"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *page = show(new InvoiceDetailScreen(invoice(QStringLiteral("INV-1"), c.extra)));
        const QStringList texts = page->shownTexts();
        auto *edit = page->findChild<QPushButton *>(QStringLiteral("invoiceEdit"));
        ASSERT_TRUE(edit) << "the bar's Edit action";
        EXPECT_EQ(edit->text(), QStringLiteral("Edit"));
        // A shown text has to match one whole label, whereas an absent text is searched for inside
        // all labels joined together, so even a part of it counts as present.
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString() << " in " << texts.join(u'|').toStdString();
        for (const QString &text : c.absent)
            EXPECT_FALSE(texts.join(u'|').contains(text)) << text.toStdString();
        if (QString::fromLatin1(c.name) == u"pending, due in five days, with lines")
            saveShot(*page, QStringLiteral("invoices"), QStringLiteral("detail.png"));
        delete page;
    }
}

TEST_F(InvoiceDetailTest, ALongCustomerNameIsCutInItsRowAndWholeInItsTooltip)
{
    const QString longName = QStringLiteral("Northwind Logistics and Freight Forwarding International Holdings");
    // The client object replaces the row's own, so it starts as a copy of that one with only the
    // name changed.
    QJsonObject client = invoiceRow(QStringLiteral("INV-1")).value(QStringLiteral("client_details")).toObject();
    client.insert(QStringLiteral("name"), longName);
    auto *page = show(new InvoiceDetailScreen(invoice(QStringLiteral("INV-1"), {{"client_details", client}})));
    // Whether the name is cut depends on the row's width, which is known only once the pending
    // layout events have run.
    QCoreApplication::processEvents();
    auto *name = page->findChild<ElidedLabel *>(QStringLiteral("invoiceCustomerName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), longName);
    EXPECT_TRUE(name->isCut()) << "the row is narrower than the name";
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026))) << name->shownText().toStdString();
    EXPECT_EQ(name->toolTip(), longName);
    // Maps the label's right edge into page coordinates; a label pushed past the border would have
    // an x above the page's width.
    EXPECT_LE(name->mapTo(page, QPoint(name->width(), 0)).x(), page->width()) << "the name stays inside the page";
    saveShot(*page, QStringLiteral("invoices"), QStringLiteral("detail_long_customer.png"));
    delete page;
}

TEST_F(InvoiceDetailTest, ALongProductNameWrapsInsideThePage)
{
    const QString longName = QStringLiteral("Annual maintenance and support retainer for the warehouse management platform");
    const QJsonArray lines{QJsonObject{{"id", 1}, {"product_name", longName}, {"quantity", 1}, {"unit_price", 10}}};
    auto *page = show(new InvoiceDetailScreen(invoice(QStringLiteral("INV-1"), {{"invoice_products", lines}})));
    QCoreApplication::processEvents();
    auto *name = page->findChild<QLabel *>(QStringLiteral("invoiceProductName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), longName) << "the whole name is shown";
    EXPECT_LE(name->mapTo(page, QPoint(name->width(), 0)).x(), page->width()) << "the name stays inside the page";
    saveShot(*page, QStringLiteral("invoices"), QStringLiteral("detail_long_product.png"));
    delete page;
}

TEST_F(InvoiceDetailTest, DeleteAsksThenReloadsTheListAndCloses)
{
    InvoiceController &list = controller();
    // The first load of the list has to be over before anything is deleted, because the reload is
    // recognised further down as the second request.
    ASSERT_TRUE(waitUntil([&] { return !list.tabLoading[0].value(); }));
    backend.answer("DELETE", QStringLiteral("/invoices/*/"), loopback::Answer::noContent());
    auto *page = show(new InvoiceDetailScreen(invoice(QStringLiteral("INV-2"))));
    QPointer<InvoiceDetailScreen> guard(page);
    page->deleteButton()->click();
    DialogContent *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<DialogContent *>()) != nullptr; }));
    dialog->findChild<QPushButton *>(QStringLiteral("cancel"))->click();
    clock.step(500);
    // The cancelled dialog must be gone from the window, or the next search by type could return
    // it instead of the new one.
    ASSERT_TRUE(waitUntil([&] { return window->findChildren<DialogContent *>().isEmpty(); }));
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/invoices/INV-2/")), 0);

    page->deleteButton()->click();
    // Waits for the button as well as the dialog, since the click below needs both.
    ASSERT_TRUE(waitUntil([&] {
        dialog = window->findChild<DialogContent *>();
        return dialog && dialog->findChild<QPushButton *>(QStringLiteral("delete"));
    }));
    dialog->findChild<QPushButton *>(QStringLiteral("delete"))->click();
    // One request from the first load and one from the reload after the delete.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/invoices/")) == 2; }));
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/invoices/INV-2/")), 1);
    EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(InvoiceDetailTest, AFailedDeleteKeepsThePage)
{
    backend.answer("DELETE", QStringLiteral("/invoices/*/"), loopback::Answer::detail(500, QStringLiteral("no")));
    auto *page = show(new InvoiceDetailScreen(invoice()));
    // Runs the delete step directly; the question asked before it is covered by the test above.
    runTask(page->_deleteInvoice());
    EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("Failed to delete invoice. Please try again.")});
    EXPECT_TRUE(page->isVisible());
}

TEST_F(InvoiceDetailTest, ABusyTileIgnoresTapsWhileTheOthersStayUsable)
{
    loopback::Answer slow = loopback::Answer::raw(kPdf, "application/pdf");
    // Holds the reply back for two seconds, so the tile can be seen busy and tapped again while
    // the request is open.
    slow.delay = std::chrono::milliseconds(2000);
    backend.answer("GET", QStringLiteral("/invoices/*/download-pdf/"), slow);
    auto *page = show(new InvoiceDetailScreen(invoice()));
    page->downloadTile()->click();
    EXPECT_TRUE(page->downloadTile()->isBusy());
    page->downloadTile()->click(); // ignored
    // The busy state belongs to one tile, so the others can still be used.
    EXPECT_FALSE(page->shareTile()->isBusy());
    ASSERT_TRUE(waitUntil([this] { return backend.countOf("GET", QStringLiteral("/invoices/INV-1/download-pdf/")) == 1; }));
    clock.step(2500);
    ASSERT_TRUE(waitUntil([&] { return !page->downloadTile()->isBusy(); }));
    // Counted again after the reply: a second tap that had merely been queued would show up now as
    // request number 2.
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/invoices/INV-1/download-pdf/")), 1);
    EXPECT_EQ(share->shared.size(), 1);
}

// Back while the PDF downloads: the page and its actions are gone when the
// answer comes, and the download ends without touching either.
TEST_F(InvoiceDetailTest, BackDuringADownloadLeavesTheDownloadToFinishAlone)
{
    loopback::Answer slow = loopback::Answer::raw(kPdf, "application/pdf");
    slow.delay = std::chrono::milliseconds(2000);
    backend.answer("GET", QStringLiteral("/invoices/*/download-pdf/"), slow);
    for (const bool download : {true, false}) {
        SCOPED_TRACE(download ? "download" : "share");
        // Both rounds use the same fake, so its records are emptied for the size check below to
        // count this round alone.
        share->shared.clear();
        auto *page = show(new InvoiceDetailScreen(invoice()));
        (download ? page->downloadTile() : page->shareTile())->click();
        // The request has to reach the backend before the page goes; otherwise the test would
        // delete a page with no download under way.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/invoices/INV-1/download-pdf/")) >= 1; }));
        delete page;
        clock.step(2500);
        ASSERT_TRUE(waitUntil([&] { return share->shared.size() == 1; }));
        EXPECT_TRUE(toastTexts().isEmpty());
        // Without this the second round's wait would be satisfied at once by the first round's
        // request.
        backend.clearRequests();
    }
}

} // namespace
