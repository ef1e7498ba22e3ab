// While Deep Zoom computes a reference orbit, the status bar's gauge shows how far it is, the
// window keeps running events, and Stop cancels it.

#include "AppFixture.h"
#include "WindowControls.h"

#include "shell/Percent.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include <vector>

namespace {

class ReferenceProgressTest : public AppFixture {
protected:
    void TearDown() override {
        if (DeepZoom1(form)->isChecked())
            DeepZoom1(form)->trigger();
    }
};

TEST_F(ReferenceProgressTest, GaugeShowsTheReferenceAndStopCancelsIt) {
    DeepZoom1(form)->trigger();
    smallView(QStringLiteral("20"), QStringLiteral("20"));
    // Inside the set: the reference runs to the limit, far longer than the test waits.
    edRPoc(params)->setText(QStringLiteral("-1"));
    edIPoC(params)->setText(QStringLiteral("0"));
    edMagnit(params)->setText(QStringLiteral("1e30"));
    edIter(params)->setText(QStringLiteral("20000000"));

    // What the gauge shows while events run during the preparation; the second time it shows
    // a share above 0, Stop.
    std::vector<QString> captions;
    std::vector<int> shaded;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (gauge1(form)->ShowPercent())
            return;
        captions.push_back(gauge1(form)->Caption());
        shaded.push_back(gauge1(form)->PercentShaded());
        if (captions.size() == 2)
            Start1(form)->trigger();
    });
    watch.start();
    form->Start1Click();
    watch.stop();

    ASSERT_GE(captions.size(), 2u);
    EXPECT_EQ(State(form)->text(), QStringLiteral("Stopped"));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i], QStringLiteral("Reference orbit %1%").arg(shaded[i]));
        EXPECT_LT(shaded[i], 100);
        if (i > 0) {
            EXPECT_GE(shaded[i], shaded[i - 1]);
        }
    }
    // The gauge is the drawing's again, and nothing was drawn.
    EXPECT_TRUE(gauge1(form)->ShowPercent());
    EXPECT_EQ(form->Drawing().LastStats().kernelCalls, 0u);
    // Stopped long before a reference of 20,000,000 iterations could end.
    EXPECT_LT(form->Drawing().LastPrepareSeconds(), 5.0);
}

} // namespace
