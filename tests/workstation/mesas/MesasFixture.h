// The main window after a login, with stand-ins for the desks that its shortcuts and menu
// open: each records how it was asked to open and whether it holds an edit.
#pragma once

#include <QMdiArea>

#include "platform/db/Transaction.h"

#include "workstation/listas/ListasFixture.h"
#include "data/xFichaQuestionario.h"

namespace mesastest {

struct MesaFalsa {
    int aberturas = 0;
    int mostras = 0;
    int ultimoAtendimento = 0;
    bool emEdicao = false;
    QList<bool> conclusoes;

    void liga(MesaPrincipal& m)
    {
        m.Abre = [this](QMdiArea&, int codigocps) {
            ultimoAtendimento = codigocps;
            return ++aberturas == 1;
        };
        m.Mostra = [this](QMdiArea&) { ++mostras; };
        m.EmEdicao = [this] { return emEdicao; };
        m.Conclui = [this](bool grava) {
            conclusoes << grava;
            emEdicao = false;
        };
    }
};

inline QList<MesaPrincipal*> todasAsMesas()
{
    return {&MesaCPSMed(),   &MesaAdmissao(), &MesaNotaMed(),      &MesaEnfermagem(),       &MesaNotaExame(),
            &MesaBoletimCirurgico(), &MesaAlta(), &MesaAPAC(),     &MesaAihpROC(),          &MesaHemocomponentes(),
            &MesaRegulacao(), &MesaProrrogacao(), &MesaBoletim(),  &MesaVisita(),           &MesaCoronaVirus()};
}

class Mesas : public listastest::Listas {
protected:
    void SetUp() override
    {
        Listas::SetUp();
        enfermaria = ala("ENFERMARIA");
    }

    void TearDown() override
    {
        for (MesaPrincipal* m : todasAsMesas())
            *m = {};
        for (auto* f : {&MostraResultadoExames(), &MostraConsultaPrecos(), &MostraClasseRisco(), &MostraMudarDados(),
                        &MostraFiltroMarcacaoCir(), &MostraAviso(), &MostraInformeConsultorio()})
            *f = nullptr;
        FichaProntuario() = {};
        Listas::TearDown();
    }

    // The window made and the user 7 logged in as the real start does it: the first
    // activation arms the login, the paint runs it.
    void entraNoSistema()
    {
        Principal = new TPrincipal;
        modal.answer<TSenha>([this](TSenha& s) {
            ++logins;
            s.w_Codigo->setText("7");
            s.ChecaCodigo();
            s.Password->setText("abc");
            s.PanelLogarClick();
        });
        Principal->FormActivate();
        Principal->FormPaint();
        ASSERT_EQ(Principal->UsuarioEmUso, "7");
    }

    // What the window's transaction wrote, seen by the test's own connection.
    static void grava() { SGBD->TransFatura->commitRetaining(); }

    // An inpatient attendance of a new patient.
    int internado(const QString& nome, const QVariantMap& paciente = {}, const QVariantMap& atendimento = {})
    {
        const int pac = this->paciente(nome, QDate(1980, 5, 17), paciente);
        QVariantMap c{{"CODIGO", 1}, {"A_CODIGO1", 1}};
        for (auto it = atendimento.cbegin(); it != atendimento.cend(); ++it)
            c.insert(it.key(), it.value());
        return internacao(pac, leito(enfermaria, "L-" + nome.left(4)), 2, c);
    }

    void pega(int cps)
    {
        Principal->AbreLeitoPac();
        ASSERT_TRUE(Principal->LeitoPac->locate("CODIGOCPS", cps));
        Principal->DBGridPacientesDblClick();
        ASSERT_EQ(Principal->pacienteatual, cps);
    }

    // The pick of any attendance, as a list or a picker of another desk makes it.
    void escolhe(int cps)
    {
        TPrincipal::EscolhaAtendimento e;
        e.nome = db::scalar(db(), "SELECT P.A_NOME FROM CPS1 C JOIN PACIENTE P ON P.CODIGOPAC = C.CODIGOPAC "
                                  "WHERE C.CODIGOCPS = :C", {{"C", cps}}).toString();
        e.codigocps = cps;
        e.codigopac = db::scalar(db(), "SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toLongLong();
        Principal->EscolheAtendimento(e);
    }

    int enfermaria = 0;
    int logins = 0;
};

}  // namespace mesastest
