// The layout reader: any 3780 bytes read as three records that write back
// to the same bytes, and whose JSON (as `plakorin-cli info` prints it) is a
// well-formed array of three objects.
#include "cli/layout_json.h"
#include "fuzz_support.h"
#include "model/layout_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plk::fuzz::Check;
    const QByteArray bytes = plk::fuzz::Bytes(data, size);
    const auto layouts = plk::ParseLayoutFile(bytes);
    Check(bool(layouts) == (size >= size_t(plk::kLayoutFileSize)), "exactly the short files are refused");
    if (!layouts) return 0;
    Check(plk::SerializeLayoutFile(*layouts) == bytes.left(plk::kLayoutFileSize),
          "a layout writes back byte for byte");

    const QString json = plk::cli::LayoutSetToJson(*layouts);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &error);
    Check(error.error == QJsonParseError::NoError, "the JSON parses");
    Check(doc.isArray() && doc.array().size() == 3, "the JSON holds three records");
    for (const auto& record : doc.array())
        Check(record.isObject() && !record.toObject().isEmpty(), "each record is an object with fields");
    return 0;
}
