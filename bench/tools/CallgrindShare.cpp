// ogl_callgrind_share: reads one callgrind dump and prints the instructions per frame and how
// they divide between the program's own code and the libraries below it.
//
//   ogl_callgrind_share --program PATH --frames N DUMP
//
// Self costs are summed per object file: the program (PATH: for the demo, its code with the
// platform and component libraries linked in), the OpenGL implementation (libGL*, libglapi,
// Mesa's driver, LLVM, and the code that llvmpipe compiles at run time, which valgrind can
// name no object for), the X libraries, the C and C++ run-times, and the rest. The program's
// costliest functions go to stderr, for finding where its share goes.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Dump {
  std::map<std::string, unsigned long long> byObject;
  std::map<std::pair<std::string, std::string>, unsigned long long> byFunction;  // (object, function)
};

// A compressed name: "(12) name" defines number 12, "(12)" refers to it.
std::string Name(const std::string& text, std::map<std::string, std::string>& names) {
  if (text.empty() || text[0] != '(') return text;
  const std::size_t close = text.find(')');
  const std::string id = text.substr(0, close + 1);
  if (close + 1 < text.size()) names[id] = text.substr(close + 2);
  return names[id];
}

Dump ReadDump(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  Dump dump;
  std::map<std::string, std::string> objects;
  std::map<std::string, std::string> functions;
  std::string object;
  std::string function;
  int positions = 1;
  bool callCost = false;  // the next cost line is a call's inclusive cost, not self cost
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const char c = line[0];
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '*') {
      if (callCost) {
        callCost = false;
        continue;
      }
      std::istringstream fields(line);
      std::string skip;
      for (int i = 0; i < positions; ++i) fields >> skip;
      unsigned long long ir = 0;
      if (fields >> ir) {
        dump.byObject[object] += ir;
        dump.byFunction[{object, function}] += ir;
      }
    } else if (line.starts_with("ob=")) {
      object = Name(line.substr(3), objects);
    } else if (line.starts_with("cob=")) {
      Name(line.substr(4), objects);
    } else if (line.starts_with("fn=")) {
      function = Name(line.substr(3), functions);
    } else if (line.starts_with("cfn=") || line.starts_with("cfi=") || line.starts_with("cfl=")) {
      if (line[2] == 'n') Name(line.substr(4), functions);
    } else if (line.starts_with("calls=")) {
      callCost = true;
    } else if (line.starts_with("positions:")) {
      std::istringstream fields(line.substr(10));
      std::string kind;
      positions = 0;
      while (fields >> kind) ++positions;
    }
  }
  return dump;
}

bool Contains(const std::string& text, std::initializer_list<const char*> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](const char* p) { return text.find(p) != std::string::npos; });
}

std::string GroupOf(const std::string& object, const std::string& program) {
  if (object == program) return "program";
  if (object == "???" || Contains(object, {"libGL", "libglapi", "libgallium", "_dri.so", "libLLVM", "libdrm",
                                           "libOpenGL", "libEGL", "libgbm", "libglut", "libGLU"})) {
    return "opengl";
  }
  if (Contains(object, {"libX", "libxcb", "libxshmfence"})) return "x";
  if (Contains(object, {"libc.so", "libc-", "libstdc++", "libm.so", "libgcc_s", "ld-linux", "libpthread"})) {
    return "runtime";
  }
  return "other";
}

}  // namespace

int main(int argc, char** argv) {
  std::string program;
  std::string path;
  double frames = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--program" && i + 1 < argc) {
      program = argv[++i];
    } else if (arg == "--frames" && i + 1 < argc) {
      frames = std::stod(argv[++i]);
    } else {
      path = arg;
    }
  }
  if (program.empty() || path.empty() || frames <= 0) {
    std::cerr << "usage: ogl_callgrind_share --program PATH --frames N DUMP\n";
    return 2;
  }
  try {
    const Dump dump = ReadDump(path);
    std::map<std::string, unsigned long long> groups{
        {"program", 0}, {"opengl", 0}, {"x", 0}, {"runtime", 0}, {"other", 0}};
    unsigned long long total = 0;
    for (const auto& [object, ir] : dump.byObject) {
      groups[GroupOf(object, program)] += ir;
      total += ir;
    }
    if (total == 0) throw std::runtime_error("no instructions in " + path);
    std::printf("instructions_per_frame\t%.6g\n", static_cast<double>(total) / frames);
    for (const auto& [group, ir] : groups) {
      std::printf("%s_share_pct\t%.6g\n", group.c_str(), 100.0 * static_cast<double>(ir) / static_cast<double>(total));
    }
    std::printf("program_instructions_per_frame\t%.6g\n", static_cast<double>(groups["program"]) / frames);

    std::vector<std::pair<unsigned long long, std::string>> own;
    for (const auto& [key, ir] : dump.byFunction) {
      if (key.first == program) own.emplace_back(ir, key.second);
    }
    std::sort(own.rbegin(), own.rend());
    for (std::size_t i = 0; i < own.size() && i < 12; ++i) {
      std::fprintf(stderr, "%10.1f  %s\n", static_cast<double>(own[i].first) / frames, own[i].second.c_str());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "ogl_callgrind_share: %s\n", error.what());
    return 1;
  }
  return 0;
}
