// The Morse fall-risk scale: six items, added on every choice and again before storing.
#pragma once

#include "inpatient/scales/xEscala.h"

class TMORSE : public TEscala {
    Q_OBJECT
public:
    explicit TMORSE(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
};
