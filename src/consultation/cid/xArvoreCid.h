// The chapter tree of the CID-10 codes, built from the codes in code order: a code of one
// character opens a chapter; below it two-character groups (when the code after the
// chapter has two characters) or three-character categories, and so on down to the
// four-character subcategories.
#pragma once

#include <QString>
#include <utility>
#include <vector>

struct NoArvoreCid {
    QString texto;   // code + " - " + short description
    std::vector<NoArvoreCid> filhos;
};

// `codigos`: (CID10, DESCR) in CID10 order. A code whose length fits no level being filled
// closes that level; at the top, codes of more than one character are skipped.
std::vector<NoArvoreCid> MontaArvoreCid(const std::vector<std::pair<QString, QString>>& codigos);
