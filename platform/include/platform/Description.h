// Window descriptions: the text format in which a form and its components are stored, the
// registry of descriptions compiled into the program, and the registry of classes that a
// description may name.
//
// The format, one setting a line:
//
//   object Form1: TForm1
//     Left = 239
//     Caption = 'Form1'
//     Font.Style = []
//     OnCreate = FormCreate
//     object Camera1: TOGLCamera
//       Position.Y = 20.0
//     end
//   end
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ClassInfo.h"

namespace plat {

class TComponent;

// Writes `root` and the components it owns, nested under their parent components.
std::string WriteDescription(const TComponent& root);

// Applies `text` to `root`: the root's settings, then each child entry in stored order
// (constructed with `root` as owner, named, its field filled, parented, then its settings
// applied through the setters), then the noted references in noting order. Every object
// read stays in the loading state until all of that is done. Raises EReadError naming the
// entry, the setting and the line of `sourceName` on malformed or unknown input.
void ReadDescription(TComponent& root, std::string_view text, std::string_view sourceName);

// Descriptions compiled into the program, by resource name (the form class name in capitals).
void RegisterDescription(std::string_view name, std::string_view text);
[[nodiscard]] std::optional<std::string_view> FindDescription(std::string_view name);

struct DescriptionRegistration {
  DescriptionRegistration(std::string_view name, std::string_view text) { RegisterDescription(name, text); }
};

// Classes that a description can construct by name.
void RegisterClass(const ClassInfo& cls);
[[nodiscard]] const ClassInfo* FindClass(std::string_view name);

}  // namespace plat
