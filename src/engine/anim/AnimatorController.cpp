/*
 * Builds animation controllers from JSON and resolves the fields that refer to them. The field
 * readers call Load, which serves a cached controller or passes the parsed document to Parse;
 * FromJson enters Parse directly. Parse works in a fixed order because later sections look up
 * earlier ones: parameters, sets, states, child tracks, entry, transitions, then the sprite table.
 * A mistake it finds is thrown as a DataError that names its place in the document, so no
 * half-built controller is returned. References between the parts are resolved to indices, which
 * stay valid because the result is handed out as const.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Assets.h"
#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "engine/LoadContext.h"
#include "engine/TypedRef.h"

namespace fs = std::filesystem;

namespace uc {

// Parameters of every type are compared as floats, with 0 meaning clear and anything else set.
// Equal and NotEqual compare exactly, with no tolerance, so they suit whole numbers and flags
// better than computed fractions.
bool AnimCondition::Holds(float v) const {
  switch (test) {
    case Test::IsSet:
      return v != 0;
    case Test::IsClear:
      return v == 0;
    case Test::Greater:
      return v > value;
    case Test::Less:
      return v < value;
    case Test::AtLeast:
      return v >= value;
    case Test::AtMost:
      return v <= value;
    case Test::Equal:
      return v == value;
    case Test::NotEqual:
      return v != value;
  }
  return false;
}

namespace {

constexpr const char* kAnyState = "any";

// A frame shorter than a millisecond is never seen, and millions of them per second of play
// would count a looping state's passes beyond any whole number.
constexpr float kShortestFrame = 0.001f;
// Repeats the value of kShortestFrame in words, so the two must be changed together.
constexpr const char* kShortestFrameText = "must be at least 0.001 s";

// Builds the controller and names the place of every mistake.
class Parser {
 public:
  Parser(const std::string& file) : m_file(file) {}

  // Being noreturn lets callers use a value straight after a failed check, and lets ParseType end
  // without a return.
  [[noreturn]] void Fail(const std::string& where, const std::string& why) const {
    throw DataError(m_file, "", where, why);
  }

  // Rejects keys outside the allowed list, so a misspelt key is an error instead of being silently
  // ignored. "comment" is accepted in each object checked here. An empty where means the document
  // itself, and the key is then named without a leading dot. The "parameters" and "states" objects
  // are not passed in, since their keys are free names; there "comment" would be an ordinary
  // entry.
  void CheckKeys(const Json& obj, const std::string& where,
                 std::initializer_list<const char*> allowed) const {
    if (!obj.is_object()) Fail(where, "expected an object");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      bool ok = it.key() == "comment";
      for (const char* a : allowed) ok = ok || it.key() == a;
      if (!ok) Fail(where.empty() ? it.key() : where + "." + it.key(), "no such key");
    }
  }

  // The range check sees the double as written in the JSON, before the cast to float could change
  // it.
  float Number(const Json& j, const std::string& where) const {
    if (!j.is_number()) Fail(where, "expected a number");
    std::string problem = NumberProblem<float>(j.get<double>(), {});
    if (!problem.empty()) Fail(where, problem);
    return static_cast<float>(j.get<double>());
  }

  Vec2 Pair(const Json& j, const std::string& where) const {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
      Fail(where, "expected [x, y]");
    return {Number(j[0], where), Number(j[1], where)};
  }

  std::string m_file;
};

// Type names are matched exactly, including case.
AnimParamType ParseType(const Parser& p, const std::string& t, const std::string& where) {
  if (t == "float") return AnimParamType::Float;
  if (t == "int") return AnimParamType::Int;
  if (t == "bool") return AnimParamType::Bool;
  if (t == "trigger") return AnimParamType::Trigger;
  p.Fail(where, "a parameter type is \"float\", \"int\", \"bool\" or \"trigger\", not '" + t + "'");
}

// Splits at whitespace only, so a condition needs spaces around its comparison: "Speed > 0.01"
// gives three words, while "Speed>0.01" gives one and is then looked up as a parameter of that
// whole name.
std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

}  // namespace

// The controller is named after the file without folder and extension: "animations/player.json"
// gives "player".
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& doc,
                                                                       const std::string& file,
                                                                       Assets* assets) {
  return Parse(doc, file, fs::path(file).stem().string(), assets);
}

// Fills a fresh controller section by section and returns it only when every check has passed. The
// indices it stores (flat frames, children, states) are positions in vectors that only grow while
// it runs, so they hold from the moment they are taken.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(const Json& doc, const std::string& file,
                                                                    const std::string& name, Assets* assets) {
  Parser p(file);
  auto c = std::make_shared<AnimatorController>();
  c->m_name = name;
  p.CheckKeys(doc, "", {"parameters", "sets", "entry", "frameTime", "states", "transitions"});

  // ---- parameters ----
  if (doc.contains("parameters")) {
    const Json& ps = doc["parameters"];
    if (!ps.is_object()) p.Fail("parameters", "expected an object of name: type");
    for (auto it = ps.begin(); it != ps.end(); ++it) {
      std::string where = "parameters." + it.key();
      AnimParamDecl d;
      d.name = it.key();
      // The short form "Speed": "float" leaves the default at 0; the object form can set another
      // one.
      if (it->is_string()) {
        d.type = ParseType(p, it->get<std::string>(), where);
      } else {
        p.CheckKeys(*it, where, {"type", "default"});
        if (!it->contains("type") || !(*it)["type"].is_string())
          p.Fail(where + ".type", "expected a type name");
        d.type = ParseType(p, (*it)["type"].get<std::string>(), where + ".type");
        if (it->contains("default")) {
          // True and false become 1 and 0, the form in which AnimCondition::Holds tests flags.
          const Json& dv = (*it)["default"];
          if (dv.is_boolean())
            d.value = dv.get<bool>() ? 1.0f : 0.0f;
          else
            d.value = p.Number(dv, where + ".default");
        }
      }
      c->m_parameters.push_back(d);
    }
  }
  // Returns a pointer into m_parameters, which is valid because nothing is added to that list
  // after this point.
  auto findParam = [&](const std::string& n) -> const AnimParamDecl* {
    for (const auto& d : c->m_parameters)
      if (d.name == n) return &d;
    return nullptr;
  };

  // ---- sets ----
  if (doc.contains("sets")) {
    const Json& ss = doc["sets"];
    if (!ss.is_array() || ss.empty()) p.Fail("sets", "expected a list of set names, the default first");
    for (const auto& s : ss) {
      if (!s.is_string() || s.get<std::string>().empty()) p.Fail("sets", "a set name is a non-empty string");
      // A second set of the same name could never be reached, as FindSet stops at the first match.
      if (std::find(c->m_sets.begin(), c->m_sets.end(), s.get<std::string>()) != c->m_sets.end())
        p.Fail("sets", "the set '" + s.get<std::string>() + "' is listed twice");
      c->m_sets.push_back(s.get<std::string>());
    }
  } else {
    // One unnamed set stands in when none are listed, so the sprite table has a row and the
    // default set is index 0 in both cases.
    c->m_sets.push_back("");
  }
  bool named = !c->m_sets.front().empty();

  // ---- states ----
  float defaultFrameTime = doc.contains("frameTime") ? p.Number(doc["frameTime"], "frameTime") : 0.1f;
  // Written as a negated >= so that a NaN fails too, which a plain < would let through.
  if (!(defaultFrameTime >= kShortestFrame)) p.Fail("frameTime", kShortestFrameText);
  if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty())
    p.Fail("states", "expected an object of states by name");
  std::vector<std::string> patterns;  // [flat] sprite pattern, "" for none
  // Tracks are read after every state exists, since child indices are shared.
  std::vector<std::pair<size_t, const Json*>> trackDocs;
  for (auto it = doc["states"].begin(); it != doc["states"].end(); ++it) {
    std::string where = "states." + it.key();
    // Otherwise "from": "any" could mean either this state or all of them.
    if (it.key() == kAnyState)
      p.Fail(where, "'any' stands for every state in transitions; pick another name");
    p.CheckKeys(*it, where, {"frames", "frameTime", "loop", "speed", "speedParameter", "children"});
    AnimState st;
    st.name = it.key();
    const Json& sj = *it;
    float frameTime =
        sj.contains("frameTime") ? p.Number(sj["frameTime"], where + ".frameTime") : defaultFrameTime;
    if (!(frameTime >= kShortestFrame)) p.Fail(where + ".frameTime", kShortestFrameText);
    if (sj.contains("loop")) {
      if (!sj["loop"].is_boolean()) p.Fail(where + ".loop", "expected true or false");
      st.loop = sj["loop"].get<bool>();
    }
    if (sj.contains("speed")) st.speed = p.Number(sj["speed"], where + ".speed");
    // Zero is allowed.
    if (st.speed < 0) p.Fail(where + ".speed", "must not be negative");
    if (sj.contains("speedParameter")) {
      if (!sj["speedParameter"].is_string()) p.Fail(where + ".speedParameter", "expected a parameter name");
      st.speedParameter = sj["speedParameter"].get<std::string>();
      // Int parameters are accepted as well as float ones; bools and triggers are not. The lookup
      // works only because the parameters have been read already.
      const AnimParamDecl* d = findParam(st.speedParameter);
      if (!d || (d->type != AnimParamType::Float && d->type != AnimParamType::Int))
        p.Fail(where + ".speedParameter",
               "'" + st.speedParameter + "' is not a float parameter of this controller");
    }
    if (sj.contains("frames")) {
      const Json& fs = sj["frames"];
      if (!fs.is_array()) p.Fail(where + ".frames", "expected a list of frames");
      // Running sum of the durations, giving each frame its start. With durations 0.1, 0.25 and
      // 0.1 the starts are 0, 0.1 and 0.35, and AnimState::Duration gives 0.45.
      float t = 0;
      for (size_t i = 0; i < fs.size(); ++i) {
        std::string fw = where + ".frames[" + std::to_string(i) + "]";
        const Json& fj = fs[i];
        AnimFrame f;
        f.duration = frameTime;
        std::string sprite;
        const Json* spriteJson = nullptr;
        // A bare string is a sprite shown for the state's frame time, and null is a frame of the
        // same length that shows nothing. The object form can also change the duration or name
        // operations to call.
        if (fj.is_string() || fj.is_null()) {
          spriteJson = &fj;
        } else {
          p.CheckKeys(fj, fw, {"sprite", "time", "call"});
          if (fj.contains("sprite")) spriteJson = &fj["sprite"];
          if (fj.contains("time")) f.duration = p.Number(fj["time"], fw + ".time");
          if (!(f.duration >= kShortestFrame)) p.Fail(fw + ".time", kShortestFrameText);
          if (fj.contains("call")) {
            const Json& cj = fj["call"];
            if (cj.is_string())
              f.calls.push_back(cj.get<std::string>());
            else if (cj.is_array())
              for (const auto& x : cj) {
                if (!x.is_string()) p.Fail(fw + ".call", "expected operation names");
                f.calls.push_back(x.get<std::string>());
              }
            else
              p.Fail(fw + ".call", "expected an operation name or a list of them");
          }
        }
        // A null or absent sprite leaves the name empty, which CheckSprites later skips. A value
        // that is neither null nor a string takes the same error path as a malformed reference,
        // with its text cut to 60 characters.
        if (spriteJson && !spriteJson->is_null()) {
          std::optional<TypedRef> ref =
              spriteJson->is_string() ? SplitTypedRef(spriteJson->get<std::string>()) : std::nullopt;
          if (!ref || ref->kind != "sprite" || !IsSafeAssetName(ref->name))
            p.Fail(fw, "expected \"sprite:<atlas>/<frame>\", got " + spriteJson->dump().substr(0, 60));
          sprite = ref->name;
          // Without named sets the placeholder would be replaced by nothing and yield a wrong
          // sprite name, so it is refused here.
          if (!named && sprite.find("{set}") != std::string::npos)
            p.Fail(fw, "the sprite name uses {set} but the controller lists no \"sets\"");
        }
        f.start = t;
        t += f.duration;
        // Frames are numbered through all states: if the first state has 3 frames, they get 0 to 2
        // and the next state begins at 3. A frame without a sprite still takes a slot, which keeps
        // this index in step with patterns.
        f.flat = static_cast<int>(patterns.size());
        patterns.push_back(sprite);
        st.frames.push_back(std::move(f));
      }
    }
    // Keeps the state's index, not its address, since m_states may move its elements as it grows.
    // The JSON pointer stays good because doc outlives this call.
    if (sj.contains("children")) trackDocs.push_back({c->m_states.size(), &sj["children"]});
    c->m_states.push_back(std::move(st));
  }
  c->m_flatCount = static_cast<int>(patterns.size());

  for (auto& [index, tj] : trackDocs) {
    AnimState& st = c->m_states[index];
    std::string where = "states." + st.name + ".children";
    if (!tj->is_object()) p.Fail(where, "expected an object of child path: keys");
    for (auto it = tj->begin(); it != tj->end(); ++it) {
      std::string cw = where + "." + it.key();
      // An empty path, or one that begins or ends with a slash, is refused.
      if (it.key().empty() || it.key().front() == '/' || it.key().back() == '/')
        p.Fail(cw, "expected a child path such as \"Weapon/HitArea\"");
      if (!it->is_array() || it->empty()) p.Fail(cw, "expected a list of keys");
      AnimChildTrack track;
      // A path used by several states gets one shared index. When it is new, found is the end of
      // the list, so the difference is the position that push_back fills next. The subtraction has
      // to come first, because push_back may invalidate found.
      auto found = std::find(c->m_children.begin(), c->m_children.end(), it.key());
      track.child = static_cast<int>(found - c->m_children.begin());
      if (found == c->m_children.end()) c->m_children.push_back(it.key());
      for (size_t k = 0; k < it->size(); ++k) {
        std::string kw = cw + "[" + std::to_string(k) + "]";
        const Json& kj = (*it)[k];
        p.CheckKeys(kj, kw, {"frame", "time", "position", "rotation", "scale", "active"});
        AnimKey key;
        // The two are equal when both keys are present and when neither is, so one test covers
        // both mistakes.
        if (kj.contains("frame") == kj.contains("time"))
          p.Fail(kw, "a key has either a \"frame\" or a \"time\"");
        if (kj.contains("time")) {
          key.time = p.Number(kj["time"], kw + ".time");
          if (key.time < 0) p.Fail(kw + ".time", "must not be negative");
        } else {
          // A frame number may be fractional and may equal the frame count, which means the end of
          // the last frame. With three frames of 0.1 s, 1.5 gives 0.1 + 0.5 * 0.1 = 0.15 s, and 3
          // is held to frame 2 and gives 0.2 + 1 * 0.1 = 0.3 s.
          float fr = p.Number(kj["frame"], kw + ".frame");
          int n = static_cast<int>(st.frames.size());
          if (fr < 0 || fr > n) p.Fail(kw + ".frame", "the state has frames 0 to " + std::to_string(n));
          int whole = std::min(static_cast<int>(fr), n - 1);
          // With no frames only 0 passes the range check, and whole is then -1; testing n first
          // keeps it from being used as an index.
          key.time = n == 0 ? 0 : st.frames[whole].start + (fr - whole) * st.frames[whole].duration;
        }
        if (kj.contains("position")) key.position = p.Pair(kj["position"], kw + ".position");
        if (kj.contains("scale")) key.scale = p.Pair(kj["scale"], kw + ".scale");
        if (kj.contains("rotation")) key.rotation = p.Number(kj["rotation"], kw + ".rotation");
        if (kj.contains("active")) {
          if (!kj["active"].is_boolean()) p.Fail(kw + ".active", "expected true or false");
          key.active = kj["active"].get<bool>();
        }
        // These test whether a property was given, not its value, so a key that only sets
        // "active": false is accepted.
        if (!key.position && !key.scale && !key.rotation && !key.active)
          p.Fail(kw, "a key sets at least one of position, rotation, scale, active");
        track.keys.push_back(key);
      }
      // Keys may be listed in any order. The sort is stable, so keys with equal times keep the
      // order of the file.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
      st.tracks.push_back(std::move(track));
    }
  }

  // ---- entry ----
  if (doc.contains("entry")) {
    // With a single state "entry" may be left out, and m_entry keeps its initial 0, the index of
    // that state.
    if (!doc["entry"].is_string()) p.Fail("entry", "expected a state name");
    c->m_entry = c->FindState(doc["entry"].get<std::string>());
    if (c->m_entry < 0) p.Fail("entry", "no state named '" + doc["entry"].get<std::string>() + "'");
  } else if (c->m_states.size() > 1) {
    p.Fail("entry", "name the state to start in");
  }

  // ---- transitions ----
  std::vector<AnimTransition> fromAny, fromStates;
  if (doc.contains("transitions")) {
    const Json& ts = doc["transitions"];
    if (!ts.is_array()) p.Fail("transitions", "expected a list");
    for (size_t i = 0; i < ts.size(); ++i) {
      std::string where = "transitions[" + std::to_string(i) + "]";
      const Json& tj = ts[i];
      p.CheckKeys(tj, where, {"from", "to", "when", "exitTime", "toSelf"});
      AnimTransition t;
      if (!tj.contains("to") || !tj["to"].is_string()) p.Fail(where + ".to", "expected a state name");
      t.to = c->FindState(tj["to"].get<std::string>());
      if (t.to < 0) p.Fail(where + ".to", "no state named '" + tj["to"].get<std::string>() + "'");
      if (tj.contains("exitTime")) {
        t.exitTime = p.Number(tj["exitTime"], where + ".exitTime");
        if (*t.exitTime < 0) p.Fail(where + ".exitTime", "must not be negative");
      }
      if (tj.contains("toSelf")) {
        if (!tj["toSelf"].is_boolean()) p.Fail(where + ".toSelf", "expected true or false");
        t.toSelf = tj["toSelf"].get<bool>();
      }
      if (tj.contains("when")) {
        const Json& wj = tj["when"];
        std::vector<std::string> texts;
        if (wj.is_string())
          texts.push_back(wj.get<std::string>());
        else if (wj.is_array())
          for (const auto& x : wj) {
            if (!x.is_string()) p.Fail(where + ".when", "expected conditions such as \"Speed > 0.01\"");
            texts.push_back(x.get<std::string>());
          }
        else
          p.Fail(where + ".when", "expected a condition or a list of them");
        for (const auto& text : texts) {
          std::string cw = where + ".when '" + text + "'";
          // The number of words picks the form: one is a flag, perhaps with a leading '!', three
          // are a comparison, and any other number, including none for a blank text, is an error.
          std::vector<std::string> w = Words(text);
          AnimCondition cond;
          if (w.size() == 1) {
            cond.parameter = w[0];
            if (!cond.parameter.empty() && cond.parameter[0] == '!') {
              cond.parameter = cond.parameter.substr(1);
              cond.test = AnimCondition::Test::IsClear;
            }
          } else if (w.size() == 3) {
            cond.parameter = w[0];
            static const std::map<std::string, AnimCondition::Test> ops = {
                {">", AnimCondition::Test::Greater},  {"<", AnimCondition::Test::Less},
                {">=", AnimCondition::Test::AtLeast}, {"<=", AnimCondition::Test::AtMost},
                {"==", AnimCondition::Test::Equal},   {"!=", AnimCondition::Test::NotEqual}};
            auto op = ops.find(w[1]);
            if (op == ops.end()) p.Fail(cw, "the comparison is one of > < >= <= == !=");
            cond.test = op->second;
            // Lets a bool be written as "Grounded == true", which compares the stored 1 or 0 with
            // 1.
            if (w[2] == "true")
              cond.value = 1;
            else if (w[2] == "false")
              cond.value = 0;
            else {
              char* end = nullptr;
              // strtof stops at the first character it cannot use, so the whole word was a number
              // only if end reached the terminator: "0.5s" stops at the 's' and fails. The
              // isfinite test refuses "inf", "nan" and values too large for a float.
              cond.value = std::strtof(w[2].c_str(), &end);
              if (!end || *end != '\0' || !std::isfinite(cond.value))
                p.Fail(cw, "'" + w[2] + "' is not a number");
            }
          } else {
            p.Fail(cw, "expected \"Name\", \"!Name\" or \"Name <comparison> <value>\"");
          }
          const AnimParamDecl* d = findParam(cond.parameter);
          if (!d) p.Fail(cw, "no parameter named '" + cond.parameter + "'");
          // Each type allows its own forms: a trigger only its bare name, without '!' or a
          // comparison; a bool either form; a float or int only a comparison.
          bool flag = d->type == AnimParamType::Bool || d->type == AnimParamType::Trigger;
          bool bare = w.size() == 1;
          if (d->type == AnimParamType::Trigger && !(bare && cond.test == AnimCondition::Test::IsSet))
            p.Fail(cw, "a trigger is tested by its name alone");
          if (!flag && bare) p.Fail(cw, "compare a number parameter, e.g. \"" + cond.parameter + " > 0.01\"");
          cond.isTrigger = d->type == AnimParamType::Trigger;
          t.conditions.push_back(cond);
        }
      }
      // This asks whether an exit time was given, so an explicit 0 is enough on its own.
      if (t.conditions.empty() && !t.exitTime)
        p.Fail(where, "a transition needs a condition (\"when\") or an \"exitTime\"");
      std::vector<std::string> from;
      // Has to come before the indexing below, as a const Json must not be asked for a key it
      // lacks.
      if (!tj.contains("from")) p.Fail(where + ".from", "expected a state name, a list of them, or \"any\"");
      if (tj["from"].is_string())
        from.push_back(tj["from"].get<std::string>());
      else if (tj["from"].is_array())
        for (const auto& x : tj["from"]) {
          if (!x.is_string()) p.Fail(where + ".from", "expected state names");
          from.push_back(x.get<std::string>());
        }
      else
        p.Fail(where + ".from", "expected a state name, a list of them, or \"any\"");
      // Makes one transition per source state, so that each has a single from. A list of "Idle"
      // and "Run" gives two copies that share target and conditions.
      for (const auto& f : from) {
        AnimTransition copy = t;
        if (f == kAnyState) {
          if (t.exitTime) p.Fail(where + ".exitTime", "a transition from any state has no exit time");
          copy.from = -1;
          fromAny.push_back(copy);
        } else {
          copy.from = c->FindState(f);
          if (copy.from < 0) p.Fail(where + ".from", "no state named '" + f + "'");
          fromStates.push_back(copy);
        }
      }
    }
  }
  // Any-state transitions go ahead of the others whatever their place in the file; within each
  // group the file's order is kept.
  c->m_transitions = std::move(fromAny);
  c->m_transitions.insert(c->m_transitions.end(), fromStates.begin(), fromStates.end());

  // ---- sprite names per set ----
  c->m_sprites.assign(c->m_sets.size(), std::vector<std::string>(patterns.size()));
  for (size_t s = 0; s < c->m_sets.size(); ++s)
    for (size_t f = 0; f < patterns.size(); ++f) {
      // Fills in the set's name wherever the placeholder occurs: "player/{set}_run" becomes
      // "player/iron_run" for the set "iron". The 5 is the length of "{set}". Without named sets
      // the pattern is copied unchanged.
      std::string spriteName = patterns[f];
      for (size_t at; (at = spriteName.find("{set}")) != std::string::npos;)
        spriteName.replace(at, 5, c->m_sets[s]);
      c->m_sprites[s][f] = spriteName;
    }
  // Must come last, since it reads the finished states and sprite table.
  if (assets) c->CheckSprites(*assets, file);
  return c;
}

// Walks the states instead of the flat table, so that the error can give the state and the frame's
// number within it. It stops at the first sprite that cannot be found.
void AnimatorController::CheckSprites(Assets& assets, const std::string& file) const {
  for (const auto& st : m_states)
    for (size_t i = 0; i < st.frames.size(); ++i)
      for (size_t s = 0; s < m_sets.size(); ++s) {
        const std::string& n = m_sprites[s][st.frames[i].flat];
        std::string error;
        if (!n.empty() && !assets.GetSprite(n, &error))
          throw DataError(file, "", "states." + st.name + ".frames[" + std::to_string(i) + "]",
                          (m_sets[s].empty() ? "" : "set '" + m_sets[s] + "': ") + error);
      }
}

// State names are keys of one JSON object, so there is at most one match. The index is what
// transitions and m_entry store.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < m_states.size(); ++i)
    if (m_states[i].name == name) return static_cast<int>(i);
  return -1;
}

// An empty name gives 0 whether or not the sets are named, so callers that must tell "no set
// given" apart have to test for that themselves.
int AnimatorController::FindSet(const std::string& name) const {
  if (name.empty()) return 0;
  for (size_t i = 0; i < m_sets.size(); ++i)
    if (m_sets[i] == name) return static_cast<int>(i);
  return -1;
}

// Returns the cached controller while the file's modification time is unchanged and parses the
// file again once it differs. Holders of the earlier controller keep it alive through their
// shared_ptr and do not see the new one.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetsDir,
                                                                   const std::string& name, Assets* assets) {
  std::string file = assetsDir + "/animations/" + name + ".json";
  // The path built above serves only the error text until the name has passed this check; the disk
  // is not touched before.
  if (!IsSafeAssetName(name)) throw DataError(file, "", "", "bad controller name '" + name + "'");
  struct Cached {
    fs::file_time_type stamp;
    std::shared_ptr<const AnimatorController> controller;
  };
  static std::map<std::string, Cached> cache;
  std::error_code ec;
  // The error_code overload keeps a missing file from throwing a filesystem_error, so it can be
  // reported as a DataError. The stamp is taken before the file is read, so an edit made in
  // between makes the next call parse again.
  auto stamp = fs::last_write_time(file, ec);
  if (ec) throw DataError(file, "", "", "no such animation controller");
  auto it = cache.find(file);
  if (it != cache.end() && it->second.stamp == stamp) {
    // The earlier load may have been given other assets or none, so the sprites are looked up
    // again on each hit.
    if (assets) it->second.controller->CheckSprites(*assets, file);
    return it->second.controller;
  }
  Json doc;
  if (!ReadJsonFile(file, doc)) throw DataError(file, "", "", "no such animation controller");
  auto c = NamingFile(file, [&] { return Parse(doc, file, name, assets); });
  // Reached only after a successful parse, so a broken file leaves the cache as it was and is
  // tried again on the next call.
  cache[file] = {stamp, c};
  return c;
}

// ---- fields ----

void FieldTraits<AnimControllerRef>::Read(const Json& j, AnimControllerRef& v, LoadContext& ctx) {
  // Null clears the reference, matching Write, which gives null for an empty one.
  if (j.is_null()) {
    v = {};
    return;
  }
  std::string name = ReadTypedRef(j, ctx, "anim", "<controller>");
  // A set belongs in an AnimSetRef field; here the '#' and what follows would be taken as part of
  // the controller's name.
  if (name.find('#') != std::string::npos)
    ctx.Fail("a controller is named without a set: \"anim:<controller>\"");
  if (!ctx.GetEngine()) FailTypedRef(ctx, "anim", name, "animation controllers cannot be loaded here");
  try {
    // The name is stored after the load succeeds, so a DataError from Load leaves v as it was.
    v.controller =
        AnimatorController::Load(ctx.GetEngine()->Config().assetsDir, name, &ctx.GetEngine()->GetAssets());
    v.name = name;
  } catch (const DataError& e) {
    FailTypedRef(ctx, "anim", name, e.what());
  }
}

// Splits "anim:player#iron" at the first '#' into the controller "player" and the set "iron", then
// checks that the controller has that set.
void FieldTraits<AnimSetRef>::Read(const Json& j, AnimSetRef& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  std::string s = ReadTypedRef(j, ctx, "anim", "<controller>#<set>");
  size_t hash = s.find('#');
  if (hash == std::string::npos) ctx.Fail("expected \"anim:<controller>#<set>\", got \"anim:" + s + "\"");
  // Passing the first part through the controller's own reader gives both field types the same
  // loading and errors. The text is never null, so this cannot take the branch that clears the
  // reference.
  FieldTraits<AnimControllerRef>::Read(Json("anim:" + s.substr(0, hash)), v.controller, ctx);
  v.set = s.substr(hash + 1);
  // The empty name needs its own test: FindSet answers 0 for it, so "anim:player#" would otherwise
  // pass as the default set.
  if (v.controller->FindSet(v.set) < 0 || v.set.empty())
    ctx.Fail("the controller '" + v.controller.name + "' has no set '" + v.set + "'");
}

}  // namespace uc
