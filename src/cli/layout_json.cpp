/*
 * Builds the JSON text of a layout set with a small writer. VisitLayout walks one record and hands
 * each field to the writer's methods, which append it to one growing string that Take returns at
 * the end. The writer makes only the members, so LayoutSetToJson adds each record's braces and the
 * array around them.
 */
#include "layout_json.h"

#include "model/layout_fields.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonValue>

namespace plk::cli {

namespace {

// A JSON document holds an array or an object, so the string travels in a one-element array: ["a"]
// loses its first and last byte and leaves "a", quotes included.
QString JsonString(const QString& s) {
    // QJsonDocument escapes exactly as JSON requires; strip the array brackets.
    const QByteArray a = QJsonDocument(QJsonArray{QJsonValue(s)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

class JsonWriter {
public:
    explicit JsonWriter(int indent) : indent_(indent) {}

    void Int(const char* name, int32_t v) { Field(name, QString::number(v)); }
    void Color(const char* name, int32_t v) { Field(name, QString::number(v)); }
    void Bool(const char* name, bool v) { Field(name, v ? "true" : "false"); }
    void Text(const char* name, const QString& v) { Field(name, JsonString(v)); }
    void BeginObject(const char* name) {
        Key(name);
        out_ += "{";
        ++indent_;
        // A new object has no member yet, so its first key takes no comma.
        first_ = true;
    }
    void EndObject() {
        --indent_;
        out_ += "\n" + Pad() + "}";
        // The closed object was itself a member of the outer one, so a key after it needs a comma,
        // even if the object was empty.
        first_ = false;
    }
    QString Take() { return out_; }

private:
    QString Pad() const { return QString(indent_ * 2, QLatin1Char(' ')); }
    void Key(const char* name) {
        if (!first_) out_ += ",";
        out_ += "\n" + Pad() + "\"" + QLatin1String(name) + "\": ";
        first_ = false;
    }
    void Field(const char* name, const QString& value) {
        Key(name);
        out_ += value;
    }

    int indent_;
    bool first_ = true;
    QString out_;
};

} // namespace

QString LayoutSetToJson(const TLayoutSet& layouts) {
    QString out = "[";
    const TButtonLayout* records[] = {&layouts.Default, &layouts.Over, &layouts.Down};
    for (int i = 0; i < 3; ++i) {
        // Level 2 puts the members four blanks in, below the record's brace at two.
        JsonWriter w(2);
        VisitLayout(*records[i], w);
        out += (i ? ",\n  {" : "\n  {") + w.Take() + "\n  }";
    }
    out += "\n]\n";
    return out;
}

} // namespace plk::cli
