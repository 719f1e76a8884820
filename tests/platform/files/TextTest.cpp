/*
 * Checks the UTF-8, UTF-16 and UTF-32 conversions and case folding. toUtf8 and fromUtf8Strict
 * return nothing on bad input. fromUtf8 and codePointsOf replace bad input with U+FFFD, and
 * toUtf8Lossy replaces each unpaired half with '?'.
 */
#include <gtest/gtest.h>

#include "platform/files/Text.h"

namespace {

TEST(Text, Utf16ToUtf8RefusesUnpairedSurrogates) {
  EXPECT_EQ(wce::toUtf8(u"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  EXPECT_EQ(wce::toUtf8(u""), "");
  EXPECT_FALSE(wce::toUtf8(u"\xD800"));
  EXPECT_FALSE(wce::toUtf8(u"\xDC00x"));
  // A lone high surrogate at the very end is refused just as one mid-string is.
  EXPECT_FALSE(wce::toUtf8(u"x\xD83D"));
}

TEST(Text, Utf8ToUtf16ReplacesMalformedBytes) {
  EXPECT_EQ(wce::fromUtf8("a\xC3\xA9\xF0\x9F\x98\x80"), u"a\u00E9\U0001F600");
  EXPECT_EQ(wce::fromUtf8("\xFF"), u"\uFFFD");
  EXPECT_EQ(wce::fromUtf8("\xC0\xAF"), u"\uFFFD\uFFFD");  // 0xC0 never starts a sequence
  // A lead byte with its continuation bytes yields a single replacement even when the sequence is
  // overlong. Only a byte that can never lead is replaced on its own, as in the line above.
  EXPECT_EQ(wce::fromUtf8("\xE0\x80\xAF"), u"\uFFFD");    // overlong '/'
  EXPECT_EQ(wce::fromUtf8("\xED\xA0\x80"), u"\uFFFD");    // encoded surrogate
  EXPECT_EQ(wce::fromUtf8("\xE2\x82"), u"\uFFFD");        // cut short
}

TEST(Text, CodePointsReplaceMalformedBytesAsUtf16Does) {
  EXPECT_EQ(wce::codePointsOf("a\xC3\xA9\xF0\x9F\x98\x80"), U"a\u00E9\U0001F600");
  // The same three faults give the same count of replacements that fromUtf8 gives.
  EXPECT_EQ(wce::codePointsOf("\xC0\xAF\xE2\x82"), U"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(wce::codePointsOf(""), U"");
}

TEST(Text, StrictUtf8ToUtf16RefusesWhatTheLossyFormReplaces) {
  EXPECT_EQ(wce::fromUtf8Strict("a\xC3\xA9\xF0\x9F\x98\x80"), u"a\u00E9\U0001F600");
  EXPECT_EQ(wce::fromUtf8Strict(""), u"");
  // Each input that the lossy form would replace makes the strict form return nothing, including a
  // stray continuation byte after valid text.
  for (const char* bad : {"\xFF", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80", "a\x80"})
    EXPECT_FALSE(wce::fromUtf8Strict(bad)) << bad;
}

TEST(Text, FoldCaseLowersEveryScriptAndKeepsSurrogates) {
  EXPECT_EQ(wce::foldCase(u"ABC xyz 019"), u"abc xyz 019");
  EXPECT_EQ(wce::foldCase(u"\u00C9T\u00C9 \u0394"), u"\u00E9t\u00E9 \u03B4");
  EXPECT_EQ(wce::foldCase(u"\U00010400"), u"\U00010428");  // Deseret capital long I
  // An unpaired surrogate passes through unchanged instead of being dropped.
  EXPECT_EQ(wce::foldCase(u"\xD800"), u"\xD800");
}

}  // namespace

TEST(TextTest, LossyConversionShowsStrayHalvesAsQuestionMarks) {
  EXPECT_EQ(wce::toUtf8Lossy(u"A\u00E9\u20AC\U0001F600"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // Built from code units, with a terminating zero, so that the two stray halves sit between
  // ordinary letters.
  const char16_t stray[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  EXPECT_EQ(wce::toUtf8Lossy(stray), "a?b?");
}
