// The blob codec and the portability layer's text functions.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "QuillmarLive/Online/Common/SSEncDec.h"
#include "QuillmarLive/Online/Common/XP_API.h"

// Goes by length and not by a terminator, so zero bytes are packed too. The codec allocates the
// blob and the caller frees it with delete[], hence the copy.
static std::string Pack(const std::string& bytes) {
    char* blob =
        SSEncDec_Bytes2Blob(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    std::string out = blob;
    delete[] blob;
    return out;
}

TEST(BlobCodec, SymbolCountsAndTheClosingSymbol) {
    struct Case {
        const char* text;
        size_t symbols;
    };
    // A symbol carries six bits, so n bytes need 8n / 6 symbols, rounded up: 4 bytes give 6. A
    // length divisible by three fills its symbols exactly and gets one more: 3 bytes give 4 + 1.
    // Empty text stays empty.
    for (Case c : {Case{"", 0}, Case{"a", 2}, Case{"ab", 3}, Case{"abc", 5}, Case{"abcd", 6}, Case{"abcde", 7},
                   Case{"abcdef", 9}}) {
        char* blob = SSEncDec_String2Blob(c.text);
        ASSERT_NE(blob, nullptr);
        EXPECT_EQ(std::strlen(blob), c.symbols) << c.text;
        if (c.symbols && std::strlen(c.text) % 3 == 0) {
            EXPECT_EQ(blob[c.symbols - 1], QMLive_SSEncDec_GetCharFromKeyByIndex(0));
        }
        delete[] blob;
    }
}

TEST(BlobCodec, BytesPackLeastSignificantBitFirst) {
    // 0xC3 = 11000011, 0xA9 = 10101001: the first symbol is 0xC3's low six bits (3), the second its top
    // two bits (3) under 0xA9's low four (9), the third 0xA9's top four (10).
    const std::string blob = Pack("\xC3\xA9");
    ASSERT_EQ(blob.size(), 3u);
    EXPECT_EQ(SSEncDec_GetKeyFromChar(blob[0]), 0x03);
    EXPECT_EQ(SSEncDec_GetKeyFromChar(blob[1]), 0x03 | (0x09 << 2));
    EXPECT_EQ(SSEncDec_GetKeyFromChar(blob[2]), 0x0A);
}

TEST(BlobCodec, RoundTripsRandomBytes) {
    std::mt19937 rng(5);
    for (int round = 0; round < 300; ++round) {
        // Lengths from 0 to 199 cover the empty input and the three remainders of a division by
        // three.
        std::string bytes(rng() % 200, '\0');
        for (char& b : bytes) b = static_cast<char>(rng());
        const std::string blob = Pack(bytes);
        // The spare byte gives even an empty input a real buffer.
        std::vector<unsigned char> back(bytes.size() + 1);
        int n =
            SSEncDec_Blob2Bytes(blob.data(), static_cast<int>(blob.size()), back.data(), static_cast<int>(back.size()));
        ASSERT_EQ(n, static_cast<int>(bytes.size()));
        EXPECT_EQ(std::string(back.begin(), back.begin() + n), bytes);
    }
}

TEST(BlobCodec, RefusesWhatItNeverWrites) {
    // Eight bytes: the 16 symbols of the last case carry 96 bits, which is 12 bytes.
    unsigned char out[8];
    EXPECT_EQ(SSEncDec_Blob2Bytes("ab+c", 4, out, sizeof out), -1);               // outside the alphabet
    EXPECT_EQ(SSEncDec_Blob2Bytes("B", 1, out, sizeof out), -1);                  // stray bits
    EXPECT_EQ(SSEncDec_Blob2Bytes("AAAAAAAAAAAAAAAA", 16, out, sizeof out), -1);  // more than out holds
}

TEST(PortabilityLayer, FieldSplittingIsBoundedByTheDestination) {
    // Room for three characters and the terminator.
    char dst[4];
    // Fields count from 0 and an empty one gives -1, just like one past the end.
    EXPECT_EQ(XP_API_PARSE_DATA("a||c", dst, sizeof dst, 1, '|'), -1);
    EXPECT_STREQ(dst, "");
    // The return value is the position where the field starts: 'c' is at index 3.
    EXPECT_EQ(XP_API_PARSE_DATA("a||c", dst, sizeof dst, 2, '|'), 3);
    EXPECT_STREQ(dst, "c");
    EXPECT_EQ(XP_API_PARSE_DATA("a|", dst, sizeof dst, 5, '|'), -1);
    EXPECT_EQ(XP_API_PARSE_DATA("x|abcdefgh|y", dst, sizeof dst, 1, '|'), 2);
    EXPECT_STREQ(dst, "abc");  // cut to the destination
    char* whole = nullptr;
    // This form allocates the whole field, so nothing is cut, and the caller frees it with
    // delete[].
    EXPECT_EQ(XP_API_PARSE_DATA_NEW("x|abcdefgh|y", &whole, 1, '|'), 2);
    EXPECT_STREQ(whole, "abcdefgh");
    delete[] whole;
}

TEST(PortabilityLayer, TextFunctions) {
    char text[] = "  ab ";
    // Blanks are removed at the front; the one at the end stays.
    EXPECT_STREQ(XP_API_STRTRIM(text), "ab ");
    // With a length of 2 the differing third letter is not looked at; -1 compares the whole texts.
    EXPECT_EQ(XP_API_STRICMP("ABC", "abd", 2), 0);
    EXPECT_NE(XP_API_STRICMP("ABC", "abd", -1), 0);
    EXPECT_EQ(XP_API_STRICMP(nullptr, "a", 1), -1);
    char digits[8];
    EXPECT_STREQ(XP_API_ITOA(-255, digits, sizeof digits, 16), "-FF");
    EXPECT_STREQ(XP_API_ITOA(0, digits, sizeof digits, 10), "0");
    testing::internal::CaptureStdout();
    // "%x" is not a known format here: it prints as "x" and takes no argument, so the 5 goes to
    // "%d". A null text prints nothing.
    XP_DEBUG_OUT("%x%d|%s|%s", 5, "k", static_cast<const char*>(nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "x5|k|");
}

TEST(PortabilityLayer, ServerNamesThatCouldLeaveTheirFolderAreRefused) {
    for (const char* bad : {"", "../x", "a/b", "a\\b", "..", ".hidden", "a\nb", "c:d"})
        EXPECT_FALSE(XP_API_IS_SAFE_FILE_NAME(bad)) << bad;
    // Two dots inside a name are harmless; a name is refused when it begins with a dot.
    for (const char* good : {"s12-2010-01-01 10@20", "Trophy-3.png", "a..b"})
        EXPECT_TRUE(XP_API_IS_SAFE_FILE_NAME(good)) << good;
}
