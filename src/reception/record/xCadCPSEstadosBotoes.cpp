// Buttons that follow the state of the inpatient account's fees and of the nutrition record:
// found by their names, since the account side and the internment page build them.
#include <QPushButton>

#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPSComponentes.h"

namespace {
namespace WS_UNIDADE {

void habilita(const QWidget& cadastro, std::initializer_list<const char*> nomes, bool habilitado)
{
    for (const char* nome : nomes)
        if (auto* b = cadcps::daConta<QWidget>(cadastro, nome))
            b->setEnabled(habilitado && (!b->property(cadcps::kPodeHabilitar).isValid() || b->property(cadcps::kPodeHabilitar).toBool()));
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPS::xInter31StateChange()
{
    // "Drena Exames", "Incluir Tratamento", "Filtrar Lançamentos", "Conta de Internamento":
    // only while neither the fees nor the materials of the period hold an open row.
    WS_UNIDADE::habilita(*this, {"SpeedButton1", "IncluirTrat", "SpeedButton8", "BitBtn7"},
                         !editando(*Dados->Inter3) && !editando(*Dados->Inter32));
}

void TCad_CPS::xInter32StateChange()
{
    xInter31StateChange();
}

void TCad_CPS::xCPSNUTStateChange()
{
    db::DataSet& nutricao = *Dados->CPSNUT;
    const bool navegando = nutricao.state() == db::State::Browse;
    // The change right of the program the record was opened as; the master user always.
    const bool altera = DireitosDoAcessoAtual().alterar;
    WS_UNIDADE::habilita(*this, {"AlteraNut"}, navegando && altera);
    WS_UNIDADE::habilita(*this, {"GravaNut", "CancelaNut"}, editando(nutricao));
}
