#include "replydecoder.h"

namespace perciva::machine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

void ReplyDecoder::put(QString &text, char32_t c)
{
    if (c == U'\n' && afterCR_) {
        afterCR_ = false; // the LF of a CR LF: that line has ended already
        return;
    }
    afterCR_ = c == U'\r';
    if (afterCR_)
        c = U'\n';
    if (c > 0xFFFF) {
        text += QChar::highSurrogate(c);
        text += QChar::lowSurrogate(c);
    } else {
        text += QChar(char16_t(c));
    }
}

QString ReplyDecoder::decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char signedByte : bytes) {
        const auto b = static_cast<unsigned char>(signedByte);
        if (needed_ > 0) {
            if (b >= low_ && b <= high_) {
                partial_ = (partial_ << 6) | (b & 0x3F);
                low_ = 0x80;
                high_ = 0xBF;
                if (--needed_ == 0)
                    put(text, partial_);
                continue;
            }
            // Broken off: the bytes so far stand for one U+FFFD, and this
            // byte starts afresh.
            needed_ = 0;
            put(text, kReplacement);
        }
        if (b < 0x80) {
            put(text, b);
        } else if (b >= 0xC2 && b <= 0xDF) {
            partial_ = b & 0x1F;
            needed_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            partial_ = b & 0x0F;
            needed_ = 2;
            // No overlong forms (E0) and no surrogates (ED).
            low_ = b == 0xE0 ? 0xA0 : 0x80;
            high_ = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            partial_ = b & 0x07;
            needed_ = 3;
            // No overlong forms (F0) and nothing past U+10FFFF (F4).
            low_ = b == 0xF0 ? 0x90 : 0x80;
            high_ = b == 0xF4 ? 0x8F : 0xBF;
        } else {
            put(text, kReplacement); // never in UTF-8 at this place
        }
    }
    return text;
}

} // namespace perciva::machine
