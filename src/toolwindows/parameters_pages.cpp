// The notebook of the Parameters window: the tab strip and the pages "Main", "Layout" and "Info".

#include "toolwindows/Unit4.h"

#include "toolwindows/format_presets.h"
#include "toolwindows/group_box.h"
#include "toolwindows/spin_edit.h"
#include "toolwindows/tool_fonts.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

using zentrova::toolwindows::arialFont;

namespace {

// The tab strip's height. The notebook takes the client height less this amount, and the strip
// fills the rows below it.
constexpr int kTabSetHeight = 21;
// Every Format row is 15 pixels high. Because the list uses uniform item sizes, all rows get the
// same height.
constexpr int kFormatItemHeight = 15;

QWidget* makePage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

// blackText sets WindowText to black in the box's palette, which also reaches the labels inside
// unless they set their own. The Info box keeps the inherited colour.
QGroupBox* makeGroupBox(QWidget* page, const char* name, const char* title, QSize size,
                        bool blackText) {
    auto* box = new TGroupBox(QString::fromLatin1(title), page);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(arialFont(12));
    if (blackText) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        box->setPalette(palette);
    }
    box->setGeometry(QRect(QPoint(4, 4), size));
    return box;
}

QLabel* makeLabel(QWidget* parent, const char* text, int left, int top) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    // The label is sized to its text before it is moved, so the caller fixes only its top-left
    // corner.
    label->adjustSize();
    label->move(left, top);
    return label;
}

// Names and places any widget, then hands back the same pointer with its own type, so a call can
// go straight into a member assignment.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, const QRect& placement) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(placement);
    return widget;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QRect& placement) {
    return placed(new QLineEdit(parent), name, placement);
}

QComboBox* makeDropDownList(QWidget* parent, const char* name, const QRect& placement) {
    auto* combo = placed(new QComboBox(parent), name, placement);
    // Any typed text stays as typed: nothing is added to the list, nothing is completed.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    return combo;
}

TSpinEdit* makeSpinField(QWidget* parent, const char* name, const QRect& placement) {
    return placed(new TSpinEdit(10, 4000, 10, parent), name, placement);
}

} // namespace

void TRUParameters::createNotebook() {
    // The client size is read before any child is placed, and the tab strip and notebook split it
    // between them. For example, a client 250 pixels high gives the notebook 229 rows and the
    // strip the 21 below.
    const QSize client = FormArea->contentsRect().size();
    TabSet = new QTabBar(FormArea);
    TabSet->setObjectName(QStringLiteral("TabSet"));
    TabSet->setShape(QTabBar::RoundedSouth);
    TabSet->setExpanding(false);
    TabSet->setFont(zentrova::toolwindows::systemFont(11));
    PlaceInClient(FormArea, TabSet,
                  QRect(0, client.height() - kTabSetHeight, client.width(), kTabSetHeight));

    Notebook = new QStackedWidget(FormArea);
    Notebook->setObjectName(QStringLiteral("Notebook"));
    PlaceInClient(FormArea, Notebook, QRect(0, 0, client.width(), client.height() - kTabSetHeight));
    Notebook->addWidget(createMainPage());
    Notebook->addWidget(createLayoutPage());
    Notebook->addWidget(createInfoPage());
}

QWidget* TRUParameters::createMainPage() {
    QWidget* page = makePage("Main");
    // Main page: three full-width fields for the centre and magnitude, then iterations beside the
    // optimization list, then the colour list. Each label except Colors sits 16 pixels above its
    // field; Colors stands to the left of its list.
    GroupBox1 = makeGroupBox(page, "GroupBox1", "Image Main Parameters", {249, 237}, true);
    makeLabel(GroupBox1, "Real part of center", 12, 20);
    edRPoc = makeEdit(GroupBox1, "edRPoc", {12, 36, 229, 22});
    makeLabel(GroupBox1, "Imaginary part of center", 12, 64);
    edIPoC = makeEdit(GroupBox1, "edIPoC", {12, 80, 229, 22});
    makeLabel(GroupBox1, "Magnitudo", 12, 108);
    edMagnit = makeEdit(GroupBox1, "edMagnit", {12, 124, 229, 22});
    makeLabel(GroupBox1, "Iteractions", 12, 152);
    edIter = makeEdit(GroupBox1, "edIter", {12, 168, 109, 22});
    makeLabel(GroupBox1, "Optimization", 136, 152);
    ComboBox2 = makeDropDownList(GroupBox1, "ComboBox2", {136, 168, 105, 23});
    makeLabel(GroupBox1, "Colors", 12, 208);
    ComboBox1 = makeDropDownList(GroupBox1, "ComboBox1", {60, 204, 181, 23});
    return page;
}

