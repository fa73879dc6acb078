#pragma once

// Takes a fuzz input apart: small numbers and byte runs off the front, the rest as one block.

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

class TFuzzInput {
public:
    TFuzzInput(const uint8_t* data, size_t size) : Data(data), Left(size) {}

    // A number from 0 to max (0 when the input is used up).
    int Number(int max) {
        if (Left == 0 || max <= 0)
            return 0;
        --Left;
        return *Data++ % (max + 1);
    }
    // Up to maxLength bytes, the length taken from the input first.
    QByteArray Bytes(int maxLength) {
        const size_t length = std::min<size_t>(size_t(Number(maxLength)), Left);
        QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(length));
        Data += length;
        Left -= length;
        return bytes;
    }
    // Exactly length bytes, padded with '0' where the input runs out.
    QByteArray Fixed(int length) {
        const size_t taken = std::min<size_t>(size_t(length), Left);
        QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(taken));
        Data += taken;
        Left -= taken;
        return bytes.leftJustified(length, '0');
    }
    QString Text(int maxLength) { return QString::fromLatin1(Bytes(maxLength)); }
    QByteArray Rest() {
        QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Left));
        Data += Left;
        Left = 0;
        return bytes;
    }
    bool Empty() const { return Left == 0; }

private:
    const uint8_t* Data;
    size_t Left;
};

// Stops the run with a message when a property that must hold does not.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);         \
            abort();                                                                               \
        }                                                                                          \
    } while (false)
