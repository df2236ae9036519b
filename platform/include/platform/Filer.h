// TFiler, TReader and TWriter as a class's DefineExtraValues sees them: it registers extra
// values by name, each with a reader, a writer and a has-data flag.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/Export.h"

namespace plat {

class TReader;
class TWriter;

// What reads an extra value from a TReader, and what writes it to a TWriter.
// @{
using ReaderProc = std::function<void(TReader&)>;
using WriterProc = std::function<void(TWriter&)>;
// @}

// What DefineExtraValues is given while its object is read or written: the class names its
// extra values here, and the filer runs the reader or the writer that each one comes with.
class OGLSCENE_API TFiler {
 public:
  TFiler() = default;
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;
  virtual ~TFiler() = default;

  // Registers the extra value `name`. A reader runs `reader` when the stored name matches
  // without regard to case; a writer runs `writer` when `hasData` is set.
  virtual void DefineProperty(std::string_view name, const ReaderProc& reader, const WriterProc& writer,
                              bool hasData) = 0;
};

// The filer of a description being read; it hands the value of the matching extra value to
// that value's reader. A value of the wrong type fails the reading with EReadError.
class OGLSCENE_API TReader : public TFiler {
 public:
  // The stored value, rounded once to the nearest single.
  virtual float ReadSingle() = 0;
  // The stored value, which must be an integer within the 32-bit range.
  virtual std::int32_t ReadInteger() = 0;
};

// The filer of a description being written; a writer puts its value here.
class OGLSCENE_API TWriter : public TFiler {
 public:
  // Writes the value as the shortest decimal that reads back to the same bits, which is
  // what an exact widening to extended precision would carry.
  virtual void WriteSingle(float value) = 0;
  // Writes the value in decimal.
  virtual void WriteInteger(std::int32_t value) = 0;
};

// Registers `field` as an extra single-precision value `name`, always written: the reader
// stores straight into the field, with no setter, comparison or report.
OGLSCENE_API void DefineSingle(TFiler& filer, std::string_view name, float& field);

}  // namespace plat
