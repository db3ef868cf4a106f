// The partner of a C/C++ file: a source file's header beside it, a header's source. Go to
// Source/Header finds it, for a comparison's sides or for the file in the editor.
#pragma once

#include <string>

// The language whose files have partners.
constexpr const char* kSourceHeaderLanguage = "C/C++";

// Whether a name is a source file (.c, .cpp, .cxx), a header (.h, .hpp, .hxx, .inl), or
// neither; the case of the extension does not count.
enum class SourceHeaderKind { None, Source, Header };
SourceHeaderKind SourceHeaderKindOf(const std::string& path);

// The first partner that exists, tried in the order a source or a header wants them; a name
// without a partner form (".cxx", ".txt") is its own only candidate. Empty when none exists.
std::string FindSourceHeaderPartner(const std::string& path);
