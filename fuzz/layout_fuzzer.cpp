// The layout reader: 3780 bytes whose counted strings all fit their fields
// read as three records that write back to the same bytes, and whose layout
// document (as `plakorin-cli info` prints it) reads back as the same
// document; any other bytes are refused with the reason.
#include "fuzz_support.h"
#include "model/layout_document.h"
#include "model/layout_file.h"
#include "model/layout_validation.h"
#include "platform/safe_file.h"

namespace {

// Whether a length byte exceeds its string's capacity, told from the file
// offsets of the strings (record offset, capacity) rather than the structs.
bool SomeStringOverlong(const uint8_t* data) {
    constexpr struct {
        int offset, capacity;
    } kStrings[] = {{0, 70}, {126, 75}, {210, 75}, {294, 70}, {428, 4}, {433, 4}};
    for (int record = 0; record < 3; ++record)
        for (const auto& s : kStrings)
            if (data[record * 1260 + s.offset] > s.capacity) return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plk::fuzz::Check;
    const QByteArray bytes = plk::fuzz::Bytes(data, size);
    const QString name = QStringLiteral("input.PL4");
    const auto layouts = plk::ParseLayoutFile(bytes, name);
    if (size < size_t(plk::kLayoutFileSize)) {
        Check(!layouts && layouts.message() == plk::kReadBeyondEnd,
              "a short file reads beyond its end");
        return 0;
    }
    Check(bool(layouts) != SomeStringOverlong(data),
          "exactly the records with an overlong string are refused");
    if (!layouts) {
        Check(layouts.message() == plk::NotALayoutMessage(name), "a refusal names the file");
        return 0;
    }
    Check(plk::SerializeLayoutFile(*layouts) == bytes.left(plk::kLayoutFileSize),
          "a layout writes back byte for byte");

    const QByteArray json = plk::LayoutDocumentJson(*layouts);
    const auto back = plk::ParseLayoutDocument(json);
    Check(bool(back), "the layout's document reads back");
    if (back) Check(plk::LayoutDocumentJson(*back) == json, "and writes the same document again");
    return 0;
}
