// The key decoder over tables of terminal byte strings: every key the program knows in the forms xterm,
// tmux, rxvt and the Linux console send, split sequences, unknown sequences, the lone Esc.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "screen/keycodes.h"

namespace nj93::platform {
namespace {

// Maps each keystroke to the number the program works with, so the tables can be written as plain
// ints. A key without a character becomes its scan code plus 122: F1 is {0, 59} and gives 181.
// Enter is {13, 28} and gives its character, 13.
std::vector<int> codes(const std::vector<KeyStroke>& keys) {
  std::vector<int> out;
  for (KeyStroke k : keys) out.push_back(screen::key::codeOf(k));
  return out;
}

// One row of a table. An empty list is a claim too: no key may come out at that stage.
struct Case {
  const char* what;
  std::vector<std::string> chunks;  // fed one after the other
  std::vector<int> keys;            // key codes decoded before the Esc delay runs out
  std::vector<int> afterDelay;      // key codes that only the end of the delay gives
};

// Feeds the chunks to one decoder, then calls flush in place of the Esc delay running out, so no
// test has to wait for real time. Expects the decoder to hold nothing afterwards.
void check(const Case& c, KeyDecoder& d) {
  std::vector<KeyStroke> got;
  // Keys from all chunks collect in one list, so a sequence split over several reads must give the
  // same result as one that arrives whole.
  for (const std::string& chunk : c.chunks) d.feed(chunk, got);
  EXPECT_EQ(codes(got), c.keys) << c.what;
  // Checked only when the delay is to give a key. A cut-off sequence also ends at the flush but
  // yields nothing, and its rows make no claim about pending.
  if (!c.afterDelay.empty()) {
    EXPECT_TRUE(d.pending()) << c.what;
  }
  // Emptied so that the next comparison sees only the keys that flush adds.
  got.clear();
  d.flush(got);
  EXPECT_EQ(codes(got), c.afterDelay) << c.what;
  EXPECT_FALSE(d.pending()) << c.what;
}

void checkAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // A fresh decoder for each row keeps bytes left over from one case from changing the next.
    KeyDecoder d;
    check(c, d);
  }
}

TEST(KeyDecoder, PlainAndControlCharacters) {
  // The zero byte is built with std::string(1, '\0') because a string made from the literal "\0"
  // would end at once and be empty. Its key has scan code 3, and 3 + 122 = 125.
  checkAll({
      {"letter", {"a"}, {97}, {}},
      {"capital", {"Z"}, {90}, {}},
      {"text", {"SMITH 12"}, {83, 77, 73, 84, 72, 32, 49, 50}, {}},
      {"carriage return is Enter", {"\r"}, {13}, {}},
      {"line feed is Enter", {"\n"}, {13}, {}},
      {"DEL is Backspace", {"\x7f"}, {8}, {}},
      {"BS is Backspace", {"\x08"}, {8}, {}},
      {"Tab", {"\t"}, {9}, {}},
      {"Ctrl-A", {"\x01"}, {1}, {}},
      {"Ctrl-@ is 0 and scan 3", {std::string(1, '\0')}, {125}, {}},
  });
}

TEST(KeyDecoder, FunctionKeysOfEveryTerminal) {
  // F1 to F10 have scan codes 59 to 68 and so give 181 to 190. The numbers before '~' are not
  // consecutive: F5 is 15 but F6 is 17. A modifier parameter of 1 means no modifier, so that form
  // is the plain key.
  checkAll({
      {"F1 xterm", {"\x1bOP"}, {181}, {}},
      {"F2 xterm", {"\x1bOQ"}, {182}, {}},
      {"F3 xterm", {"\x1bOR"}, {183}, {}},
      {"F4 xterm", {"\x1bOS"}, {184}, {}},
      {"F1 rxvt", {"\x1b[11~"}, {181}, {}},
      {"F4 rxvt", {"\x1b[14~"}, {184}, {}},
      {"F5", {"\x1b[15~"}, {185}, {}},
      {"F6", {"\x1b[17~"}, {186}, {}},
      {"F7", {"\x1b[18~"}, {187}, {}},
      {"F8", {"\x1b[19~"}, {188}, {}},
      {"F9", {"\x1b[20~"}, {189}, {}},
      {"F10", {"\x1b[21~"}, {190}, {}},
      {"F1 Linux console", {"\x1b[[A"}, {181}, {}},
      {"F3 Linux console", {"\x1b[[C"}, {183}, {}},
      {"F5 Linux console", {"\x1b[[E"}, {185}, {}},
      {"F1 keypad-mode with modifier 1", {"\x1b[1;1P"}, {181}, {}},
  });
}

