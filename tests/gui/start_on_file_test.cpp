// The program started on a parameter file opens it as Open does, or says why it cannot.

#include "AppFixture.h"
#include "WindowControls.h"

#include "files/record_file.h"
#include "model/render_state.h"
#include "shell/picture/PictureControls.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// One row of the table: `name` labels the generated test, and `opens` says whether OpenFile should
// load the view or refuse the file with a single warning.
struct StartFileCase {
    const char* name;
    const char* file;    // in the test's folder
    // An empty value means no file is written, so the path does not exist; the Missing row is
    // built this way.
    QByteArray contents; // written first unless empty
    bool opens;
};

class StartOnFileTest : public AppFixture, public ::testing::WithParamInterface<StartFileCase> {};

// Builds the bytes of a saved parameter record whose values the opening row checks later, for
// example real part -1.25 and a 40 by 30 picture.
QByteArray GoodRecord() {
    zentrova::FractalRecord r;
    const std::pair<zentrova::ShortString*, const char*> texts[] = {
        {&r.RealPart, "-1.25"},  {&r.ImaginaryPart, "0.1"},   {&r.Magnitudo, "2"},
        {&r.Iteractions, "150"}, {&r.Optimization, "Normal"}, {&r.Colors, "Standard"},
        {&r.Width, "40"},        {&r.Height, "30"},           {&r.Bailout, "4"},
        {&r.Priority, "Hight"},  {&r.AspectRatio, "1"},       {&r.ImageFile, "None"}};
    for (const auto& [field, text] : texts)
        field->Assign(text);
    // The state byte is set to Saved, and the opening row then expects the status to read Done.
    r.State = std::uint8_t(zentrova::RenderState::Saved);
    const auto bytes = r.ToBytes();
    // Copies the record's bytes into a QByteArray so a row can hold them and the Short row can
    // keep only the first 100.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

TEST_P(StartOnFileTest, OpensTheFileOrKeepsTheDefaultState) {
    const StartFileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QLatin1String(c.file));
    if (!c.contents.isEmpty()) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contents);
    }
    form->OpenFile(path);
    // On success no message appears, and the fields, status, name counter and picture size all
    // come from the record.
    if (c.opens) {
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-1.25"));
        EXPECT_EQ(edWidth(params)->text(), QStringLiteral("40"));
        EXPECT_EQ(State(form)->text(), QStringLiteral("Done"));
        EXPECT_EQ(form->NameCounter, 1);
        EXPECT_EQ(form->Bitmap.size(), QSize(40, 30));
        return;
    }
    // A clear message naming the file and the reason; the program stays as it started.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].kind, Dialogs::MessageKind::Warning);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("File ") + path +
                                                    QStringLiteral(" cannot be opened: ")))
        << dialogs.messages[0].text.toStdString();
    // These are the start state's values: status None, name counter 0, real part -0.75, magnitude
    // 0.4 and a white 256 by 256 picture, all left untouched by the refused file.
    EXPECT_EQ(State(form)->text(), QStringLiteral("None"));
    EXPECT_EQ(form->NameCounter, 0);
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.75"));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("0.4"));
    EXPECT_EQ(form->Bitmap.size(), QSize(256, 256));
    EXPECT_EQ(form->Bitmap.pixel(100, 100), qRgb(255, 255, 255));
}

// The three rows are a valid record, a path that is never written, and a record cut to its first
// 100 bytes; the lambda names each run after its row.
INSTANTIATE_TEST_SUITE_P(Files, StartOnFileTest,
                         ::testing::Values(StartFileCase{"Good", "view.mnd", GoodRecord(), true},
                                           StartFileCase{"Missing", "missing.mnd", {}, false},
                                           StartFileCase{"Short", "short.mnd",
                                                         GoodRecord().left(100), false}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
