// Fixed capacities of the definition tables and pools, the data-record sizes of the forms and the
// display widths that the catalogue and the menu screens must respect.  The loader never stores past
// these; the data compiler refuses any source that needs more.
#pragma once

namespace nj93::forms {

inline constexpr int kCatalogueSlots = 14;  // slots 0-13
inline constexpr int kFormFileForms = 13;   // DU93.S93 holds offsets of forms 1-13
inline constexpr int kFormFileHeaderBytes = kFormFileForms * 4;
inline constexpr int kMaxScreenNumber = 30;

inline constexpr int kMaxFieldsPerBlock = 255;
inline constexpr int kMaxTextsPerBlock = 255;
inline constexpr int kFormTextPoolBytes = 7000;        // texts of the form being edited
inline constexpr int kScreenFileTextPoolBytes = 8800;  // texts of the menu screen file in slot 0
inline constexpr int kScreenFileEditCodeBytes = 100;
inline constexpr int kFormEditCodeBytes = 5472;  // shared by all forms, kept for the run
inline constexpr int kMaxFieldWidth = 127;

inline constexpr int kLayoutNamePoolBytes = 500;
inline constexpr int kTitlePoolBytes = 1000;
inline constexpr int kListTextPoolBytes = 2500;

// Data record size and fieldMarks size of forms 1-12 (entry 0 unused).
inline constexpr int kDataRecordSize[13] = {0, 1160, 1160, 120, 396, 40, 572, 440, 614, 44, 14, 1662, 2556};
inline constexpr int kFieldMarksSize[13] = {0, 256, 256, 32, 42, 7, 63, 55, 60, 44, 6, 99, 36};

// Forms whose fields are bound by walking them with a running offset in the work record.
inline constexpr bool usesPackedBinding(int form) {
  return form == 3 || form == 5 || form == 9 || form == 10 || form == 12;
}

// The form editor centres the title on row 1 and writes the return's name from column 55: a title of
// 28 characters still ends at column 53.
inline constexpr int kTitleWidth = 28;
// The forms pick list shows a form's list text on row 6 from column 32 to column 72.
inline constexpr int kListTextWidth = 41;
// A layout name is the base name of a DOS file.
inline constexpr int kLayoutNameWidth = 8;
// The directory holders (data, federal data, temporary, print-file and federal program paths) hold
// up to 64 characters plus the terminating zero, the longest directory DOS accepts.
inline constexpr int kPathWidth = 64;
// The line code of a form instance, copied from the edit code of the line that F6 opened it from.
inline constexpr int kLineCodeWidth = 3;

}  // namespace nj93::forms
