/*
 * Wraps the dataset's afterPost for this object's lifetime, storing each post's INDICE before
 * passing the dataset to the saved handler.
 */
#include "GravacoesObservadas.h"

TGravacoesObservadas::TGravacoesObservadas(db::DataSet& ds) : ds_(ds), regras_(ds.afterPost)
{
    ds_.afterPost = [this](db::DataSet& d) {
        indices << d.returnedValues().value(QStringLiteral("INDICE"));
        if (regras_)
            regras_(d);
    };
}

TGravacoesObservadas::~TGravacoesObservadas()
{
    ds_.afterPost = regras_;
}
