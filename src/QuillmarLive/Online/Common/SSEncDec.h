// The blob codec that packs every request text before it travels as the "b" value. The client and
// the local service (tools/kvservice) share this one definition of the alphabet and the packing.
#pragma once

// The 64 symbols, one per 6-bit value: the URL-safe Base64 alphabet of RFC 4648, so that a blob
// needs no escaping in a query or a form body.
extern const char kSSEncDecAlphabet[65];

char QMLive_SSEncDec_GetCharFromKeyByIndex(int value);
// The value of a symbol, -1 for a character outside the alphabet.
int SSEncDec_GetKeyFromChar(char symbol);

// A new[] zero-terminated blob of the text; the caller frees it. Null when no memory can be had.
char* SSEncDec_String2Blob(const char* text);
// The same packing over n bytes that may hold zeros.
char* SSEncDec_Bytes2Blob(const unsigned char* bytes, int n);
// Unpacks length symbols into out (room for outSize bytes): the byte count, or -1 for a symbol outside
// the alphabet, stray bits left over at the end, or more bytes than out holds.
int SSEncDec_Blob2Bytes(const char* blob, int length, unsigned char* out, int outSize);
