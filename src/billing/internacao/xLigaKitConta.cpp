#include "billing/internacao/xLigaKitConta.h"

#include "billing/pricing/xLancaKitConta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "reception/record/xRegistroAtendimento.h"

void LigaKitConta()
{
    // The record's save when the record is open (it runs every check and write of a save);
    // otherwise the header is posted by itself, as the package inclusion does without the
    // record.
    conta::SalvaAtendimentoKit() = [] {
        if (RegistroAtendimento* registro = RegistroAtendimento::Aberto())
            registro->ActGravarExecute();
        else
            Dados->CPS1->post();
    };
}
