#pragma once
// The program's web page, opened by a click on the logo. The one place that
// holds it.

namespace perciva::plate {

inline constexpr char kProgramWebPage[] = "https://perciva.example.org/";

} // namespace perciva::plate
