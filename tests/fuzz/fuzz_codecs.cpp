// The codecs and number readers on any text: hex pairs decode to what they encode, a checksum
// is two upper-case hex digits, strict integers and four-digit tests agree with each other.
#include "ZoOrbilite.h"
#include "fuzzinput.h"
#include "orbiliterules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFuzzInput in(data, size);
    const QByteArray bytes = in.Rest();
    const QString text = QString::fromLatin1(bytes);

    const TByteArray decoded = HexToBytes(bytes);
    if (!decoded.isEmpty())
        FUZZ_CHECK(decoded.toHex().toUpper() == bytes.toUpper());

    const QString checksum = StrChecksum(text);
    FUZZ_CHECK(checksum.size() == 2 && checksum == checksum.toUpper());
    FUZZ_CHECK(HexPairValue(checksum[0].toLatin1(), checksum[1].toLatin1()) ==
               BytesChecksum(bytes));
    FUZZ_CHECK(BytesToStr(bytes) == text);

    int value = 0;
    if (IsFourDigits(text)) {
        FUZZ_CHECK(StrToIntStrict(text, value));
        FUZZ_CHECK(value >= 0 && value <= 9999);
    }
    if (StrToIntStrict(text, value)) {
        bool ok = false;
        FUZZ_CHECK(text.toLongLong(&ok) == value && ok);
    }
    FUZZ_CHECK(MaskDecimals(text) <= qMax<qsizetype>(text.size(), 0));
    FUZZ_CHECK(TypeLetter(quint8(bytes.isEmpty() ? 0 : bytes[0])).size() <= 1);
    return 0;
}
