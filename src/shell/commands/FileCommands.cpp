#include "shell/commands/FileCommands.h"

#include "files/bmp_check.h"
#include "files/decimal_text.h"
#include "files/file_read.h"
#include "files/location_fields.h"
#include "files/png_check.h"
#include "files/record_file.h"
#include "files/safe_write.h"
#include "model/number_text.h"
#include "model/render_state.h"
#include "render/start_checks.h"
#include "shell/commands/Dialogs.h"
#include "shell/commands/DrawingControl.h"
#include "shell/commands/ParametersView.h"
#include "shell/commands/PictureView.h"
#include "shell/picture/PictureImage.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <variant>

using namespace zentrova;

namespace {

const QString kMndFilter = QStringLiteral("Mandelbrot File (*.mnd)|*.mnd|Tutti i file|*.*");
const QString kBmpFilter = QStringLiteral("Immagini (*.bmp)|*.bmp|Tutti i file|*.*");

// A file name chosen in a dialog as the system's bytes.
std::string Bytes(const QString& text) {
    return QFile::encodeName(text).toStdString();
}
// A file name's bytes as text to show (a name that is not UTF-8 shows approximately).
QString NameText(const std::string& bytes) {
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}
QString Text(const ShortString& s) {
    return QString::fromUtf8(s.chars.data(), s.length);
}
QString Text(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace

FileCommands::FileCommands(const CommandViews& views, DrawingControl& drawing)
    : m_doc(views.document), m_params(views.parameters), m_picture(views.picture),
      m_dialogs(views.dialogs), m_drawing(drawing) {}

void FileCommands::ToolWindowsOnTop(bool on) {
    m_params.SetToolWindowsOnTop(on);
}

void FileCommands::SetRenderState(std::uint8_t code) {
    m_doc.Record.State = code;
    m_picture.ShowRenderState(code);
}

void FileCommands::Warn(const QString& text) {
    m_dialogs.Message(Dialogs::MessageKind::Warning, QStringLiteral("Warning"), text,
                      Dialogs::Buttons::Ok);
}

void FileCommands::Open1Click() {
    ToolWindowsOnTop(false);
    Dialogs::FileRequest request{QStringLiteral("Open a Mandelbrot File"), kMndFilter,
                                 QStringLiteral("mnd"), std::nullopt};
    const std::optional<QString> path = m_dialogs.OpenFile(request);
    if (!path) {
        ToolWindowsOnTop(true);
        return;
    }
    OpenPath(*path);
}

void FileCommands::OpenPath(const QString& path) {
    OpenPath(Bytes(path));
}

void FileCommands::OpenPath(const std::string& path) {
    auto read = ReadRecordFile(path);
    if (auto* reason = std::get_if<std::string>(&read)) {
        // Nothing is changed by a file that cannot be read whole.
        Warn(QStringLiteral("File %1 cannot be opened: %2").arg(NameText(path), Text(*reason)));
        ToolWindowsOnTop(true);
        return;
    }
    // A drawing in progress ends before its record and picture are replaced.
    m_drawing.StopIfRunning();
    m_doc.Record = std::get<FractalRecord>(read);
    // No drawing runs now: a file that says one does ("On Course" or "Paused", never written
    // by this program) would turn the next start into the stop of nothing.
    const std::uint8_t state = m_doc.Record.State;
    const bool saysRunning =
        state == std::uint8_t(RenderState::OnCourse) || state == std::uint8_t(RenderState::Paused);
    SetRenderState(saysRunning ? std::uint8_t(RenderState::Stopped) : state);

    if (!(m_doc.Record.ImageFile == "None")) {
        switch (LoadSavedBitmap()) {
        case LoadResult::Loaded:
            break;
        case LoadResult::Unreadable:
            m_doc.Record.ImageFile.Assign("None");
            break;
        case LoadResult::Failed:
            ToolWindowsOnTop(true);
            return;
        }
    }
    m_doc.Record.DefaultName.Assign(path);
    FillParameters();
    ToolWindowsOnTop(true);
    const bool withPicture = !(m_doc.Record.ImageFile == "None");
    if (m_onFile)
        m_onFile(path, withPicture);
    if (!withPicture)
        m_drawing.Start1Click();
}

FileCommands::LoadResult FileCommands::LoadSavedBitmap() {
    // The record's name is the file's bytes, as they reach the system; the text is for messages.
    const std::string name = m_doc.Record.ImageFile.Str();
    const QString path = NameText(name);
    // The bytes are read once, checked, and decoded from the same bytes, so a file that changes
    // meanwhile cannot put unchecked pixels on the screen. Only a regular file is read, and
    // never more than the largest picture's bitmap.
    auto read = ReadRegularFile(name, kMaxBitmapBytes, true);
    if (const auto* failure = std::get_if<ReadFailure>(&read)) {
        using Kind = ReadFailure::Kind;
        if (failure->kind == Kind::Missing)
            Warn(QStringLiteral("File ") + path + QStringLiteral(" not found"));
        else if (failure->kind == Kind::Unreadable)
            Warn(QStringLiteral("File %1 cannot be read: %2").arg(path, Text(failure->reason)));
        else
            Warn(QStringLiteral("File %1 is not a readable bitmap: %2")
                     .arg(path, Text(failure->reason)));
        return LoadResult::Unreadable;
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(read);
    // A name ending in .png is read as a PNG, every other name as a bitmap.
    const bool png = IsPngPath(name);
    std::string reason = png ? CheckPngBytes(bytes) : CheckBmpBytes(bytes);
    QImage image;
    if (reason.empty()) {
        image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                 static_cast<int>(bytes.size()), png ? "PNG" : "BMP");
        if (image.isNull())
            reason = "the bitmap cannot be decoded";
    }
    if (!reason.empty()) {
        Warn(QStringLiteral("File %1 is not a readable bitmap: %2").arg(path, Text(reason)));
        return LoadResult::Unreadable;
    }

    const FractalRecord& r = m_doc.Record;
    ViewParams view;
    view.CenterRe = ParseReal(r.RealPart.Str()).value;
    view.CenterIm = -ParseReal(r.ImaginaryPart.Str()).value;
    view.MagnitudeValue = ParseReal(r.Magnitudo.Str()).value;
    view.AspectValue = ParseReal(r.AspectRatio.Str()).value;
    const std::optional<int> width = ParseInteger(r.Width.Str());
    const std::optional<int> height = ParseInteger(r.Height.Str());
    m_picture.ShowImage(image.convertToFormat(QImage::Format_RGB32));
    for (const auto& [value, text] : {std::pair{width, &r.Width}, std::pair{height, &r.Height}}) {
        if (!value) {
            m_dialogs.ReportError(Text(NotValidIntegerMessage(text->Str())));
            return LoadResult::Failed;
        }
    }
    // The sides are clamped as a start clamps them, so a side beyond a picture's range gives the
    // geometry of the picture a start would draw instead of wrapping around in 16 bits.
    const auto side = [](int value) {
        return static_cast<std::int16_t>(std::clamp(value, kMinPictureSide, kMaxPictureSide));
    };
    view.ImageWidth = side(*width);
    view.ImageHeight = side(*height);
    m_drawing.SetView(view, DeriveViewGeometry(view));
    return LoadResult::Loaded;
}

void FileCommands::FillParameters() {
    // Every field a record holds; the priority stays as the window has it.
    const FractalRecord& r = m_doc.Record;
    StartFields f = m_params.ReadStartFields();
    const StartFields saved = FieldsOfRecord(r);
    f.realPart = saved.realPart;
    f.imagPart = saved.imagPart;
    f.magnitude = saved.magnitude;
    f.iterations = saved.iterations;
    f.colors = saved.colors;
    f.optimization = saved.optimization;
    f.width = saved.width;
    f.height = saved.height;
    f.bailout = saved.bailout;
    f.aspect = saved.aspect;
    m_params.SetStartFields(f);
}

std::optional<QString> FileCommands::AskSavePath(const QString& title, const QString& filter,
                                                 const char* extension) {
    // The preset name is the default name with the extension, cut to what a dialog takes.
    const QString ext = QString::fromLatin1(extension);
    const Dialogs::FileRequest request{
        title, filter, ext,
        (Text(m_doc.Record.DefaultName) + QLatin1Char('.') + ext).left(Dialogs::kMaxFileName)};
    const std::optional<QString> path = m_dialogs.SaveFile(request);
    if (path && Bytes(*path).size() > ShortString::kCapacity) {
        // The record keeps paths in 255 bytes: a longer one is refused rather than cut.
        m_dialogs.ReportError(
            QStringLiteral("The path %1 is longer than the 255 bytes a parameter file can hold")
                .arg(*path));
        return std::nullopt;
    }
    return path;
}

void FileCommands::Save1Click() {
    if (m_doc.Record.State == std::uint8_t(RenderState::None)) {
        m_dialogs.Message(Dialogs::MessageKind::Error, QStringLiteral("Error"),
                          QStringLiteral("You can't save if you have no image!"),
                          Dialogs::Buttons::Ok);
        return;
    }
    // A view the record cannot hold whole is never written cut: the location file holds it.
    if (const std::string misfit = ShownViewMisfit(); !misfit.empty()) {
        Warn(QStringLiteral("This view cannot be saved as a Mandelbrot file: %1\nUse File > "
                            "Save Location... to save it whole.")
                 .arg(Text(misfit)));
        return;
    }
    if (m_doc.Record.ImageFile == "None") {
        const auto answer = m_dialogs.Message(
            Dialogs::MessageKind::Confirmation,
            Dialogs::DefaultCaption(Dialogs::MessageKind::Confirmation),
            QStringLiteral("Do you want to save image too ?"), Dialogs::Buttons::YesNoCancel);
        if (answer == Dialogs::Button::Cancel)
            return;
        if (answer == Dialogs::Button::Yes)
            SaveImage1Click();
    }
    ToolWindowsOnTop(false);
    if (const auto path =
            AskSavePath(QStringLiteral("Save a Mandelbrot File"), kMndFilter, "mnd")) {
        FractalRecord saved = m_doc.Record;
        saved.State = std::uint8_t(RenderState::Saved);
        saved.DefaultName.Assign(Bytes(*path));
        const std::string reason = WriteRecordFile(Bytes(*path), saved);
        if (reason.empty()) {
            m_doc.Record.DefaultName = saved.DefaultName;
            SetRenderState(std::uint8_t(RenderState::Saved));
            if (m_onFile)
                m_onFile(Bytes(*path), false);
        } else {
            m_dialogs.ReportError(QStringLiteral("Cannot write %1: %2").arg(*path, Text(reason)));
        }
    }
    ToolWindowsOnTop(true);
}

std::string FileCommands::ShownViewMisfit() const {
    const StartFields shown = m_drawing.ShownFields();
    // Only views the record cuts or cannot read are judged, so a file opened with texts of its
    // own saves as it always did.
    const std::string& magnitude = shown.magnitude;
    const bool beyondDouble =
        !ParseReal(magnitude).ok() && ParseDecimal(magnitude).number.has_value();
    if (shown == FieldsOfRecord(m_doc.Record) && !beyondDouble)
        return {};
    return RecordMisfit(shown);
}

void FileCommands::SaveImage1Click() {
    if (m_doc.Record.State == std::uint8_t(RenderState::Stopped)) {
        const auto answer = m_dialogs.Message(
            Dialogs::MessageKind::Confirmation,
            Dialogs::DefaultCaption(Dialogs::MessageKind::Confirmation),
            QStringLiteral("Are you sure to save this incomplete image?"), Dialogs::Buttons::YesNo);
        if (answer != Dialogs::Button::Yes)
            return;
    }
    ToolWindowsOnTop(false);
    if (const auto path = AskSavePath(QStringLiteral("Save Image File"), kBmpFilter, "bmp")) {
        // Encoded in memory first, then written whole or not at all: a failed write keeps the
        // old file, ImageFile and the state.
        // The name decides the format: .png writes a PNG, any other name a bitmap.
        const QByteArray bytes =
            EncodePicture(m_picture.Picture(), IsPngPath(Bytes(*path)) ? "PNG" : "BMP");
        const std::string reason =
            bytes.isEmpty()
                ? std::string("the picture cannot be encoded")
                : WriteFileComplete(Bytes(*path), std::span(reinterpret_cast<const std::uint8_t*>(
                                                                bytes.constData()),
                                                            std::size_t(bytes.size())));
        if (reason.empty())
            m_doc.Record.ImageFile.Assign(Bytes(*path));
        else
            m_dialogs.ReportError(QStringLiteral("Cannot write %1: %2").arg(*path, Text(reason)));
    }
    ToolWindowsOnTop(true);
}
