/*
 * Turns a drawing's iteration counts into screen colours and tracks whether the screen still shows
 * them. BeginDrawing or BeginDrawingFrom sets up the count plane and a fresh picture. ShowDrawing
 * recolours only the newly painted columns, while ShowAll recolours all of them. Each shows the
 * picture and records the screen image's cache key, which ShowsCounts later compares. A new
 * colouring rebuilds the gradient table and recolours only while that key still matches. Palette
 * loading, palette saving and colour choice go through the dialogs.
 */
#include "shell/commands/ColourControl.h"

#include "colors/builtin_gradients.h"
#include "files/gradient_file.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/PictureView.h"

#include <QFile>

#include <algorithm>
#include <thread>

#include <variant>

using namespace zentrova;

namespace {

// Colours are packed with red in the low byte. For example, 0x00FF8000 gives red 0, green 128 and
// blue 255, and ColourOf packs them back the same way without alpha.
QColor QtColour(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

std::uint32_t ColourOf(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

QString FileText(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

const QString kPaletteFilter = QStringLiteral(
    "Palettes|*.map;*.zgr|Map palette (*.map)|*.map|Zentrova gradient (*.zgr)|*.zgr|All|*.*");

// Regions of at least this many pixels are coloured on two threads.
constexpr long long kSharedPixels = 1 << 18;

} // namespace

ColourControl::ColourControl(PictureView& screen, Dialogs& dialogs)
    : m_screen(screen), m_dialogs(dialogs), m_colouring(DefaultColouring()), m_table(m_colouring) {}

void ColourControl::SetColouring(const Colouring& colouring) {
    m_colouring = colouring;
    m_table = GradientTable(m_colouring);
    // Recolours only when counts exist and the screen still shows the picture made from them.
    // Otherwise the new table waits for the next drawing.
    if (m_plane.Width() > 0 && ScreenShowsCounts()) {
        ShowAll();
        ++m_recolourings;
    }
    NotifyShading();
}

bool ColourControl::ShadingPending() const {
    // Shading is pending when the colouring asks for any and the current plane was drawn without
    // slopes.
    return m_colouring.shading.Any() && m_plane.Width() > 0 && !m_plane.HasSlopes();
}

void ColourControl::SetShadingListener(std::function<void(bool)> listener) {
    m_onShadingPending = std::move(listener);
    NotifyShading();
}

void ColourControl::NotifyShading() {
    if (m_onShadingPending)
        m_onShadingPending(ShadingPending());
}

CountPlane& ColourControl::BeginDrawing(int width, int height, bool slopes) {
    m_plane = CountPlane(width, height, slopes);
    m_shown = Picture(width, height);
    m_shown.ForgetPainted();
    // -1 means no screen image is yet known to show these counts, so ScreenShowsCounts is false
    // until the first show.
    m_shownKey = -1;
    NotifyShading();
    return m_plane;
}

void ColourControl::ShowDrawing(const Picture& painted) {
    ColourColumns(painted.PaintedLeft(), painted.PaintedRight());
    // Only the columns painted since the last show are coloured. The painted range is then cleared
    // for the next round.
    m_screen.ShowPicture(&m_shown);
    m_shown.ForgetPainted();
    Remember();
}

bool ColourControl::ScreenShowsCounts() const {
    return ShowsCounts(m_screen.Picture());
}

bool ColourControl::ShowsCounts(const QImage& image) const {
    // Qt gives an image a new cache key whenever it is changed, so a picture that was edited or
    // replaced no longer matches.
    return m_shownKey != -1 && image.cacheKey() == m_shownKey;
}

CountPlane& ColourControl::BeginDrawingFrom(CountPlane kept) {
    m_plane = std::move(kept);
    // Counts that were kept are coloured at once with the current table, with no drawing needed.
    m_shown = Picture(m_plane.Width(), m_plane.Height());
    ShowAll();
    NotifyShading();
    return m_plane;
}

void ColourControl::ShowAll() {
    ColourColumns(0, m_plane.Width());
    m_screen.ShowPicture(&m_shown);
    m_shown.ForgetPainted();
    Remember();
}

void ColourControl::ColourColumns(int left, int right) {
    const int width = m_plane.Width();
    const int height = m_plane.Height();
    const auto rows = [&](int top, int bottom) {
        RecolourRows(m_plane.Values(), SlopeSpans{m_plane.Distances(), m_plane.Angles()}, width,
                     height, m_table, m_shown, left, right, top, bottom);
    };
    // A large region is shared with a second thread: the screen waits for it.
    const long long pixels = static_cast<long long>(std::max(right - left, 0)) * height;
    // A negative width counts as zero. For example, 600 columns by 500 rows is 300000 pixels,
    // which is at least 262144, so rows 250..499 go to a second thread while this one does 0..249.
    // The jthread joins when the block ends, before MarkPainted runs.
    if (pixels >= kSharedPixels) {
        std::jthread lower([&] { rows(height / 2, height); });
        rows(0, height / 2);
    } else {
        rows(0, height);
    }
    m_shown.MarkPainted(left, right);
}

void ColourControl::Remember() {
    // The screen's image key is recorded rather than m_shown's, because ScreenShowsCounts compares
    // against what the screen holds.
    m_shownKey = m_screen.Picture().cacheKey();
}

std::optional<Colouring> ColourControl::LoadPalette() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Load Palette");
    request.filter = kPaletteFilter;
    const std::optional<QString> path = m_dialogs.OpenFile(request);
    if (!path)
        return std::nullopt;
    // The current colouring is passed along with the path. The result holds either a new colouring
    // or an error text.
    const auto loaded = LoadPaletteFile(QFile::encodeName(*path).toStdString(), m_colouring);
    if (const auto* reason = std::get_if<std::string>(&loaded)) {
        m_dialogs.ReportError(FileText(*reason));
        return std::nullopt;
    }
    return std::get<Colouring>(loaded);
}

void ColourControl::SavePalette() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Save Gradient");
    request.filter = QStringLiteral("Zentrova gradient (*.zgr)|*.zgr|All|*.*");
    request.defaultExt = QStringLiteral("zgr");
    const std::optional<QString> path = m_dialogs.SaveFile(request);
    if (!path)
        return;
    const std::string reason =
        WriteGradientFile(QFile::encodeName(*path).toStdString(), m_colouring);
    // An empty reason means the gradient was written.
    if (!reason.empty())
        m_dialogs.ReportError(FileText(reason));
}

std::optional<std::uint32_t> ColourControl::ChooseColour(std::uint32_t initial,
                                                         const QString& title) {
    const std::optional<QColor> colour = m_dialogs.ChooseColour(QtColour(initial), title);
    if (!colour)
        return std::nullopt;
    return ColourOf(*colour);
}
