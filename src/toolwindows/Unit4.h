#pragma once
// The Parameters window: every parameter of the next drawing as editable text, the picture
// format presets, the Info page with the parameters of the last drawing, and the Default Values
// and Restore Old Values commands.

#include "toolwindows/ToolWindowFrame.h"
#include "toolwindows/spin_edit.h"

class LongTexts;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;

// The ten texts of the Info page: the parameters the last drawing started with.
struct TInfoTexts {
    QString Real;
    QString Imaginary;
    QString Magnitudo;
    QString Iteractions;
    QString Optimization;
    QString Colors;
    QString Width;
    QString Height;
    QString Aspect;
    QString Bailout;
};

class TRUParameters : public TToolWindow {
    Q_OBJECT
public:
    // Builds the window at its designed place, on the page "Main", with "Custom" selected and
    // "None" on the Info page, and shows it; its buttons run the given commands.
    explicit TRUParameters(MainCommands& commands);

    // Shows the notebook page of the selected tab.
    void TabSetClick();
    // Applies the selected format preset; "Custom" or no selection changes nothing.
    void FormatClick();
    // The change rule of the layout fields: an armed change shows "Custom", a disarmed one re-arms.
    void edWidthChange();
    void edHeightChange();
    void edAspectRChange();
    // Run the main window's Default Values and Restore Old Values commands.
    void Button1Click();
    void RestoreClick();

    // The Default Values command: the default centre, magnitude, iterations, bailout and the
    // "256 x 256 Square" format; the three drop-down lists keep their texts.
    void DefaultValues();
    // The Restore Old Values command: the Info page's texts back into the fields.
    void RestoreOldValues();
    // Fills the Info page with the parameters of a drawing that starts.
    void SetInfo(const TInfoTexts& info);
    // Enables the Restore button, once a drawing has filled the Info page.
    void EnableRestore();
    // Selects a Format entry without running FormatClick.
    void SelectFormat(int index);
    // maxLength > 0: the centre and magnitude fields take texts of that many characters, and
    // those fields and their Info texts show a text too wide for them whole on hover. 0: as
    // the window always was.
    void AllowLongTexts(int maxLength);

    // Write a field's text only when it differs, so an unchanged text raises no change event;
    // true when the text was written.
    static bool SetFieldText(QLineEdit* field, const QString& text);
    static bool SetFieldText(TSpinEdit* field, const QString& text);
    static bool SetFieldText(QComboBox* field, const QString& text);

    // While set, a change of the field's text selects "Custom" in Format.
    bool WidthChangeArmed = false;
    bool HeightChangeArmed = false;
    bool AspectChangeArmed = false;

private:
    // The Parameters window as the commands see it reads and writes the fields below.
    friend class ParametersStartFields;

    QTabBar* TabSet;
    QStackedWidget* Notebook;

    QGroupBox* GroupBox1;
    QLineEdit* edRPoc;
    QLineEdit* edIPoC;
    QLineEdit* edMagnit;
    QLineEdit* edIter;
    QComboBox* ComboBox2; // optimization
    QComboBox* ComboBox1; // colours

    QGroupBox* GroupBox2;
    TSpinEdit* edWidth;
    TSpinEdit* edHeight;
    QLineEdit* edAspectR;
    QLineEdit* edBailout;
    QComboBox* ComboBox3; // priority
    QListWidget* Format;

    QGroupBox* GroupBox3;
    QLabel* lbReal;
    QLabel* lbImaginary;
    QLabel* lbMagnitudo;
    QLabel* lbIteractions;
    QLabel* lbOptimization;
    QLabel* lbColors;
    QLabel* lbWidth;
    QLabel* lbHeight;
    QLabel* lbAspect;
    QLabel* lbBailout;
    QPushButton* Button1;
    QPushButton* Restore;

    void createNotebook();
    QWidget* createMainPage();
    QWidget* createLayoutPage();
    QWidget* createInfoPage();
    void connectHandlers();
    void fillDropDownLists();

    MainCommands& m_commands;
    bool m_selectingFormat = false;
    LongTexts* m_longTexts = nullptr;
};