TEST(KeyDecoder, ModifiedFunctionKeysGiveThePcCodes) {
  // The modifier parameter is 1 plus Shift 1, Alt 2 and Ctrl 4. The 7 in the Ctrl-Alt-F2 row is 1
  // + 2 + 4, and the result is the Alt code 105, not a Ctrl code. rxvt has no such parameter here
  // and marks Ctrl by ending in '^' instead of '~'.
  checkAll({
      {"Shift-F1 xterm", {"\x1b[1;2P"}, {84 + 122}, {}},
      {"Shift-F1 old xterm", {"\x1bO2P"}, {84 + 122}, {}},
      {"Ctrl-F1", {"\x1b[1;5P"}, {94 + 122}, {}},
      {"Alt-F1", {"\x1b[1;3P"}, {104 + 122}, {}},
      {"Shift-F5", {"\x1b[15;2~"}, {88 + 122}, {}},
      {"Alt-F10", {"\x1b[21;3~"}, {113 + 122}, {}},
      {"Ctrl-Alt-F2: Alt wins as in the BIOS", {"\x1b[1;7Q"}, {105 + 122}, {}},
      {"Ctrl-F10 rxvt", {"\x1b[21^"}, {103 + 122}, {}},
  });
}

TEST(KeyDecoder, CursorBlock) {
  // The same key arrives in up to four forms, depending on the terminal and its mode, and each
  // must give one code. In keypad application mode the digits 0 to 9 are sent as the letters p to
  // y after Esc O.
  checkAll({
      {"Home CSI H", {"\x1b[H"}, {193}, {}},
      {"Home SS3 H", {"\x1bOH"}, {193}, {}},
      {"Home 1~", {"\x1b[1~"}, {193}, {}},
      {"Home 7~", {"\x1b[7~"}, {193}, {}},
      {"End CSI F", {"\x1b[F"}, {201}, {}},
      {"End SS3 F", {"\x1bOF"}, {201}, {}},
      {"End 4~", {"\x1b[4~"}, {201}, {}},
      {"End 8~", {"\x1b[8~"}, {201}, {}},
      {"PgUp", {"\x1b[5~"}, {195}, {}},
      {"PgDn", {"\x1b[6~"}, {203}, {}},
      {"Ins", {"\x1b[2~"}, {204}, {}},
      {"Del", {"\x1b[3~"}, {205}, {}},
      {"Up", {"\x1b[A"}, {194}, {}},
      {"Down", {"\x1b[B"}, {202}, {}},
      {"Right", {"\x1b[C"}, {199}, {}},
      {"Left", {"\x1b[D"}, {197}, {}},
      {"Up SS3", {"\x1bOA"}, {194}, {}},
      {"Down SS3", {"\x1bOB"}, {202}, {}},
      {"Right SS3", {"\x1bOC"}, {199}, {}},
      {"Left SS3", {"\x1bOD"}, {197}, {}},
      {"Shift-Tab", {"\x1b[Z"}, {137}, {}},
      {"keypad Enter", {"\x1bOM"}, {13}, {}},
      {"keypad digit in application mode", {"\x1bOp\x1bOy"}, {'0', '9'}, {}},
      {"keypad plus and minus", {"\x1bOk\x1bOm"}, {'+', '-'}, {}},
  });
}

