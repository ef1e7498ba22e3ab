#pragma once
// The views of the windows that the main window hands to its command hub, made without the
// main window knowing their classes.

#include <memory>

class CommandHub;
class ParametersView;
class QWidget;
class PictureView;
class TMainForm;

// The main window, its picture and the Toolbox as the screen a drawing reports to and the
// picture the commands see.
std::unique_ptr<PictureView> MakeMainFormScreen(TMainForm& form);
// The Parameters window and the tool windows as the commands see them.
std::unique_ptr<ParametersView> MakeParametersStartFields(TMainForm& form);
// Gives `hub` the Colours window, hidden above `owner`, its changes and buttons handed to `hub`.
void InstallColoursWindow(QWidget& owner, CommandHub& hub);
