/*
 * Switches between the Mandelbrot set and a Julia set seeded by the centre of the view on the
 * screen. Turning it on stores the seed in the drawing control and shows it as a gauge note. It
 * also remembers the Mandelbrot magnitude and draws at the Julia centre and magnitude. Turning it
 * off draws the Mandelbrot view centred on the old seed at the remembered magnitude. Every seed
 * change made here goes through Apply, which keeps the note, the drawing's seed and the checked
 * state in step. Locations carry the seed in and out through AddSeed and TakeSeed.
 */
#include "shell/commands/JuliaControl.h"

#include "model/render_state.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"

using namespace zentrova;

namespace {

QString Trimmed(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed();
}

} // namespace

JuliaControl::JuliaControl(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_params(views.parameters), m_picture(views.picture),
      m_dialogs(views.dialogs), m_drawing(drawing) {}

bool JuliaControl::On() const {
    return m_drawing.Julia().has_value();
}

// The texts are trimmed, so " -0.75" and "0.1 " give the note "Julia -0.75, 0.1".
QString JuliaControl::SeedNote(const JuliaSeed& seed) {
    return QStringLiteral("Julia ") + Trimmed(seed.realText) + QStringLiteral(", ") +
           Trimmed(seed.imagText);
}

void JuliaControl::Apply(std::optional<JuliaSeed> seed) {
    m_picture.ShowGaugeNote(seed ? SeedNote(*seed) : QString());
    m_drawing.SetJulia(std::move(seed));
    // The listener receives the state read back from the drawing control, not the argument.
    if (m_showChecked)
        m_showChecked(On());
}

void JuliaControl::Restore(std::optional<JuliaSeed> seed) {
    Apply(std::move(seed));
}

void JuliaControl::Draw(const std::string& re, const std::string& im,
                        const std::string& magnitude) {
    // Only the centre and the magnitude are replaced; every other field stays as the Parameters
    // window has it.
    StartFields fields = m_params.ReadStartFields();
    fields.realPart = re;
    fields.imagPart = im;
    fields.magnitude = magnitude;
    m_params.SetStartFields(fields);
    m_drawing.StopIfRunning();
    m_drawing.Start1Click();
}

void JuliaControl::JuliaSet1Click() {
    // With nothing drawn there is no centre to take as a seed.
    if (m_doc.Record.State == std::uint8_t(RenderState::None)) {
        m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"),
                          QStringLiteral("You must draw a fractal before"), Dialogs::Buttons::Ok);
        return;
    }
    if (On()) {
        // Back to the Mandelbrot view whose centre was the seed.
        const JuliaSeed seed = *m_drawing.Julia();
        Apply(std::nullopt);
        Draw(seed.realText, seed.imagText,
             m_mandelbrotMagnitude.empty() ? std::string("0.4") : m_mandelbrotMagnitude);
        return;
    }
    // The seed is the centre of the picture on the screen, as its texts give it.
    const std::optional<JuliaSeed> seed =
        JuliaSeedOf(m_doc.Record.RealPart.Str(), m_doc.Record.ImaginaryPart.Str());
    // Texts that give no seed leave everything unchanged, with no message.
    if (!seed)
        return;
    m_mandelbrotMagnitude = m_doc.Record.Magnitudo.Str();
    Apply(seed);
    Draw(kJuliaCentre, kJuliaCentre, kJuliaMagnitude);
}

void JuliaControl::AddSeed(Location& location) const {
    SetJuliaSeed(location, m_drawing.Julia());
}

std::string JuliaControl::TakeSeed(const Location& location) {
    auto read = JuliaSeedOfLocation(location);
    // A location with an unusable seed returns the reason and changes nothing.
    if (const auto* problem = std::get_if<std::string>(&read))
        return *problem;
    auto seed = std::get<std::optional<JuliaSeed>>(read);
    // A seed taken while Julia is off has no Mandelbrot view behind it, so the remembered
    // magnitude is dropped and turning Julia off later falls back to 0.4.
    if (seed && !On())
        m_mandelbrotMagnitude.clear();
    Apply(std::move(seed));
    return "";
}
