// A parameter file's bytes through the record reader, the start's checks and a small drawing,
// as an open followed by a start would take them. The drawing is shrunk (at most 32 x 32
// pixels, 300 iterations) to keep every input fast; it is drawn on the fastest kernel path and
// on the plain kernel, which must give the same picture, painted only in the table's colours.

#include "colors/color_table.h"
#include "engine/kernel_engine.h"
#include "files/record_file.h"
#include "render/null_host.h"
#include "render/passes.h"
#include "render/start_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace zentrova;

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// One scratch file for the whole run, rewritten with every input and removed at exit.
const std::string& ScratchPath() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string name = std::string(dir && *dir ? dir : "/tmp") + "/zentrova-fuzz-XXXXXX";
        const int fd = ::mkstemp(name.data());
        if (fd < 0)
            Fail("cannot create a scratch file");
        ::close(fd);
        static const std::string removeAtExit = name;
        std::atexit([] { ::unlink(removeAtExit.c_str()); });
        return name;
    }();
    return path;
}

void WriteScratch(const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(ScratchPath().c_str(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        Fail("cannot write the scratch file");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0)
            Fail("cannot write the scratch file");
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

Picture Draw(KernelEngine& engine, const DrawingSetup& setup) {
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    if (RunPasses(engine, setup, picture, host, 0.0) != DrawingEnd::Finished)
        Fail("a drawing that nothing stops did not finish");
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteScratch(data, size);
    const auto read = ReadRecordFile(ScratchPath());
    if (std::holds_alternative<std::string>(read)) {
        if (size >= FractalRecord::kSize)
            Fail("a file of a whole record refused");
        return 0;
    }
    if (size < FractalRecord::kSize)
        Fail("a short file read as a record");
    const FractalRecord& record = std::get<FractalRecord>(read);
    const auto bytes = record.ToBytes();
    if (!std::equal(bytes.begin(), bytes.end(), data))
        Fail("the record does not give back the file's bytes");

    const StartCheck check = CheckStartFields(FieldsOfRecord(record));
    if (check.error.has_value() == check.values.has_value())
        Fail("a start check with both or neither of an error and values");
    if (check.error)
        return 0;
    const StartValues& values = *check.values;
    if (!values.geometry.IsFinite())
        Fail("a start accepted with a geometry that is not finite");
    if (values.maxIter < 20 || values.maxIter > 16000 || values.view.ImageWidth < 20 ||
        values.view.ImageWidth > 2000 || values.view.ImageHeight < 20 ||
        values.view.ImageHeight > 2000 || values.bailout < 1.0)
        Fail("a start accepted outside the clamps");

    // The same view, smaller and shallower, as zentrova-render's --size would draw it.
    StartFields small = check.fields;
    small.width = std::to_string(std::min<int>(values.view.ImageWidth, 32));
    small.height = std::to_string(std::min<int>(values.view.ImageHeight, 32));
    small.iterations = std::to_string(std::min<int>(values.maxIter, 300));
    const StartCheck smallCheck = CheckStartFields(small);
    if (!smallCheck.values)
        return 0; // a smaller height can leave the magnitude without a finite step
    const StartValues& smallValues = *smallCheck.values;
    ColorTable table = BuildColorTable(smallCheck.fields.colors, smallValues.maxIter);
    if (table.entries.size() != static_cast<std::size_t>(smallValues.maxIter) + 1)
        Fail("a colour table of the wrong length");
    const DrawingSetup setup = MakeDrawingSetup(smallCheck.fields, smallValues, table.entries);

    static KernelEngine fastest(1);
    static KernelEngine plain(1, KernelPath::X87Single);
    const Picture picture = Draw(fastest, setup);
    if (picture != Draw(plain, setup))
        Fail("the fastest kernel path and the plain kernel draw different pictures");
    for (const std::uint32_t pixel : picture.Pixels()) {
        if (std::find(table.entries.begin(), table.entries.end(), pixel) == table.entries.end())
            Fail("a pixel in a colour the table does not hold");
    }
    return 0;
}
