#include "editor/text_box.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <string>

#include "editor/text_8bit.h"

namespace solvane {
namespace {

constexpr std::size_t kSliceBytes = 1 << 20;  // converted and inserted at a time
constexpr char16_t kParagraphBreak = u'\n';
constexpr char16_t kLineSeparator = u'\u2028';

// The character of each byte, as the engine's code page has it.
const std::array<char16_t, 256>& characters_of_bytes() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> made{};
    for (int byte = 0; byte < 256; ++byte) {
      made[byte] = from_cp1252(std::string(1, static_cast<char>(byte))).front().unicode();
    }
    return made;
  }();
  return table;
}

// The characters of a box for 8-bit text, a slice at a time, so that the whole text is never
// held twice.
class BoxCharacters {
 public:
  explicit BoxCharacters(std::string_view cp1252) : rest_(cp1252) {
    // An estimate is enough (a CR LF counts twice): it only sets how many lines share a paragraph.
    const auto ends = std::count(cp1252.begin(), cp1252.end(), '\n') +
                      std::count(cp1252.begin(), cp1252.end(), '\r');
    lines_per_paragraph_ = ends / kMostParagraphs + 1;
  }

  bool done() const { return rest_.empty(); }

  // The next slice; a CR and the LF after it stay in the same one.
  QString next() {
    std::size_t take = std::min(rest_.size(), kSliceBytes);
    if (take < rest_.size() && rest_[take - 1] == '\r' && rest_[take] == '\n') ++take;
    QString slice(static_cast<qsizetype>(take), Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(slice.data());
    char16_t* out = begin;
    for (std::size_t i = 0; i < take; ++i) {
      const auto byte = static_cast<unsigned char>(rest_[i]);
      if (byte != '\r' && byte != '\n') {
        *out++ = table_[byte];
        continue;
      }
      if (byte == '\r' && i + 1 < take && rest_[i + 1] == '\n') ++i;
      *out++ = ++lines_ % lines_per_paragraph_ == 0 ? kParagraphBreak : kLineSeparator;
    }
    rest_.remove_prefix(take);
    slice.truncate(out - begin);
    return slice;
  }

 private:
  std::string_view rest_;
  const std::array<char16_t, 256>& table_ = characters_of_bytes();
  long lines_per_paragraph_ = 1;
  long lines_ = 0;
};

}  // namespace

void fill_text_box(QPlainTextEdit& box, std::string_view cp1252) {
  // The old text goes first, so that two large documents are never held at once. The box
  // deletes the document it made itself when another takes its place, and leaves ours to us.
  QTextDocument* const old = box.document();
  const bool old_is_ours = old->parent() == &box;
  old->clear();

  auto* document = new QTextDocument(&box);
  document->setDocumentLayout(new QPlainTextDocumentLayout(document));
  document->setDefaultFont(box.font());
  document->setUndoRedoEnabled(false);  // loading is not an edit to undo
  QTextCursor end(document);
  end.beginEditBlock();  // one change for the layout to take in
  for (BoxCharacters characters(cp1252); !characters.done();) end.insertText(characters.next());
  end.endEditBlock();
  document->setUndoRedoEnabled(true);

  // Filled before it is attached, so that the box lays it out once.
  box.setDocument(document);
  if (old_is_ours) delete old;
}

void select_in_text_box(QPlainTextEdit& box, std::size_t begin, std::size_t end) {
  QTextCursor cursor(box.document());
  cursor.setPosition(static_cast<int>(begin));
  cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
  box.setTextCursor(cursor);
  box.ensureCursorVisible();
  box.setFocus();
}

}  // namespace solvane
