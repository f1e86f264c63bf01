#pragma once
// The language a page of buttons is written in, as the user names it with a
// BCP 47 language tag ("ar", "de-CH", "zh-Hant-TW"): the page's lang
// attribute, and its reading direction, right to left for the languages and
// scripts written that way.
#include <QString>

namespace plk {

// True for text of a language tag's shape: a language subtag, then script,
// region, variants, extensions and private use in their order, or a private
// use tag alone ("x-klingon"); at most 64 characters. Whether the subtags
// are registered is not checked: browsers take unknown ones as they stand.
bool IsLanguageTag(const QString& tag);

// True when `tag` (of a language tag's shape) is written right to left: its
// script subtag decides when it has one (Arab, Hebr, Thaa, Syrc, Nkoo, ...),
// else its language (ar, he, fa, ur, yi, ps, sd, ug, dv, ckb, ...).
bool IsRightToLeftLanguage(const QString& tag);

} // namespace plk
