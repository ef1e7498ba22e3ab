#pragma once
// The application's title: the name the system lists the program under and the caption of the
// general error report.

namespace zentrova {

inline constexpr char kApplicationTitle[] = "Zentrova 1.0";

} // namespace zentrova
