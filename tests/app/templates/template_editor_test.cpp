// The editor side of TemplateController: save bodies and their key order,
// the outcome messages, editing and inserting variables into the editor that
// has the focus.

#include "tests/app/templates/templates_fixture.h"

#include "app/ui_kit/widgets/template_rich_text_editor.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Fills the form's fields directly, runs a save and compares the request body byte for byte, so
// key order counts as much as the values. controller() sets a one-row list answer before it starts
// the controller, because starting loads the list. A save reads the form, refuses with a message
// if something is missing, and otherwise sends a POST, or a PUT when a template is being edited.
// RecordingUserMessages has to exist before the save whose messages it should catch.
class TemplateEditorTest : public TemplatesTest
{
protected:
    TemplateController &controller()
    {
        backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
        return started();
    }
};

TEST_F(TemplateEditorTest, EmailSaveBodyPutsSubjectVariablesFirst)
{
    auto &c = controller();
    c.formName.set(u"  Intro "_s);
    c.formType.set(u"EMAIL"_s);
    c.subjectText.set(u" Hi {{name}} "_s);
    c.bodyText.set(u"x"_s);
    // The body names date before name, yet the variables sent below start with name, since the
    // subject is read first. The second {{name}} adds no second key.
    c.bodyHtml.set(u"<p>{{date}} for {{name}}</p>"_s);
    backend.answer("POST", u"/templates/"_s, Answer::json(QJsonObject{{u"id"_s, 5}}, 201));
    RecordingUserMessages messages;
    runTask(c.saveEmailTemplate());
    const auto posts = backend.requestsTo("POST", u"/templates/"_s);
    // Stops the test here when nothing was sent, since posts[0] would not exist.
    ASSERT_EQ(posts.size(), 1);
    // The name and the subject are trimmed: "  Intro " goes out as "Intro".
    EXPECT_EQ(posts[0].body, QByteArray(R"({"template_name":"Intro","template_type":"EMAIL","is_default":false,)"
                                        R"("template_subject":"Hi {{name}}","template_body":"<p>{{date}} for {{name}}</p>",)"
                                        R"("template_variables":{"name":"","date":""}})"));
    EXPECT_EQ(messages.texts(), QStringList{u"Template created successfully"_s});
    EXPECT_TRUE(c.bodyHtml().isEmpty()); // the form is cleared
    EXPECT_FALSE(c.isSaving());
}

TEST_F(TemplateEditorTest, WhatsAppSaveBodies)
{
    auto &c = controller();
    c.formName.set(u"Promo"_s);
    c.formType.set(u"WHATSAPP"_s);
    c.whatsAppBodyText.set(u"Hi {{name}}\nbye"_s);
    // The WhatsApp body is sent as plain text; this HTML is set only to show that it stays out of
    // the request.
    c.whatsAppBodyHtml.set(u"<p>never sent</p>"_s);
    // Buttons with blank texts count as none, so the body below has no template_buttons key, just
    // as it has none for the empty header and footer.
    c.buttonControllers.assignAll({u" "_s, u""_s});
    EXPECT_EQ(c.whatsAppSaveBody().body().toJson(),
              QByteArray(R"({"template_name":"Promo","template_type":"WHATSAPP","is_default":false,)"
                         R"("template_body":"Hi {{name}}\nbye","template_variables":{"name":""}})"));

    c.whatsAppHeaderController.set(u" {{date}} "_s);
    c.whatsAppFooterController.set(u"Reply {{phone}}"_s);
    // " Yes " is trimmed and the empty entry in the middle is dropped, which leaves two buttons.
    c.buttonControllers.assignAll({u" Yes "_s, u""_s, u"No"_s});
    // Variables are gathered from header, body and footer in that order, giving date, name, phone,
    // although the header itself is written after the body.
    EXPECT_EQ(c.whatsAppSaveBody().body().toJson(),
              QByteArray(R"({"template_name":"Promo","template_type":"WHATSAPP","is_default":false,)"
                         R"("template_body":"Hi {{name}}\nbye","template_variables":{"date":"","name":"","phone":""},)"
                         R"("template_header":"{{date}}","template_footer":"Reply {{phone}}",)"
                         R"("template_buttons":{"buttons":[{"text":"Yes","type":"QUICK_REPLY"},{"text":"No","type":"QUICK_REPLY"}],"type":"BUTTONS"}})"));
}

