// The attendance record opened on one fixture attendance of the fixture's plan, with the
// look-up dialogs scripted and the rights rows a test grants.
#pragma once

#include <QDate>
#include <QMdiArea>

#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace registrocpstest {

class CadCPSRegistro : public dadostest::ProgramaTest {
protected:
    static constexpr int kConvenio = 5;
    static constexpr int kMedico = 45;

    CadCPSRegistro() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        TCad_CPS::Destroi();
        DestroiConsultaCID();
        DestroiConsulta();
        DestroiConsultaMedicos();
        delete area;
        Ganchos_CadCPS() = {};
        PodeLancarContaInternamento = false;
        BloqueiaClassificacaoFatura = false;
        ProgramaTest::TearDown();
    }
    int atendimento(const QVariantMap& colunas = {})
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        return insereAtendimento(pac, kMedico, QDate(2026, 3, 2), colunas);
    }
    TCad_CPS& abreEm(int codigocps)
    {
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // A right of the menu programs (ACESSOSM) for the fixture's user.
    void direito(const char* programa, const QVariantMap& colunas = {})
    {
        QVariantMap c{{"OPERADOR", kUsuario}, {"PROGRAMA", QString::fromUtf8(programa)}};
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "ACESSOSM", c);
        db().defaultTransaction().commitRetaining();
        // The rights rows the module keeps for the logged user, read again.
        db::DataSet& acessos = *Dados->Acesso;
        acessos.close();
        acessos.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
        acessos.open();
    }
    // A restriction of the system's own rights table (ACESSOSX).
    void restricao(const char* programa)
    {
        support::insertRow(db(), "ACESSOSX", {{"OPERADOR", kUsuario}, {"PROGRAMA", QString::fromUtf8(programa)}});
        db().defaultTransaction().commitRetaining();
    }
    static QColor fundo(const QWidget* w) { return w->palette().color(QPalette::Base); }

    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

}  // namespace registrocpstest
