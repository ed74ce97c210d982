// The RASS sedation-agitation scale: one choice from +4 to -5, which is the score.
#pragma once

#include "inpatient/scales/xEscala.h"

class TRASS : public TEscala {
    Q_OBJECT
public:
    explicit TRASS(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
    int& AvalicaoEnf = AvaliacaoEnf;   // the name the chart uses for this form
    // The description of a level; empty for none.
    static QString Texto(const QVariant& resultado);
};
