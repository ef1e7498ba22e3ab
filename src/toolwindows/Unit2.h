#pragma once
// TAboutBox: the modal About dialog with the program's name, version, credit and picture.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // Builds the hidden dialog (client 289 x 209) and runs FormCreate.
    explicit TAboutBox(QWidget* parent = nullptr);

    // Sets the texts of ProductName, Version and CreditLabel.
    void FormCreate();
    // Closes the dialog with the OK result.
    void OKButtonClick();
    // The plain text of the Comments label.
    static QString CommentsText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Version = nullptr;
    QLabel* CreditLabel = nullptr;
    QLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;
};
