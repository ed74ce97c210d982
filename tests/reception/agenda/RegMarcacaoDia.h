// The appointment book as the tests open it: created, on one professional's day.
#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <memory>

#include "data/xDados.h"
#include "platform/ui/testing/DiaNoCalendario.h"
#include "reception/agenda/xRegMarcacao.h"

namespace regmarcacaotestes {

inline std::unique_ptr<TRegMarcacao> AbreODia(int medico, const QDate& dia)
{
    auto f = std::make_unique<TRegMarcacao>();
    f->FormCreate();
    f->w_Codigo->setText(QString::number(medico));
    f->w_CodigoExit();
    ui::testing::clicaNoDia(*f->w_Data, dia);
    return f;
}

// What a test left typed in the shared appointment dataset goes.
inline void CancelaMarcacao()
{
    if (Dados && Dados->Marcacao->active() && Dados->Marcacao->state() != db::State::Browse)
        Dados->Marcacao->cancel();
}

}  // namespace regmarcacaotestes
