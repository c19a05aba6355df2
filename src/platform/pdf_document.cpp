#include "platform/pdf_document.h"

#include <cmath>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "platform/cp437.h"

namespace nj93::platform {

namespace {

// The four faces (regular, bold, oblique, bold oblique) of the monospaced font, found once, and the
// advance of a character of each at size 1, by which a face is stretched to fill its cells.
struct Faces {
  cairo_font_face_t* face[4] = {};
  double advance[4] = {};
  std::string error;
};

cairo_font_face_t* findFace(bool bold, bool italic, std::string& error) {
  FcPattern* want = FcPatternCreate();
  if (want == nullptr) return nullptr;
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>("monospace"));
  FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(want, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  if (found == nullptr) {
    error = "no font found through fontconfig (the package fonts-dejavu-core has the one used)";
    return nullptr;
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
  FcPatternDestroy(found);
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    error = "the font found through fontconfig cannot be used";
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

// Measured on a large size with the metrics unhinted, so that no rounding to whole units creeps in.
double advanceOf(cairo_font_face_t* face) {
  constexpr double kSize = 1000;
  cairo_matrix_t size, none;
  cairo_matrix_init_scale(&size, kSize, kSize);
  cairo_matrix_init_identity(&none);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &none, options);
  cairo_text_extents_t e{};
  cairo_scaled_font_text_extents(scaled, "0", &e);
  cairo_scaled_font_destroy(scaled);
  cairo_font_options_destroy(options);
  return e.x_advance > 50 ? e.x_advance / kSize : 0.6;
}

const Faces& faces() {
  static const Faces kFaces = [] {
    Faces f;
    for (int k = 0; k < 4 && f.error.empty(); ++k) {
      f.face[k] = findFace((k & 1) != 0, (k & 2) != 0, f.error);
      if (f.face[k] != nullptr) f.advance[k] = advanceOf(f.face[k]);
    }
    return f;
  }();
  return kFaces;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// True when b stands on a's baseline in the cell just after a's.
bool nextCell(const PrintedGlyph& a, const PrintedGlyph& b) {
  return std::fabs(a.baseline - b.baseline) < 0.01f && std::fabs(a.x + a.width - b.x) < 0.01f;
}

// True when b follows a in the same run of cells: the next cell, of the same size.
bool sameLine(const PrintedGlyph& a, const PrintedGlyph& b) {
  return nextCell(a, b) && a.width == b.width && a.height == b.height;
}

constexpr uint8_t kFaceBits = glyph_style::kBold | glyph_style::kItalic;

// One call of cairo for glyphs [first, end) of a page: a run of characters in one face on one line,
// each put at its cell, with the text they stand for.
void drawRun(cairo_t* cr, const Faces& f, const std::vector<PrintedGlyph>& glyphs, size_t first, size_t end) {
  const PrintedGlyph& g0 = glyphs[first];
  if (g0.width < 0.01f || g0.height < 0.01f) return;
  const int k = ((g0.style & glyph_style::kBold) ? 1 : 0) | ((g0.style & glyph_style::kItalic) ? 2 : 0);
  std::string utf8;
  for (size_t i = first; i < end; ++i) appendUtf8(utf8, glyphs[i].ch);
  cairo_matrix_t m;
  cairo_matrix_init(&m, g0.width / f.advance[k], 0, 0, g0.height, 0, 0);
  cairo_set_font_face(cr, f.face[k]);
  cairo_set_font_matrix(cr, &m);
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  cairo_glyph_t* out = nullptr;
  int outCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  if (cairo_scaled_font_text_to_glyphs(scaled, g0.x, g0.baseline, utf8.data(), int(utf8.size()), &out,
                                       &outCount, &clusters, &clusterCount, &flags) != CAIRO_STATUS_SUCCESS)
    return;
  // Each character's glyphs go into the character's own cell, whatever the face's advance.
  int at = 0;
  for (int c = 0; c < clusterCount; ++c) {
    const size_t cell = first + size_t(c) < end ? first + size_t(c) : end - 1;
    for (int n = 0; n < clusters[c].num_glyphs && at < outCount; ++n, ++at) {
      out[at].x = glyphs[cell].x;
      out[at].y = glyphs[cell].baseline;
    }
  }
  cairo_show_text_glyphs(cr, utf8.data(), int(utf8.size()), out, outCount, clusters, clusterCount, flags);
  cairo_glyph_free(out);
  cairo_text_cluster_free(clusters);
}

void drawUnderlines(cairo_t* cr, const std::vector<PrintedGlyph>& glyphs) {
  for (size_t i = 0; i < glyphs.size();) {
    if ((glyphs[i].style & glyph_style::kUnderline) == 0) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < glyphs.size() && (glyphs[j].style & glyph_style::kUnderline) != 0 &&
           nextCell(glyphs[j - 1], glyphs[j]))
      ++j;
    const PrintedGlyph& a = glyphs[i];
    const PrintedGlyph& b = glyphs[j - 1];
    const double thickness = a.height * 0.06 > 0.5 ? a.height * 0.06 : 0.5;
    cairo_rectangle(cr, a.x, a.baseline + a.height * 0.12, b.x + b.width - a.x, thickness);
    i = j;
  }
  cairo_fill(cr);
}

void drawPage(cairo_t* cr, const Faces& f, const PrintedPage& page) {
  const std::vector<PrintedGlyph>& g = page.glyphs;
  for (size_t i = 0; i < g.size();) {
    if (g[i].ch == U' ') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < g.size() && g[j].ch != U' ' && (g[j].style & kFaceBits) == (g[i].style & kFaceBits) &&
           sameLine(g[j - 1], g[j]))
      ++j;
    drawRun(cr, f, g, i, j);
    i = j;
  }
  drawUnderlines(cr, g);
}

}  // namespace

bool renderPdf(const PrintedDocument& document, std::string_view title, std::string& out,
               std::string& error) {
  const Faces& f = faces();
  if (!f.error.empty()) {
    error = f.error;
    return false;
  }
  out.clear();
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendBytes, &out, kSheetWidth, kSheetHeight);
  const std::string titleText(title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, titleText.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "nj93");
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PrintedPage& page : document.pages) {
    drawPage(cr, f, page);
    cairo_show_page(cr);
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("the PDF could not be made: ") + cairo_status_to_string(status);
    out.clear();
    return false;
  }
  return true;
}

}  // namespace nj93::platform

// fontconfig keeps a few allocations of its configuration for the life of the process without a
// pointer to them; a build with LeakSanitizer is told they are not the program's leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
