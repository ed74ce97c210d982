// The Ramsay sedation scale: one grade from 1 to 6, which is the score.
#pragma once

#include "inpatient/scales/xEscala.h"

class TRAMSAY : public TEscala {
    Q_OBJECT
public:
    explicit TRAMSAY(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
};
