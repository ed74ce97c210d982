// The NIX perineal-skin risk scale: four items added just before storing.
#pragma once

#include "inpatient/scales/xEscala.h"

class TNIX : public TEscala {
    Q_OBJECT
public:
    explicit TNIX(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
};
