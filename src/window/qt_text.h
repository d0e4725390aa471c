#pragma once
// The core's texts are Windows-1252; Qt's are Unicode.
#include <QString>
#include <string>
#include <string_view>

#include "platform/win1252.h"

namespace karbex {

inline QString ToQt(std::string_view ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }
inline std::string FromQt(const QString& text) { return Utf8ToAnsi(text.toStdString()); }

// The application title: caption of the message boxes and the progress window.
inline constexpr const char* kApplicationTitle = "Karbex";

}  // namespace karbex
