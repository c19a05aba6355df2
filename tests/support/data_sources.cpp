/*
 * Compiles a small source text and reads the compiled bytes back through the program's own reader,
 * so that a test checks what the program would see. Its filters pick items out of that parsed
 * result.
 */
#include "support/data_sources.h"

namespace nj93::test {

CompiledSource compileSource(std::string_view text, std::string_view name) {
  CompiledSource out;
  datac::SourceFile file{std::string(name), std::string(text)};
  // Exactly five characters decide, the blank included: "form 3" is a form, "forms" a screen file.
  datac::SourceKind kind =
      text.substr(0, 5) == "form " ? datac::SourceKind::Form : datac::SourceKind::ScreenFile;
  // Each stage runs only when the one before succeeded; after a failure parsed stays as
  // constructed.
  out.ok = datac::readBlockSource(file, kind, out.source, out.diag) &&
           datac::compileBlock(out.source, out.block, out.diag);
  if (out.ok) out.parsed = forms::parseBlock(out.block.bytes);
  return out;
}

// The pointers lead into parsed.items, so they hold only while this object lives and parsed is
// unchanged.
std::vector<const forms::BlockItem*> CompiledSource::texts() const {
  std::vector<const forms::BlockItem*> out;
  for (const auto& item : parsed.items) {
    if (item.kind == forms::BlockItem::Kind::Text) out.push_back(&item);
  }
  return out;
}

std::vector<const forms::BlockItem*> CompiledSource::fields() const {
  std::vector<const forms::BlockItem*> out;
  for (const auto& item : parsed.items) {
    if (item.kind == forms::BlockItem::Kind::Field) out.push_back(&item);
  }
  return out;
}

bool hasError(const datac::Diagnostics& diag, int line, std::string_view fragment) {
  for (const datac::Diagnostic& d : diag.all()) {
    if (d.error && d.line == line && d.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace nj93::test
