// The layout reader: any 3780 bytes read as three records that write back
// to the same bytes, and whose layout document (as `plakorin-cli info`
// prints it) reads back as the same document.
#include "fuzz_support.h"
#include "model/layout_document.h"
#include "model/layout_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plk::fuzz::Check;
    const QByteArray bytes = plk::fuzz::Bytes(data, size);
    const auto layouts = plk::ParseLayoutFile(bytes);
    Check(bool(layouts) == (size >= size_t(plk::kLayoutFileSize)),
          "exactly the short files are refused");
    if (!layouts) return 0;
    Check(plk::SerializeLayoutFile(*layouts) == bytes.left(plk::kLayoutFileSize),
          "a layout writes back byte for byte");

    const QByteArray json = plk::LayoutDocumentJson(*layouts);
    const auto back = plk::ParseLayoutDocument(json);
    Check(bool(back), "the layout's document reads back");
    if (back) Check(plk::LayoutDocumentJson(*back) == json, "and writes the same document again");
    return 0;
}
