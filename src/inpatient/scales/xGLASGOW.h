// The Glasgow coma scale: eye opening, verbal and motor responses, added at Confirmar.
#pragma once

#include "inpatient/scales/xEscala.h"

// The three items; the compact form words the verbal answers shorter.
QList<ItemEscala> ItensGlasgow(bool compacto);
// The caption of the option chosen, empty for an unanswered item.
QString LegendaEscolhida(const ItemEscala& item, const QVariant& valor);

class TGLASGOW : public TEscala {
    Q_OBJECT
public:
    explicit TGLASGOW(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
};
