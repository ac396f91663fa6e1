#pragma once
// What a click on the logo opens: the user guide that comes with the program,
// found beside it, or else the program's web page.

#include <QString>
#include <QUrl>

namespace perciva::plate {

// The program's web page, the one place that holds it. Empty while the
// program has no page of its own; then only the guide is opened.
inline constexpr char kProgramWebPage[] = "";

// Where the guide's first page lies, relative to the folder of the program
// that an installation puts in bin/.
inline constexpr char kInstalledGuide[] = "../share/doc/perciva/index.html";
// Where the Windows program, zipped or installed, carries the guide: in a
// folder beside it, opened at the page of its edition.
inline constexpr char kBundledGuide[] = "guide/reduced.html";
// Where a build tree (the folder holding CMakeCache.txt) keeps its guide.
inline constexpr char kBuildTreeGuide[] = "guide/index.html";

// The address the logo opens for a program in programDir: the installed
// guide, or the guide of the build tree the program was run from, or the
// guide carried beside the Windows program, or else webPage when it is set. An empty URL when there is none of them.
QUrl logoAddress(const QString &webPage, const QString &programDir);

} // namespace perciva::plate