TEST(KeyDecoder, ModifiedCursorKeys) {
  // Shift makes no difference to these keys, even together with Ctrl: modifier 6 is 1 + 1 + 4 and
  // still gives Ctrl-End, 117 + 122 = 239. A combination without a PC code gives no key at all and
  // must not fall back to the plain key.
  checkAll({
      {"Ctrl-End xterm", {"\x1b[1;5F"}, {239}, {}},
      {"Ctrl-End vt220 style", {"\x1b[4;5~"}, {239}, {}},
      {"Ctrl-End rxvt", {"\x1b[8^"}, {239}, {}},
      {"Ctrl-End old xterm", {"\x1bO5F"}, {239}, {}},
      {"Ctrl-Shift-End", {"\x1b[1;6F"}, {239}, {}},
      {"Ctrl-Home", {"\x1b[1;5H"}, {119 + 122}, {}},
      {"Ctrl-PgUp", {"\x1b[5;5~"}, {132 + 122}, {}},
      {"Ctrl-PgDn", {"\x1b[6;5~"}, {118 + 122}, {}},
      {"Ctrl-Left", {"\x1b[1;5D"}, {115 + 122}, {}},
      {"Ctrl-Right", {"\x1b[1;5C"}, {116 + 122}, {}},
      {"Shift-Up is Up", {"\x1b[1;2A"}, {194}, {}},
      {"Shift-End rxvt is End", {"\x1b[8$"}, {201}, {}},
      {"Shift-Up rxvt is Up", {"\x1b[a"}, {194}, {}},
      {"Ctrl-Up has no PC code", {"\x1b[1;5A"}, {}, {}},
      {"Alt-Home has no PC code", {"\x1b[1;3H"}, {}, {}},
      {"Ctrl-Del has no PC code", {"\x1b[3;5~"}, {}, {}},
  });
}

// Alt arrives either as Esc before the character or as the character with its high bit set: 'q' is
// 0x71, so Alt-Q is 0xF1. Where those bytes could also begin something longer, as Esc O or a UTF-8
// lead byte does, the decoder has to wait; 0xB1 cannot begin a UTF-8 character and is decided at
// once.
TEST(KeyDecoder, AltKeys) {
  // Some literals are split after \x1b because a \x escape takes in every hexadecimal digit that
  // follows: "\x1b1" would be one escape, not Esc and '1'.
  checkAll({
      {"Alt-1",
       {"\x1b"
        "1"},
       {242},
       {}},
      {"Alt-9",
       {"\x1b"
        "9"},
       {250},
       {}},
      {"Alt-0",
       {"\x1b"
        "0"},
       {251},
       {}},
      {"Alt-minus", {"\x1b-"}, {252}, {}},
      {"Alt-equals", {"\x1b="}, {253}, {}},
      {"Alt-Q", {"\x1bq"}, {138}, {}},
      {"Alt-Shift-Q", {"\x1bQ"}, {138}, {}},
      {"Alt-A",
       {"\x1b"
        "a"},
       {152},
       {}},
      {"Alt-M", {"\x1bm"}, {50 + 122}, {}},
      {"Alt-O, recognised when nothing follows", {"\x1bO"}, {}, {24 + 122}},
      {"Alt-O before a key", {"\x1bO\x01"}, {24 + 122, 1}, {}},
      {"Alt with a character the PC has no Alt key for", {"\x1b;x"}, {'x'}, {}},
      {"8-bit meta Alt-Q, a UTF-8 lead byte: known when nothing follows", {"\xf1"}, {}, {138}},
      {"8-bit meta Alt-Q before a letter", {"\xf1z"}, {138, 'z'}, {}},
      {"8-bit meta Alt-1", {"\xb1"}, {242}, {}},
      {"8-bit meta Alt-C alone, then nothing", {"\xc3"}, {}, {46 + 122}},
      {"8-bit meta Alt-C before a letter", {"\xc3x"}, {46 + 122, 'x'}, {}},
  });
}

