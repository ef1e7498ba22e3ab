#include "shell/commands/FitPicture.h"

#include "model/render_state.h"
#include "shell/commands/DrawingControl.h"
#include "shell/Unit1.h"
#include "toolwindows/Unit4.h"

#include <QLineEdit>
#include <QScrollArea>

#include <algorithm>

using namespace zentrova;

QSize FittedPictureSize(QSize area) {
    return {std::clamp(area.width(), 20, 2000), std::clamp(area.height(), 20, 2000)};
}

void FitPictureToWindow(TMainForm& form) {
    // The whole area, as it is when no scroll bar takes a part of it.
    const QSize size = FittedPictureSize(form.ScrollBox1->maximumViewportSize());
    TRUParameters& p = *form.RUParameters;
    // The view on the screen keeps its centre and magnitude; with nothing drawn yet the
    // Parameters window's own texts are the view.
    if (form.Record.State != std::uint8_t(RenderState::None)) {
        const auto text = [](const ShortString& s) {
            return QString::fromUtf8(s.chars.data(), s.length);
        };
        TRUParameters::SetFieldText(p.edRPoc, text(form.Record.RealPart));
        TRUParameters::SetFieldText(p.edIPoC, text(form.Record.ImaginaryPart));
        TRUParameters::SetFieldText(p.edMagnit, text(form.Record.Magnitudo));
    }
    TRUParameters::SetFieldText(p.edWidth, QString::number(size.width()));
    TRUParameters::SetFieldText(p.edHeight, QString::number(size.height()));
    form.Drawing().StopIfRunning();
    form.Start1Click();
}
