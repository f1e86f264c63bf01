// The layout document reader: any text is refused with a message or read as
// three records whose document reads back as itself.
#include "fuzz_support.h"
#include "model/layout_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plk::fuzz::Check;
    const QByteArray bytes = plk::fuzz::Bytes(data, size);
    const auto read = plk::ParseLayoutDocument(bytes, QStringLiteral("/fuzz"));
    if (!read) {
        Check(!read.message().isEmpty(), "a refused document says why");
        return 0;
    }
    const QByteArray json = plk::LayoutDocumentJson(*read, QStringLiteral("/fuzz"));
    const auto again = plk::ParseLayoutDocument(json, QStringLiteral("/fuzz"));
    Check(bool(again), "a document read once reads again");
    if (again)
        Check(plk::LayoutDocumentJson(*again, QStringLiteral("/fuzz")) == json,
              "to the same document");
    return 0;
}