TEST(KeyDecoder, Utf8CharactersOfCodePage437) {
  // The code of a typed character is its code page 437 byte: C3 A9, e acute, gives 0x82. A
  // character outside the page is consumed whole, which the 'a' and 'b' after the euro sign and
  // the emoji show.
  checkAll({
      {"e acute", {"\xc3\xa9"}, {0x82}, {}},
      {"pound sign", {"\xc2\xa3"}, {0x9C}, {}},
      {"light shade", {"\xe2\x96\x91"}, {0xB0}, {}},
      {"square root", {"\xe2\x88\x9a"}, {0xFB}, {}},
      {"euro sign is not in the code page",
       {"\xe2\x82\xac"
        "a"},
       {'a'},
       {}},
      {"a smiling face is no typed character", {"\xe2\x98\xba"}, {}, {}},
      {"split over two reads", {"\xc3", "\xa9"}, {0x82}, {}},
      {"emoji dropped",
       {"\xf0\x9f\x98\x80"
        "b"},
       {'b'},
       {}},
  });
}

TEST(KeyDecoder, EscAndSplitSequences) {
  // The end of a read does not settle an Esc, only the next byte or the delay does: Esc and 'q' in
  // separate reads are still Alt-Q. Of two Esc in one read, the second settles the first and then
  // waits itself.
  checkAll({
      {"lone Esc waits for the delay", {"\x1b"}, {}, {27}},
      {"two Esc in one read", {"\x1b\x1b"}, {27}, {27}},
      {"Esc then a sequence", {"\x1b\x1b[A"}, {27, 194}, {}},
      {"Esc before Enter", {"\x1b\r"}, {27, 13}, {}},
      {"Esc then Alt-letter later", {"\x1b", "q"}, {138}, {}},
      {"F1 in three reads", {"\x1b", "O", "P"}, {181}, {}},
      {"Ctrl-End byte by byte", {"\x1b", "[", "1", ";", "5", "F"}, {239}, {}},
      {"F10 split", {"\x1b[2", "1~"}, {190}, {}},
      {"Linux F1 split", {"\x1b[", "[", "A"}, {181}, {}},
      {"keys back to back", {"\x1bOP\x1b[21~ab\x1b[Z"}, {181, 190, 'a', 'b', 137}, {}},
      {"cut-off sequence dropped at the delay", {"\x1b[1;5"}, {}, {}},
      {"cut-off Linux sequence dropped", {"\x1b[["}, {}, {}},
      {"Esc [ alone dropped", {"\x1b["}, {}, {}},
  });
}

// A lone Esc and the next key sent at once (as tmux sends "send-keys Escape F10"): the Esc key, then
// that key, whatever the key's sequence is; Esc and a character stay an Alt key.
TEST(KeyDecoder, EscRightBeforeAnotherKeysSequence) {
  // Each sequence with the code it gives alone; the loop below puts another Esc in front of it.
  const std::vector<std::pair<const char*, int>> keys = {
      {"\x1b[21~", 190},
      {"\x1bOP", 181},
      {"\x1b[11~", 181},
      {"\x1b[[A", 181},
      {"\x1b[[E", 185},
      {"\x1b[Z", 137},
      {"\x1b[1;5F", 239},
      {"\x1b[4;5~", 239},
      {"\x1bO5F", 239},
      {"\x1b[H", 193},
      {"\x1bOH", 193},
      {"\x1b[1~", 193},
      {"\x1b[F", 201},
      {"\x1b[4~", 201},
      {"\x1b[5~", 195},
      {"\x1b[6~", 203},
      {"\x1b[2~", 204},
      {"\x1b[3~", 205},
      {"\x1b[A", 194},
      {"\x1bOB", 202},
      {"\x1b[C", 199},
      {"\x1bOD", 197},
      {"\x1b"
       "1",
       242},
      {"\x1b"
       "0",
       251},
      {"\x1b-", 252},
      {"\x1b=", 253},
      {"\x1bq", 138},
      {"\x1b[21;3~", 235},
  };
  for (const auto& [bytes, code] : keys) {
    // The label skips the sequence's own Esc, which would upset the terminal showing a failure.
    // The string must outlive checkAll, as the rows keep only a pointer to its text.
    std::string what = "Esc then " + std::string(bytes + 1);
    // Tried with the extra Esc in the same read and in a read of its own. The 'x' at the end shows
    // that the sequence was consumed exactly, with nothing lost or left over.
    checkAll({
        {what.c_str(), {std::string("\x1b") + bytes + "x"}, {27, code, 'x'}, {}},
        {what.c_str(), {"\x1b", std::string(bytes) + "x"}, {27, code, 'x'}, {}},
    });
  }
  // Here an Esc has to be told apart three ways in one input: as a key, as the start of Alt-Q, and
  // as a last one that waits for the delay.
  checkAll({
      {"Esc then Alt-Q then a lone Esc", {"\x1b\x1bq\x1b"}, {27, 138}, {27}},
      {"Alt-letter keeps working",
       {"\x1b"
        "f",
        "\x1b", "d"},
       {155, 154},
       {}},
  });
}

TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  // The letter after a sequence shows where dropping stops: it must come through as a key, and no
  // byte of the sequence may. A control byte or an Esc inside a sequence ends it and is not
  // dropped with it, so \x01 is still Ctrl-A and Esc O P still F1.
  checkAll({
      {"F11", {"\x1b[23~x"}, {'x'}, {}},
      {"F12", {"\x1b[24~"}, {}, {}},
      {"unknown tilde code", {"\x1b[99~y"}, {'y'}, {}},
      {"device attributes report",
       {"\x1b[?1;2c"
        "a"},
       {'a'},
       {}},
      {"bracketed paste marks",
       {"\x1b[200~"
        "\x1b[201~"},
       {},
       {}},
      {"SGR mouse report",
       {"\x1b[<0;10;5M"
        "z"},
       {'z'},
       {}},
      {"too many parameters", {"\x1b[1;2;3;4A"}, {}, {}},
      {"intermediate byte",
       {"\x1b[1 q"
        "k"},
       {'k'},
       {}},
      {"focus event", {"\x1b[I"}, {}, {}},
      {"unknown SS3", {"\x1bOz"}, {}, {}},
      {"unknown Linux console key", {"\x1b[[Z"}, {}, {}},
      {"sequence broken by a control byte", {"\x1b[1\x01"}, {1}, {}},
      {"sequence broken by Esc", {"\x1b[1\x1bOP"}, {181}, {}},
      {"runaway parameters", {"\x1b[" + std::string(40, '1') + "~w"}, {'w'}, {}},
  });
}

TEST(KeyDecoder, TerminfoSequencesComeFirst) {
  KeyDecoder d;
  d.addSequence("\x1b[25~", extendedKey(scan::kF1));  // a terminal whose F1 sends this
  d.addSequence("\x1bOx", extendedKey(scan::kF10));   // where the built-in meaning is keypad 8
  d.addSequence("\x7f", extendedKey(scan::kDel));     // not an escape sequence: not taken
  std::vector<KeyStroke> got;
  // Added sequences win over the built-in table but do not replace the rest of it: Esc O x now
  // gives F10, DEL is still Backspace, and the usual F1 sequence works beside the added one.
  d.feed("\x1b[25~\x1bOx\x7f\x1bOP", got);
  EXPECT_EQ(codes(got), (std::vector<int>{181, 190, 8, 181}));
}

TEST(KeyDecoder, KeyStrokesHoldTheBiosScanCodes) {
  KeyDecoder d;
  std::vector<KeyStroke> got;
  d.feed(
      "\x1bOP\x1b[1;5F\x1b"
      "1\r",
      got);
  // Asserted because the lines below index the list. Extended keys carry character 0 with their
  // scan code, so Alt-1 is {0, 120}, which codeOf turns into 242; Enter carries both numbers.
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], (KeyStroke{0, 59}));
  EXPECT_EQ(got[1], (KeyStroke{0, 117}));
  EXPECT_EQ(got[2], (KeyStroke{0, 120}));
  EXPECT_EQ(got[3], (KeyStroke{13, 28}));
}

}  // namespace
}  // namespace nj93::platform
