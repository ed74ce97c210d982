// The Fugulin care-dependency scale: twelve items from 4 (most dependent) to 1, added at Confirmar.
#pragma once

#include "inpatient/scales/xEscala.h"

class TFUGULIN : public TEscala {
    Q_OBJECT
public:
    explicit TFUGULIN(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
};
