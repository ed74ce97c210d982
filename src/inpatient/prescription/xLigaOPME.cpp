// One OPME window per prescription window, kept while the prescription window exists and
// shown again on every click. New requests start with the attendance's patient: a request
// for no patient would serve nobody.
#include "inpatient/prescription/xLigaOPME.h"

#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xOPME.h"
#include "platform/db/Statement.h"

void LigaOPME()
{
    Ganchos_NotaMed().OPME = [](TCad_NotaMed& prescricao) {
        auto* janela = prescricao.findChild<TOPME*>(QStringLiteral("OPME"), Qt::FindDirectChildrenOnly);
        if (!janela)
            janela = new TOPME(prescricao.dados(), &prescricao);
        const int atendimento = prescricao.AtendimentoDoCabecalho();
        if (atendimento > 0) {
            TDados& d = prescricao.dados();
            const QVariant paciente =
                db::scalar(*d.conexoes().Fatura, QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                           {{QStringLiteral("C"), atendimento}}, d.conexoes().TransFatura);
            janela->CODIGOPAC = paciente.toInt();
            janela->NOMEPAC =
                db::scalar(*d.conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :P"),
                           {{QStringLiteral("P"), paciente}}, d.conexoes().TransFatura)
                    .toString();
        }
        janela->show();
        janela->raise();
        janela->activateWindow();
    };
}
