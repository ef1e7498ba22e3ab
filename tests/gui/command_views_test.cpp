// The Parameters window as the commands see it: the start fields as one value in and out.

#include "AppFixture.h"
#include "WindowControls.h"
#include "shell/MainFormViews.h"
#include "shell/commands/ParametersView.h"

#include <QSignalSpy>

namespace {

using zentrova::StartFields;

class CommandViewsTest : public AppFixture {};

TEST_F(CommandViewsTest, ParametersViewWritesEachFieldIntoItsOwnControlAndReadsItBack) {
    const std::unique_ptr<ParametersView> view = MakeParametersStartFields(*form);
    StartFields f{.optimization = "Turbo",
                  .iterations = "123",
                  .colors = "Some Colours",
                  .realPart = "-0.5",
                  .imagPart = "0.25",
                  .magnitude = "3",
                  .width = "77",
                  .height = "55",
                  .bailout = "8",
                  .priority = "Low",
                  .aspect = "1.5"};
    view->SetStartFields(f);
    EXPECT_EQ(view->ReadStartFields(), f);
    // Each text stands in the control a start reads it from.
    const std::pair<QString, const std::string*> controls[] = {
        {ComboBox2(params)->currentText(), &f.optimization},
        {edIter(params)->text(), &f.iterations},
        {ComboBox1(params)->currentText(), &f.colors},
        {edRPoc(params)->text(), &f.realPart},
        {edIPoC(params)->text(), &f.imagPart},
        {edMagnit(params)->text(), &f.magnitude},
        {edWidth(params)->text(), &f.width},
        {edHeight(params)->text(), &f.height},
        {edBailout(params)->text(), &f.bailout},
        {ComboBox3(params)->currentText(), &f.priority},
        {edAspectR(params)->text(), &f.aspect},
    };
    for (const auto& [shown, text] : controls)
        EXPECT_EQ(shown.toStdString(), *text);

    // Writing the same value again with one text changed touches that field alone: the others
    // raise no change event, so the Format list is not switched to "Custom" by them.
    QSignalSpy width(edWidth(params), &TSpinEdit::textChanged);
    QSignalSpy aspect(edAspectR(params), &QLineEdit::textChanged);
    QSignalSpy magnitude(edMagnit(params), &QLineEdit::textChanged);
    f.magnitude = std::string("6");
    view->SetStartFields(f);
    EXPECT_EQ(width.count() + aspect.count(), 0);
    EXPECT_EQ(magnitude.count(), 1);
    EXPECT_EQ(view->ReadStartFields(), f);
}

} // namespace
