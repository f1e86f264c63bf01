#pragma once
// The caption list of export-multiple, read from its file (or standard
// input) as the batch takes its lines, so that no list, however long, is
// held whole. The file is read twice: once to count its lines and to see
// whether it is UTF-8 (else it is read as Windows-1252, the whole file
// alike), then line by line for the batch. Standard input is first copied
// to an unnamed temporary file, which goes with the process.
#include "export/caption_lines.h"
#include "platform/result.h"

#include <QString>
#include <QStringDecoder>
#include <memory>

namespace plk::cli {

class CaptionFile final : public TCaptionSource {
public:
    // Caption lists are limited to what a person could type; the limit keeps
    // a wrong file (a disk image) from taking the batch's time and disk.
    static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

    // `name` "-" reads standard input. Fails for a file that cannot be read
    // or is larger than kMaxBytes.
    static Result<std::unique_ptr<CaptionFile>> Open(const QString& name);
    ~CaptionFile() override;

    qsizetype Count() const override { return count_; }
    // Back to the first line, for another reading of the whole list.
    Status Rewind();
    bool Next(QString& line) override;
    Status Failure() const override { return failure_; }

private:
    class Lines;
    CaptionFile();

    int fd_ = -1;
    std::unique_ptr<Lines> lines_;
    bool utf8_ = true;
    bool first_ = true;
    qsizetype count_ = 0;
    qsizetype taken_ = 0;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    Status failure_;
};

} // namespace plk::cli
