// The Barthel index: ten items; the total is computed wherever it is shown and never stored.
#pragma once

#include "inpatient/scales/xEscala.h"

class TBARTHEL : public TEscala {
    Q_OBJECT
public:
    explicit TBARTHEL(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
    int& AvalicaoEnf = AvaliacaoEnf;   // the name the chart uses for this form
};
