// TFiler, TReader and TWriter as a class's DefineExtraValues sees them: it registers extra
// values by name, each with a reader, a writer and a has-data flag.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace plat {

class TReader;
class TWriter;

using ReaderProc = std::function<void(TReader&)>;
using WriterProc = std::function<void(TWriter&)>;

class TFiler {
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

class TReader : public TFiler {
 public:
  // The stored value, rounded once to the nearest single.
  virtual float ReadSingle() = 0;
  virtual std::int32_t ReadInteger() = 0;
};

class TWriter : public TFiler {
 public:
  // Writes the value as the shortest decimal that reads back to the same bits, which is
  // what an exact widening to extended precision would carry.
  virtual void WriteSingle(float value) = 0;
  virtual void WriteInteger(std::int32_t value) = 0;
};

// Registers `field` as an extra single-precision value `name`, always written: the reader
// stores straight into the field, with no setter, comparison or report.
void DefineSingle(TFiler& filer, std::string_view name, float& field);

}  // namespace plat
