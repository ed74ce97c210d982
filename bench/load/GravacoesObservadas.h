// The keys a dataset's posts drew, as each insert returned them, noted before the rules
// after the post run: those rules commit the row and then read the account again, so a
// failure among them may come after the row was stored. The rules come back on every way out.
#pragma once

#include <QVariantList>

#include "platform/db/DataSet.h"

class TGravacoesObservadas {
public:
    explicit TGravacoesObservadas(db::DataSet& ds);
    ~TGravacoesObservadas();
    TGravacoesObservadas(const TGravacoesObservadas&) = delete;
    TGravacoesObservadas& operator=(const TGravacoesObservadas&) = delete;

    QVariantList indices;

private:
    db::DataSet& ds_;
    db::DataSet::Event regras_;
};
