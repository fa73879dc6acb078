#include "jsonkeys.h"

#include <QList>
#include <QSet>

namespace {
// One open object or array; `Keys` only for objects.
struct TContainer {
    bool IsObject = false;
    bool ExpectKey = false; // the next string in this object is a key
    QSet<QString> Keys;
};

char At(const QByteArray& json, qsizetype pos) {
    return pos < json.size() ? json[pos] : '\0';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The string that starts at the quote at `pos`, decoded to UTF-16 code units; `pos` ends one
// past its closing quote. Escaped surrogate pairs stay as their two units, as they decode.
QString ReadString(const QByteArray& json, qsizetype& pos) {
    QByteArray raw; // UTF-8 between escapes
    QString text;
    for (++pos; pos < json.size() && json[pos] != '"'; ++pos) {
        if (json[pos] != '\\') {
            raw += json[pos];
            continue;
        }
        text += QString::fromUtf8(std::exchange(raw, {}));
        const char escaped = At(json, ++pos);
        switch (escaped) {
        case 'b':
            text += u'\b';
            break;
        case 'f':
            text += u'\f';
            break;
        case 'n':
            text += u'\n';
            break;
        case 'r':
            text += u'\r';
            break;
        case 't':
            text += u'\t';
            break;
        case 'u': {
            char16_t unit = 0;
            for (int i = 0; i < 4; ++i)
                unit = char16_t(unit * 16 + HexValue(At(json, ++pos)));
            text += QChar(unit);
            break;
        }
        default:
            text += QLatin1Char(escaped); // " \ /
        }
    }
    ++pos;
    return text + QString::fromUtf8(raw);
}
} // namespace

QString FirstDuplicateKey(const QByteArray& json) {
    QList<TContainer> open;
    for (qsizetype pos = 0; pos < json.size();) {
        const char c = json[pos];
        if (c == '"') {
            const QString text = ReadString(json, pos);
            if (!open.isEmpty() && open.last().IsObject && open.last().ExpectKey) {
                TContainer& object = open.last();
                object.ExpectKey = false;
                if (object.Keys.contains(text))
                    return text;
                object.Keys.insert(text);
            }
            continue;
        }
        if (c == '{' || c == '[')
            open.append({c == '{', c == '{', {}});
        else if ((c == '}' || c == ']') && !open.isEmpty())
            open.removeLast();
        else if (c == ',' && !open.isEmpty() && open.last().IsObject)
            open.last().ExpectKey = true;
        ++pos;
    }
    return {};
}
