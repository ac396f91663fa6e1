#pragma once
// The bytes the machine sends, turned into the text the log shows, free of
// any widget (QtCore only).
//
// The machine's replies come in reads of any size, cut anywhere. Decoding
// them read by read gives the same text as decoding the whole stream at once:
//   - UTF-8: a character whose bytes are split between reads comes out whole,
//     with the read that completes it. Bytes that are not UTF-8 come out as
//     U+FFFD, one for each longest run that begins a character and is then
//     broken off; the byte that broke it off is read afresh.
//   - Line ends: CR LF, a lone CR and a lone LF each end one line and come out
//     as one "\n", also when the CR and the LF of a pair arrive in different
//     reads.
// Nothing else is changed.
//
// (QStringDecoder is not used: in Qt 6.4 it drops the ASCII byte that
// follows a broken-off sequence when the sequence began in an earlier read.)

#include <QByteArrayView>
#include <QString>

namespace perciva::machine {

class ReplyDecoder {
public:
    // The text that these bytes complete (possibly empty).
    QString decode(QByteArrayView bytes);

private:
    void put(QString &text, char32_t c);

    // The character being read: its bits so far, how many continuation bytes
    // it still needs and the range the next one must lie in.
    char32_t partial_ = 0;
    int needed_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
    bool afterCR_ = false; // the last character out was a CR's line end
};

} // namespace perciva::machine
