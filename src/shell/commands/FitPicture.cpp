/*
 * Turns the picture area's size into the Width and Height fields and draws the view again at that
 * size. When something has been drawn, the centre and magnitude come from the last drawing shown.
 */
#include "shell/commands/FitPicture.h"

#include "model/render_state.h"
#include "shell/commands/CommandViews.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"

#include <algorithm>

using namespace zentrova;

QSize FittedPictureSize(QSize area) {
    // Each side is clamped on its own, so an area of 2500 by 10 pixels gives a picture of 2000 by
    // 20.
    return {std::clamp(area.width(), 20, 2000), std::clamp(area.height(), 20, 2000)};
}

void FitPictureToWindow(const CommandViews& views, DrawingControl& drawing) {
    const QSize size = FittedPictureSize(views.picture.AreaSize());
    const FractalRecord& record = views.document.Record;
    StartFields fields = views.parameters.ReadStartFields();
    // The view on the screen keeps its centre and magnitude; with nothing drawn yet the
    // Parameters window's own texts are the view.
    if (record.State != std::uint8_t(RenderState::None)) {
        const StartFields shown = drawing.ShownFields();
        fields.realPart = shown.realPart;
        fields.imagPart = shown.imagPart;
        fields.magnitude = shown.magnitude;
    }
    fields.width = std::to_string(size.width());
    fields.height = std::to_string(size.height());
    views.parameters.SetStartFields(fields);
    // Any drawing in progress is stopped before the new size is started.
    drawing.StopIfRunning();
    drawing.Start1Click();
}
