// The Maddox phlebitis grade: one grade from 1 to 4, copied to the score before storing.
#pragma once

#include "inpatient/scales/xEscala.h"

class TMADOX : public TEscala {
    Q_OBJECT
public:
    explicit TMADOX(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
    // The intensity text of a grade; empty for any other value.
    static QString Descricao(const QVariant& resultado);
};
