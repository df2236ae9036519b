// Parses the lines that SwapCounter.cpp and DrawLog.cpp write.
#include "DrawEvents.h"

#include <sstream>

namespace demotest {
namespace {

// Turns log lines into events, in log order: the first word selects the kind and with it the
// fields that follow. A line with a missing or malformed field is dropped, so there can be fewer
// events than lines.
bool Parse(const std::string& line, DrawEvent& e) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word == "geometry") {
    e.kind = DrawEvent::Kind::Geometry;
    return static_cast<bool>(in >> e.swap >> e.drawable >> e.viewportWidth >> e.viewportHeight >> e.width >> e.height >>
                             e.nanoseconds);
  }
  if (word == "fill") {
    int children = 0;
    int x = 0;
    int y = 0;
    e.kind = DrawEvent::Kind::Fill;
    const bool ok = static_cast<bool>(in >> e.drawable >> x >> y >> e.width >> e.height >> children >> e.nanoseconds);
    e.includesChildren = children != 0;
    return ok;
  }
  if (word == "clear") {
    e.kind = DrawEvent::Kind::Clear;
    return static_cast<bool>(in >> e.drawable >> e.nanoseconds);
  }
  if (word == "window") {
    e.kind = DrawEvent::Kind::Window;
    return static_cast<bool>(in >> e.drawable >> e.parent >> e.background >> e.nanoseconds);
  }
  // Swap lines carry no keyword, so the word read above was already the number and a second stream
  // starts over: "17 5000" gives swap 17 at 5000 ns. Unknown keywords and empty lines fail here.
  e.kind = DrawEvent::Kind::Swap;
  std::istringstream swap(line);
  return static_cast<bool>(swap >> e.swap >> e.nanoseconds);
}

}  // namespace

std::vector<DrawEvent> ParseDrawEvents(const std::vector<std::string>& lines) {
  std::vector<DrawEvent> events;
  for (const std::string& line : lines) {
    DrawEvent e;
    if (Parse(line, e)) events.push_back(e);
  }
  return events;
}

}  // namespace demotest
