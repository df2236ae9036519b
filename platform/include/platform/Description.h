// Window descriptions: the text format in which a form and its components are stored, the
// registry of descriptions compiled into the program, and the registry of classes that a
// description may name.
//
// The format: an entry per object, a setting a line, two spaces of indentation per level.
//
//   object Form1: TForm1
//     Left = 239
//     Caption = 'Form1'
//     Font.Style = []
//     OnCreate = FormCreate
//     object Camera1: TOGLCamera
//       Position.Y = 20.0
//       Left = 392
//     end
//   end
//
// An entry is "object Name: ClassName", its settings in the order they are applied, the
// entries nested under it, and "end"; "inline" and "inherited" entries are not supported and
// are refused by name. A setting is a property name, or a dotted path through owned objects
// ("Fog.Color.Color"), then "=" and one value:
//   integer     239, -13, $00FF (hex); from -9223372036854775808 to 9223372036854775807 in
//               either base (-$8000000000000000 to $7FFFFFFFFFFFFFFF), then checked against
//               the property's own range
//   float       30.0, 0.1, 1e-45, 3.4028235e+38: a '.' or an exponent makes it a float;
//               INF, -INF and NAN, in any case, for Single values. A float is rounded once,
//               straight from the decimal text to the nearest single: one below half the
//               smallest denormal gives zero with its sign (1e-46 reads as 0, 8e-46 as
//               1e-45), one beyond the largest single is refused.
//   string      'It''s' (a quote doubled), `#n` for the character of Unicode code point n,
//               pieces adjacent: 'one'#13#10'two', 'Caf'#233
//   identifier  True, False, an enumeration's identifier, a colour name (clWhite, ...), the
//               name of a handler of the form, the name of a component of the form (or of
//               the form itself) of the reference's class; colours without a name are
//               written as hex: $00333333
//   set         [] or [fsBold, fsItalic]
// Keywords and names, colour names among them, compare without regard to ASCII case.
// Entries nest at most 32 deep.
//
// Strings are UTF-8, in descriptions as everywhere in this library; a UTF-8 byte-order mark
// before the first line, as editors write one, is skipped. Text inside quotes is taken as
// it stands and must be well-formed UTF-8; `#n` gives code point n in UTF-8, for n from 0 to
// 1114111 except the surrogates 55296 to 57343, and any other n is refused. So 'Café' and
// 'Caf'#233 read as the same string.
//
// Writing an object puts down its persisted properties in declaration order, inherited ones
// first: ordinals only when they differ from the storage default (always when there is
// none), a Single only when not zero, a String only when not empty and in ASCII alone
// (printable ASCII inside quotes, every other character as `#n`: 'Caf'#233, #13#10; an
// ill-formed UTF-8 sequence in the value as #65533, U+FFFD), an owned object as its
// own values under "Name.", a reference as the referent's name, an event as the name of the
// form's handler it is bound to. Then the extra values the object defines that have data,
// in the order it defines them. Text in the writer's form reads back and writes again
// byte for byte, except where a value the writer leaves out (one equal to its storage
// default) differs from the construction value, such as a black colour whose owner starts
// it at another colour: it reads back as the construction value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ClassInfo.h"
#include "platform/Export.h"

namespace plat {

class TComponent;

// Writes `root` and the components it owns, nested under their parent components.
OGLSCENE_API std::string WriteDescription(const TComponent& root);

// Applies `text` to `root`: the root's settings, then each child entry in stored order
// (constructed with `root` as owner, named, its field filled, parented, then its settings
// applied through the setters), then the noted references in noting order. Every object
// read stays in the loading state until all of that is done. Raises EReadError naming the
// entry, the setting and the line of `sourceName` on malformed or unknown input and on every
// setting that cannot be applied, a reference that names no component or one of another
// class among them.
OGLSCENE_API void ReadDescription(TComponent& root, std::string_view text, std::string_view sourceName);

// Descriptions compiled into the program, by resource name (the form class name in capitals),
// compared without regard to case. Registering a name again replaces its text; a view that
// FindDescription gave out for that name is then no longer valid.
OGLSCENE_API void RegisterDescription(std::string_view name, std::string_view text);
// The text registered under `name`, or nothing.
[[nodiscard]] OGLSCENE_API std::optional<std::string_view> FindDescription(std::string_view name);

// Registers a description when a static object of this type is built, before main:
//   const plat::DescriptionRegistration kForm{"TMAINFORM", "object MainForm: TMainForm ... end"};
struct OGLSCENE_API DescriptionRegistration {
  // RegisterDescription(name, text).
  DescriptionRegistration(std::string_view name, std::string_view text) { RegisterDescription(name, text); }
};

// Classes that a description can construct by name, compared without regard to case; a later
// registration under the same name replaces the earlier one.
OGLSCENE_API void RegisterClass(const ClassInfo& cls);
// The class registered under `name`, or nullptr.
[[nodiscard]] OGLSCENE_API const ClassInfo* FindClass(std::string_view name);

}  // namespace plat
