#include "page_language.h"

#include <QRegularExpression>
#include <QStringList>

namespace plk {

namespace {

// RFC 5646's langtag and privateuse productions; the irregular grandfathered
// tags ("i-klingon") are left out, since their modern forms exist.
const QRegularExpression& TagShape() {
    static const QRegularExpression shape(
        QStringLiteral("^(?:(?:[a-z]{2,3}(?:-[a-z]{3}){0,3}|[a-z]{4,8})" // language, extlang
                       "(?:-[a-z]{4})?"                                  // script
                       "(?:-(?:[a-z]{2}|[0-9]{3}))?"                     // region
                       "(?:-(?:[a-z0-9]{5,8}|[0-9][a-z0-9]{3}))*"        // variants
                       "(?:-[0-9a-wy-z](?:-[a-z0-9]{2,8})+)*"            // extensions
                       "(?:-x(?:-[a-z0-9]{1,8})+)?"                      // private use
                       "|x(?:-[a-z0-9]{1,8})+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return shape;
}

} // namespace

bool IsLanguageTag(const QString& tag) {
    return tag.size() <= 64 && TagShape().match(tag).hasMatch();
}

bool IsRightToLeftLanguage(const QString& tag) {
    const QStringList subtags = tag.toLower().split(QLatin1Char('-'));
    if (subtags.first() == QLatin1String("x")) return false;
    // A script subtag is the first four-letter subtag after the language
    // and its extended subtags.
    for (qsizetype i = 1; i < subtags.size() && subtags[i].size() != 1; ++i) {
        const QString& s = subtags[i];
        if (s.size() == 4 && s.at(0).isLetter()) {
            static const QStringList kRtlScripts = {"adlm", "arab", "aran", "hebr", "mand",
                                                    "mend", "nkoo", "rohg", "samr", "syrc",
                                                    "syre", "syrj", "syrn", "thaa", "yezi"};
            return kRtlScripts.contains(s);
        }
    }
    static const QStringList kRtlLanguages = {"ar", "arc", "ckb", "dv",  "fa",  "glk", "he",  "iw",
                                              "ji", "ks",  "lrc", "mzn", "nqo", "pnb", "prs", "ps",
                                              "sd", "syr", "ug",  "ur",  "yi",  "sdh"};
    return kRtlLanguages.contains(subtags.first());
}

} // namespace plk
