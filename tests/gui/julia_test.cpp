// Julia sets on the real windows: Fractal > Julia Set draws the Julia set of the view's centre
// with the seed in the status bar, the seed travels in copied views, and View > Julia Preview
// follows the pointer over a Mandelbrot picture.

#include "AppFixture.h"
#include "WindowControls.h"

#include "colors/color_table.h"
#include "engine/x87_kernel.h"
#include "model/real.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

class JuliaTest : public AppFixture {
protected:
    // A finished None drawing of a 64 x 48 Mandelbrot view centred on (re, im).
    void drawMandelbrot(const char* re, const char* im) {
        smallView(QStringLiteral("64"), QStringLiteral("48"));
        ComboBox2(params)->setEditText(QStringLiteral("None"));
        edRPoc(params)->setText(QLatin1String(re));
        edIPoC(params)->setText(QLatin1String(im));
        edMagnit(params)->setText(QStringLiteral("2"));
        edIter(params)->setText(QStringLiteral("250"));
        form->Start1Click();
        ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    }
    // The colour the program paints pixel (x, y) of the picture on the screen with, from the
    // plain Julia kernel at the pixel's point (the seed mirrored, as every point is).
    QRgb directJulia(int x, int y, double seedRe, double seedIm) const {
        const zentrova::ViewGeometry& g = form->Drawing().Geometry();
        const double re =
            static_cast<double>(zentrova::Real(g.OriginRe) + zentrova::Real(x) * g.StepRe);
        const double im =
            static_cast<double>(zentrova::Real(g.OriginIm) + zentrova::Real(y) * g.StepIm);
        const std::int16_t count = zentrova::JuliaCount(re, im, seedRe, -seedIm, {250, 4.0});
        const std::uint32_t c = zentrova::BuildColorTable("Standard", 250).entries[count];
        return 0xFF000000u | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
};

TEST_F(JuliaTest, JuliaSetDrawsTheSetOfTheCentreAndBackAgain) {
    drawMandelbrot("-0.123", "0.745");
    const QImage mandelbrot = Image1(form)->Picture();
    form->JuliaSet1Click();
    EXPECT_TRUE(JuliaSet1(form)->isChecked());
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("0"));
    EXPECT_EQ(edMagnit(params)->text(), QStringLiteral("0.3125"));
    const QImage julia = Image1(form)->Picture();
    // The whole picture, pixel by pixel (None mode paints every pixel from its own point).
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(julia.pixel(x, y), directJulia(x, y, -0.123, 0.745)) << x << "," << y;
        }
    }
    // The seed in the status bar.
    const QLabel* note = GaugeNote(form);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Julia -0.123, 0.745"));

    form->JuliaSet1Click();
    EXPECT_FALSE(JuliaSet1(form)->isChecked());
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(edRPoc(params)->text(), QStringLiteral("-0.123"));
    EXPECT_EQ(Image1(form)->Picture(), mandelbrot);
}

// Back and Forward show a view with the switch, the seed and the note it was drawn with; a
// start after Back draws what the view was.
TEST_F(JuliaTest, BackAndForwardRestoreTheJuliaSwitchAndSeed) {
    drawMandelbrot("-0.123", "0.745");
    const QImage mandelbrot = Image1(form)->Picture();
    form->JuliaSet1Click();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    const QImage julia = Image1(form)->Picture();
    const QLabel* note = GaugeNote(form);
    ASSERT_TRUE(note);

    form->Back1Click();
    EXPECT_EQ(Image1(form)->Picture(), mandelbrot);
    EXPECT_FALSE(JuliaSet1(form)->isChecked());
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(form->Drawing().Julia().has_value());

    form->Forward1Click();
    EXPECT_EQ(Image1(form)->Picture(), julia);
    EXPECT_TRUE(JuliaSet1(form)->isChecked());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Julia -0.123, 0.745"));
    ASSERT_TRUE(form->Drawing().Julia().has_value());
    EXPECT_EQ(form->Drawing().Julia()->realText, "-0.123");

    // Drawn again after Back, the Mandelbrot view is the Mandelbrot set.
    form->Back1Click();
    form->Start1Click();
    ASSERT_EQ(State(form)->text(), QStringLiteral("Done"));
    EXPECT_EQ(Image1(form)->Picture(), mandelbrot);
    EXPECT_FALSE(JuliaSet1(form)->isChecked());
}

TEST_F(JuliaTest, NeedsADrawingFirst) {
    form->JuliaSet1Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("You must draw a fractal before"));
    EXPECT_FALSE(JuliaSet1(form)->isChecked());
}

TEST_F(JuliaTest, ACopiedJuliaViewCarriesItsSeedAndPastesBack) {
    drawMandelbrot("-1", "0");
    form->JuliaSet1Click();
    const QImage basilica = Image1(form)->Picture();
    form->CopyView1Click();
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("Julia: 1\nJuliaRe: -1\nJuliaIm: 0\n")))
        << text.toStdString();
    form->JuliaSet1Click(); // back to the Mandelbrot set
    ASSERT_FALSE(JuliaSet1(form)->isChecked());
    form->PasteView1Click();
    EXPECT_TRUE(JuliaSet1(form)->isChecked());
    EXPECT_EQ(Image1(form)->Picture(), basilica);
    // A pasted Mandelbrot view switches Julia sets off.
    QGuiApplication::clipboard()->setText(QStringLiteral("-1, 0, 1.25"));
    form->PasteView1Click();
    EXPECT_FALSE(JuliaSet1(form)->isChecked());
}

TEST_F(JuliaTest, PreviewFollowsThePointerOverAMandelbrotPicture) {
    drawMandelbrot("-0.75", "0.1");
    form->JuliaPreview1Click();
    QWidget* preview = JuliaPreview(form);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_TRUE(JuliaPreview1(form)->isChecked());
    const auto previewPicture = [&] {
        return preview->findChild<QLabel*>(QStringLiteral("JuliaPicture"))->pixmap().toImage();
    };
    QTest::mouseMove(Image1(form), QPoint(10, 10));
    QTest::qWait(20);
    const QImage first = previewPicture();
    ASSERT_EQ(first.size(), QSize(200, 200));
    const QString firstCaption = JuliaCaption(preview)->text();
    QTest::mouseMove(Image1(form), QPoint(40, 30));
    QTest::qWait(20);
    EXPECT_NE(previewPicture(), first);
    EXPECT_NE(JuliaCaption(preview)->text(), firstCaption);
    // The frame is the Julia set of the point under the pointer: its centre pixel, z = 0.
    const zentrova::ViewGeometry& g = form->Drawing().Geometry();
    EXPECT_EQ(JuliaCaption(preview)->text(), QStringLiteral("%1, %2")
                                                 .arg(zentrova::PixelToRe(g, 40), 0, 'g', 8)
                                                 .arg(zentrova::PixelToIm(g, 30), 0, 'g', 8));

    form->JuliaPreview1Click();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_FALSE(JuliaPreview1(form)->isChecked());
}

} // namespace