TEST_F(TemplateEditorTest, EditingAWhatsAppTemplateKeepsItsButtons)
{
    auto &c = controller();
    Template t = Template::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(R"({"id": 8, "template_name": "Q", "template_type": "WHATSAPP",
        "template_body": "Body", "is_default": true,
        "template_buttons": {"type": "BUTTONS", "buttons": [{"type": "QUICK_REPLY", "text": "A"}, {"type": "QUICK_REPLY", "text": "B"}]}})").object()));
    c.editTemplate(t);
    EXPECT_EQ(c.editingTemplateId(), std::optional<qint64>(8));
    EXPECT_TRUE(c.formIsDefault());
    EXPECT_EQ(c.buttonControllers(), (QList<QString>{u"A"_s, u"B"_s}));
    // The save takes the text from whatsAppBodyText, so the loaded body is carried over by hand
    // here; with no text the save would be refused.
    c.whatsAppBodyText.set(c.whatsAppBodyController());
    backend.answer("PUT", u"/templates/8/"_s, Answer::json(QJsonObject{}, 201));
    RecordingUserMessages messages;
    runTask(c.saveWhatsAppTemplate());
    // The id taken over by editTemplate() turns the save into a PUT on that template's own path.
    const auto puts = backend.requestsTo("PUT", u"/templates/8/"_s);
    ASSERT_EQ(puts.size(), 1);
    EXPECT_TRUE(puts[0].body.contains(R"("buttons":[{"text":"A","type":"QUICK_REPLY"},{"text":"B","type":"QUICK_REPLY"}])"));
    EXPECT_EQ(messages.texts(), QStringList{u"Template updated successfully"_s});
}

TEST_F(TemplateEditorTest, SaveRefusalsAndFailures)
{
    auto &c = controller();
    RecordingUserMessages messages;
    c.formType.set(u"EMAIL"_s);
    // Name and body are both missing, but only the name is reported: the checks stop at the first
    // failure.
    runTask(c.saveEmailTemplate());
    c.formName.set(u"N"_s);
    c.bodyText.set(u"  "_s);
    runTask(c.saveEmailTemplate());
    // The form type is still EMAIL, yet this save looks at the WhatsApp text, which was never set.
    // Each save method checks its own fields.
    runTask(c.saveWhatsAppTemplate());
    EXPECT_EQ(messages.texts(),
              (QStringList{u"Template name is required"_s, u"Email body is required"_s, u"Body is required"_s}));
    EXPECT_TRUE(backend.requestsTo("POST", u"/templates/"_s).isEmpty());

    messages.clear();
    c.bodyText.set(u"b"_s);
    c.bodyHtml.set(u"<p>b</p>"_s);
    backend.answer("POST", u"/templates/"_s, Answer::json(QJsonObject{{u"template_name"_s, u"required"_s}}, 400));
    runTask(c.saveEmailTemplate());
    // The user sees a general message, not the field error from the answer.
    EXPECT_EQ(messages.texts(), QStringList{u"Failed to save template"_s});
    EXPECT_EQ(c.bodyHtml(), u"<p>b</p>"_s); // kept for another try
    EXPECT_FALSE(c.isSaving());
}

TEST_F(TemplateEditorTest, InsertVariableFollowsTheFocus)
{
    auto &c = controller();
    QWidget window;
    // The layout hands both editors to the window as children, so they are destroyed with it and
    // need no delete.
    auto *layout = new QVBoxLayout(&window);
    auto *subject = new TemplateRichTextEditor({});
    auto *body = new TemplateRichTextEditor({});
    layout->addWidget(subject);
    layout->addWidget(body);
    window.show();
    c.setSubjectEditor(subject);
    c.setBodyEditor(body);
    c.formType.set(u"EMAIL"_s);

    QApplication::setActiveWindow(&window);
    subject->textInput()->setFocus();
    // The focus event is sent by hand, so the test does not hang on whether the platform really
    // activates the window.
    QFocusEvent subjectFocus(QEvent::FocusIn);
    QApplication::sendEvent(subject->textInput(), &subjectFocus);
    c.insertVariable(u"Receiver's Company"_s);
    // The label becomes a key: lower case, no apostrophe, and an underscore for the blank.
    EXPECT_EQ(subject->plainText(), u"{{receivers_company}}"_s);
    EXPECT_TRUE(body->plainText().isEmpty());

    QFocusEvent focusIn(QEvent::FocusIn);
    // Only the event is sent this time, without setFocus(); the editor that last received one
    // becomes the target.
    QApplication::sendEvent(body->textInput(), &focusIn);
    c.insertVariable(u"Date"_s);
    EXPECT_EQ(body->plainText(), u"{{date}}"_s);

    // WhatsApp with no body editor on screen: nothing happens.
    c.formType.set(u"WHATSAPP"_s);
    c.insertVariable(u"Name"_s);
    // The email body had the focus last but must stay untouched, as it is not the editor of a
    // WhatsApp template.
    EXPECT_EQ(body->plainText(), u"{{date}}"_s);
}

} // namespace
