/*
 * Makes a button's image file names from a state word and either a number or a stem, and keeps the
 * stems of one batch apart. A caption is folded to a stem, the stem is hashed, and its key is
 * entered in a table that refuses a key it holds; a refused stem is tried again with a number
 * behind it. Table and numbers carry over from call to call, so the same captions in another order
 * can get other names.
 */
#include "button_file_name.h"

#include <QCryptographicHash>

namespace plk {

QString TButtonFileName::For(const QString& word) const {
    if (Stem.isEmpty()) return Prefix + word + QString::number(Index);
    return Stem + QLatin1Char('-') + word;
}

QString TButtonFileName::Image(const QString& word, const QString& extension, int scale) const {
    const QString density = scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString();
    return For(word) + density + extension;
}

QString CaptionFileStem(const QString& captionText) {
    const QString folded = captionText.normalized(QString::NormalizationForm_KD);
    QString stem;
    bool gap = false;
    for (const QChar c : folded) {
        const QChar::Category category = c.category();
        // The accents NFKD takes apart from their letters.
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        const char16_t u = c.toLower().unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
            // A gap is written when the next kept character arrives, so a run of others gives one
            // hyphen and the ends get none: " Café & Bar!" becomes "cafe-bar".
            if (gap && !stem.isEmpty()) stem += QLatin1Char('-');
            gap = false;
            stem += QChar(u);
        } else {
            gap = true;
        }
    }
    if (stem.size() > kMaxCaptionStem) {
        // The cut can fall just behind a hyphen, which then has to go too.
        stem.truncate(kMaxCaptionStem);
        while (stem.endsWith(QLatin1Char('-')))
            stem.chop(1);
    }
    return stem;
}

namespace {

uint64_t KeyOf(const QString& name) {
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1);
    uint64_t key = 0;
    for (int i = 0; i < 8; ++i)
        key = key << 8 | uint8_t(hash[i]);
    return key == 0 ? 1 : key; // 0 marks a free entry
}

} // namespace

bool TCaptionFileNames::Add(uint64_t key) {
    // Growing first keeps half the entries free, so the probing below ends at a 0. With 32 names
    // in 64 entries, 2 * 33 > 64 doubles the table.
    if (2 * (used_ + 1) > keys_.size()) Grow();
    // The size starts at 64 and doubles, so it is a power of two and the mask picks a valid entry.
    const size_t mask = keys_.size() - 1;
    size_t i = size_t(key) & mask;
    while (keys_[i] != 0) {
        if (keys_[i] == key) return false;
        i = (i + 1) & mask;
    }
    keys_[i] = key;
    ++used_;
    return true;
}

void TCaptionFileNames::Grow() {
    std::vector<uint64_t> old = std::move(keys_);
    keys_.assign(std::max<size_t>(64, old.size() * 2), 0);
    const size_t mask = keys_.size() - 1;
    // A key's place depends on the mask, so the old keys are probed afresh; they are distinct
    // already and need no comparison.
    for (const uint64_t key : old) {
        if (key == 0) continue;
        size_t i = size_t(key) & mask;
        while (keys_[i] != 0)
            i = (i + 1) & mask;
        keys_[i] = key;
    }
}

QString TCaptionFileNames::Next(const QString& captionText, int index) {
    QString stem = CaptionFileStem(captionText);
    // This stem can be taken as well: after a caption "Button 2", an empty second caption becomes
    // "button-2-2".
    if (stem.isEmpty()) stem = QStringLiteral("button-%1").arg(qint64(index) + 1);
    const uint64_t key = KeyOf(stem);
    if (Add(key)) return stem;
    // Numbered from where the last button of this stem stopped, so that a
    // list of one caption a million times takes no longer than others.
    uint32_t& next = numbers_.try_emplace(key, 2).first->second;
    // A numbered name may belong to another caption: after "Home 2" and "Home", a second "Home"
    // finds "home-2" taken and gets "home-3".
    for (;; ++next) {
        const QString numbered = stem + QLatin1Char('-') + QString::number(next);
        if (Add(KeyOf(numbered))) {
            ++next;
            return numbered;
        }
    }
}

} // namespace plk
