// The Braden pressure-injury risk scale: six items added just before storing.
#pragma once

#include "inpatient/scales/xEscala.h"

class TBRADEN : public TEscala {
    Q_OBJECT
public:
    explicit TBRADEN(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
};
