#pragma once
// What every fuzz target shares: one headless engine over the shipped assets, a scratch folder
// for loaders that read files, and the rule every input is held to: it loads, or it is refused
// with a DataError (or a script error) that names its file. Anything else is a finding.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/GameTypes.h"
#include "engine/DataError.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"
#include "engine/Log.h"

namespace uc::fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A folder of this process for the files a loader reads.
inline const std::string& Scratch() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/undercroft-fuzz-XXXXXX";
    const char* d = ::mkdtemp(tmpl);
    if (!d) std::abort();
    return std::string(d);
  }();
  return dir;
}

inline std::string WriteScratch(const std::string& relative, const std::string& bytes) {
  std::string path = Scratch() + "/" + relative;
  for (size_t i = Scratch().size() + 1; i < path.size(); ++i)
    if (path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0700);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

/// The headless engine over the real assets, made once; log lines are kept out of the output.
inline Engine& SharedEngine() {
  static Engine* engine = [] {
    SetLogQuiet(true);
    RegisterGameTypes();
    EngineConfig cfg;
    cfg.assetsDir = UNDERCROFT_ASSETS;
    cfg.headless = true;
    return new Engine(cfg);
  }();
  return *engine;
}

[[noreturn]] inline void Finding(const std::string& what) {
  std::fprintf(stderr, "FINDING: %s\n", what.c_str());
  std::abort();
}

/// Runs a load: success and named refusals pass; an unnamed one or any other exception aborts.
template <class Fn>
void Expect(Fn&& load) {
  try {
    load();
  } catch (const DataError& e) {
    if (e.file.empty()) Finding(std::string("a refusal names no file: ") + e.what());
  } catch (const ScriptError& e) {
    if (std::string(e.what()).find(':') == std::string::npos)
      Finding(std::string("a script error names no line: ") + e.what());
  } catch (const MissingReference&) {
  } catch (const std::exception& e) {
    Finding(std::string("an exception no one names: ") + e.what());
  }
}

}  // namespace uc::fuzz