QWidget* TRUParameters::createLayoutPage() {
    QWidget* page = makePage("Layout");
    // Layout page: the layout fields sit in a narrow box on the left, and the Format list stands
    // beside it at x 128. Both are 237 high.
    GroupBox2 = makeGroupBox(page, "GroupBox2", "Image Layout", {121, 237}, true);
    makeLabel(GroupBox2, "Width", 8, 16);
    edWidth = makeSpinField(GroupBox2, "edWidth", {8, 32, 105, 24});
    makeLabel(GroupBox2, "Height", 8, 60);
    edHeight = makeSpinField(GroupBox2, "edHeight", {8, 76, 105, 24});
    makeLabel(GroupBox2, "Aspect Ratio", 8, 104);
    edAspectR = makeEdit(GroupBox2, "edAspectR", {8, 120, 105, 22});
    makeLabel(GroupBox2, "Bailout", 8, 148);
    edBailout = makeEdit(GroupBox2, "edBailout", {8, 164, 105, 22});
    makeLabel(GroupBox2, "Priority", 8, 192);
    ComboBox3 = makeDropDownList(GroupBox2, "ComboBox3", {8, 208, 105, 23});

    Format = placed(new QListWidget(page), "Format", {128, 4, 121, 237});
    Format->setFont(arialFont(12));
    Format->setUniformItemSizes(true);
    // The rows come from formatEntries in order, so a row's index is the index formatPreset takes,
    // with Custom at 0.
    for (const QString& entry : zentrova::toolwindows::formatEntries()) {
        auto* item = new QListWidgetItem(entry, Format);
        item->setSizeHint(QSize(0, kFormatItemHeight));
    }
    return page;
}

QWidget* TRUParameters::createInfoPage() {
    QWidget* page = makePage("Info");
    GroupBox3 = makeGroupBox(page, "GroupBox3", "Current Image Info", {245, 237}, false);
    // One Info row: its caption, the object name of its value label, and the member that receives
    // that label.
    struct InfoRow {
        const char* caption;
        const char* valueName;
        QLabel** value;
    };
    const InfoRow rows[] = {
        {"Real", "lbReal", &lbReal},
        {"Imaginary", "lbImaginary", &lbImaginary},
        {"Magnitudo", "lbMagnitudo", &lbMagnitudo},
        {"Iteractions", "lbIteractions", &lbIteractions},
        {"Optim.", "lbOptimization", &lbOptimization},
        {"Colors", "lbColors", &lbColors},
        {"Width", "lbWidth", &lbWidth},
        {"Height", "lbHeight", &lbHeight},
        {"Aspect R.", "lbAspect", &lbAspect},
        {"Bailout", "lbBailout", &lbBailout},
    };
    // Rows start 18 pixels down and step by 16. The tenth row starts at 162 and ends at 177, above
    // the buttons at 188.
    int top = 18;
    for (const InfoRow& row : rows) {
        // Caption labels are not kept and get an empty object name; only the value labels are
        // stored and named.
        placed(new QLabel(QString::fromLatin1(row.caption), GroupBox3), "", {12, top, 70, 15});
        *row.value = placed(new QLabel(GroupBox3), row.valueName, {84, top, 155, 15});
        top += 16;
    }
    Button1 = placed(new QPushButton(QStringLiteral("Default"), GroupBox3), "Button1",
                     {156, 188, 85, 21});
    Restore = placed(new QPushButton(QStringLiteral("Restore"), GroupBox3), "Restore",
                     {156, 212, 85, 21});
    // Restore starts disabled, because the Info page holds no values to restore until a drawing
    // fills it.
    Restore->setEnabled(false);
    Restore->setToolTip(QStringLiteral("Restore these values for the next image"));
    return page;
}
