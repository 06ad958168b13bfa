#pragma once
/// A reader for the plain JSON designer files hold: ASCII text, numbers well inside their
/// types, nesting below kMaxJsonDepth. It builds exactly the tree the JSON library's parser
/// builds, several times faster; for any other text (a mistake, other characters, a number near
/// its type's limits) it gives up and the library's parser reads it, with its own messages.
#include <string_view>

#include "engine/Fields.h"

namespace uc {

class PlainJsonReader {
 public:
  /// Reads the whole of `text` into `out`; false when the text is not of the plain kind.
  static bool Read(std::string_view text, Json& out);

 private:
  explicit PlainJsonReader(std::string_view text) : m_p(text.data()), m_end(text.data() + text.size()) {}
  bool Value(Json& out, int depth);
  bool Text(std::string& out);
  bool Number(Json& out);
  bool Word(std::string_view word);
  void SkipSpace();
  bool At(char c) const { return m_p < m_end && *m_p == c; }

  const char* m_p;
  const char* m_end;
};

}  // namespace uc
