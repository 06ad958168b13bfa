/*
 * Turns a text script into a list of timed events and plays them into a running engine. Load reads
 * the file and hands its text to Parse, which checks each line's syntax and class members up front
 * and leaves the events sorted by time. Apply expects calls with a rising time: it first releases
 * what the previous call tapped or touched, then runs the events that have come due. m_next marks
 * the first event not yet run and moves only forward, so an event runs once. Targets missing from
 * the running world are logged, not thrown.
 */
#include "engine/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Bindings.h"
#include "engine/DataError.h"
#include "engine/Engine.h"
#include "engine/FileAccess.h"
#include "engine/JsonFile.h"
#include "engine/LoadContext.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace uc {

namespace {
// Times, positions: finite and within what a stage holds, like every number from data.
bool ParseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole word must be used up: "1.5s" stops at the s and is refused.
  return end && *end == '\0' && NumberProblem<float>(out, {}).empty();
}

bool ValidControlName(const std::string& c) {
  if (c.empty()) return false;
  for (char ch : c)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '+' && ch != '_') return false;
  return true;
}
}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& file) {
  InputScript s;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Throws every time, so the code after a failed check can rely on it. It captures by reference
  // and thus quotes the line being read at that moment.
  auto fail = [&](const std::string& why) -> void {
    throw ScriptError(file + ":" + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"");
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    // Checked before the verb is known, because the branches below read w[1] and w[2] without a
    // test of their own.
    if (w.size() < 3) fail("expected \"<time> <verb> <argument>\"");
    Event e;
    e.line = lineNo;
    if (!ParseNumber(w[0], e.time) || e.time < 0)
      fail("the time must be a number of seconds from 0 to " +
           std::to_string(static_cast<int>(kDataNumberLimit)));
    const std::string& verb = w[1];
    if (verb == "down" || verb == "up" || verb == "tap") {
      if (w.size() != 3 || !ValidControlName(w[2])) fail("expected one control name");
      e.verb = verb == "down" ? Event::Verb::Down : verb == "up" ? Event::Verb::Up : Event::Verb::Tap;
      e.target = w[2];
    } else if (verb == "call" || verb == "set") {
      // The first dot splits the word, and both sides must be non-empty: ".x" fails on dot == 0,
      // "A." on dot + 1 == size.
      size_t dot = w[2].find('.');
      if (dot == std::string::npos || dot == 0 || dot + 1 == w[2].size()) fail("expected <Class>.<name>");
      e.target = w[2].substr(0, dot);
      e.member = w[2].substr(dot + 1);
      const TypeInfo* t = TypeRegistry::Instance().Find(e.target);
      if (!t) fail("no behaviour class named '" + e.target + "'");
      if (verb == "call") {
        if (w.size() != 3) fail("call takes no arguments");
        if (!t->FindOperation(e.member)) fail(e.target + " has no operation '" + e.member + "'");
        e.verb = Event::Verb::Call;
      } else {
        if (w.size() < 4) fail("set needs a value");
        if (!t->FindField(e.member)) fail(e.target + " has no field '" + e.member + "'");
        e.verb = Event::Verb::Set;
        std::string value;
        // The words are joined again with single spaces, so a run of blanks inside a value shrinks
        // to one: "[1,   2]" is stored as "[1, 2]".
        for (size_t i = 3; i < w.size(); ++i) value += (i > 3 ? " " : "") + w[i];
        e.value = value;
        try {
          // A value that is JSON is read as JSON, nested no deeper than any data file.
          if (!Json::parse(value, nullptr, false).is_discarded()) ParseJson(value, file);
        } catch (const DataError&) {
          fail("the value nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        }
      }
    } else if (verb == "move") {
      double x = 0, y = 0;
      if (w.size() != 5 || !ParseNumber(w[3], x) || !ParseNumber(w[4], y))
        fail("expected move <tag> <x> <y>, numbers from -1e6 to 1e6");
      e.verb = Event::Verb::Move;
      e.target = w[2];
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
    } else if (verb == "touch") {
      double x = 0, y = 0;
      if (w.size() != 4 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y)) fail("expected touch <x> <y>");
      e.verb = Event::Verb::Touch;
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
    } else {
      fail("unknown verb '" + verb + "'");
    }
    s.m_events.push_back(e);
  }
  s.m_file = file;
  // Lines may stand in any order of time, but Apply stops at the first event not yet due and so
  // needs them sorted. The stable sort keeps events of equal time in their written order, so a set
  // before a call at 1.0 still runs first.
  std::stable_sort(s.m_events.begin(), s.m_events.end(),
                   [](const Event& a, const Event& b) { return a.time < b.time; });
  return s;
}

InputScript InputScript::Load(const std::string& file) {
  std::string text, why;
  ReadOptions options;
  options.maxBytes = 16u << 20;
  switch (ReadFileBounded(file, text, options, &why)) {
    case ReadStatus::Ok:
      return Parse(text, file);
    case ReadStatus::Missing:
      throw ScriptError(file + ": cannot open the input script");
    case ReadStatus::Unreadable:
      throw ScriptError(file + ": cannot read the input script: " + why);
    case ReadStatus::TooLarge:
      throw ScriptError(file + ": the input script is larger than 16 MiB");
  }
  throw ScriptError(file + ": cannot open the input script");
}

namespace {
void Press(Engine& engine, const Bindings& bindings, const std::string& control, bool down) {
  if (Bindings::IsVirtualControl(control))
    Bindings::ApplyControl(engine.Input(), control, down, "script");
  else
    bindings.ApplyKey(engine.Input(), control, down);
}
}  // namespace

void InputScript::Apply(Engine& engine, const Bindings& bindings, double time) {
  // Last call's taps are released before new events run. A second tap of the same control then
  // goes from one holder to none and back to one, which gives a fresh press; released afterwards,
  // it would only raise the count to two.
  for (const auto& c : m_pendingUps) Press(engine, bindings, c, false);
  m_pendingUps.clear();
  for (const auto& [id, at] : m_pendingLifts)
    engine.Pointers().Up(engine.CurrentWorld(), id, at, engine.Input());
  m_pendingLifts.clear();
  // The slack lets an event fire on its own frame when rounding leaves the time a hair short of
  // it. The index moves on before the event runs, so an event that throws is not run again.
  while (m_next < m_events.size() && m_events[m_next].time <= time + 1e-9) {
    const Event& e = m_events[m_next++];
    // Fetched anew for each event, so a world switched by an earlier event of the same call is not
    // used after the switch.
    World* world = engine.CurrentWorld();
    switch (e.verb) {
      case Event::Verb::Down:
        Press(engine, bindings, e.target, true);
        break;
      case Event::Verb::Up:
        Press(engine, bindings, e.target, false);
        break;
      case Event::Verb::Tap:
        Press(engine, bindings, e.target, true);
        m_pendingUps.push_back(e.target);
        break;
      case Event::Verb::Call: {
        Component* c = world ? world->FindByTypeName(e.target) : nullptr;
        if (!c)
          Log("input line " + std::to_string(e.line) + ": no active " + e.target + " to call " + e.member);
        else
          c->CallOperation(e.member);
        break;
      }
      case Event::Verb::Set: {
        Component* c = world ? world->FindByTypeName(e.target, true) : nullptr;
        if (!c) {
          Log("input line " + std::to_string(e.line) + ": no " + e.target + " to set " + e.member);
          break;
        }
        // Text that is not JSON is taken as a plain string: 5 becomes a number and true a boolean,
        // while hello becomes the string "hello".
        Json v = Json::parse(e.value, nullptr, false);
        if (v.is_discarded()) v = e.value;
        LoadContext ctx(&engine, m_file);
        ctx.SetOwner(&c->GetEntity(), c->GetEntity().Path());
        ctx.PushField(e.target + "." + e.member);
        try {
          c->Type().FindField(e.member)->read(*c, v, ctx);
        } catch (const DataError& ex) {
          // A value the field refuses is a bad line of the script, named like every other.
          std::string why = ex.what();
          if (why.rfind(m_file + ": ", 0) == 0) why = why.substr(m_file.size() + 2);
          throw ScriptError(m_file + ":" + std::to_string(e.line) + ": " + why + ": \"" + e.value + "\"");
        } catch (const std::exception& ex) {
          Log(std::string("input: ") + ex.what());
        }
        break;
      }
      case Event::Verb::Touch: {
        if (!world) break;
        // Each touch takes a new id, so two touches due in one call are separate fingers, and each
        // is lifted under the id it went down with.
        const int64_t finger = m_nextFinger++;
        engine.Pointers().Down(*world, finger, {e.x, e.y}, true, engine.Input());
        m_pendingLifts.push_back({finger, {e.x, e.y}});
        break;
      }
      case Event::Verb::Move: {
        Entity* ent = world ? world->FindWithTag(e.target) : nullptr;
        if (!ent)
          Log("input line " + std::to_string(e.line) + ": no active entity tagged " + e.target);
        else
          ent->SetPosition({e.x, e.y, ent->Position().z});
        break;
      }
    }
  }
}

}  // namespace uc
