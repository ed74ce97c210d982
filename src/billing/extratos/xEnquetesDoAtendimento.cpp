#include "billing/extratos/xEnquetesDoAtendimento.h"

#include <QDateTime>

#include "billing/extratos/xFormQuestao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

QList<int> EnquetesPendentes(int codigopac, const QDate& dataAtendimento)
{
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(QStringLiteral(
        "SELECT E.INDICE FROM ENQUETE E WHERE E.VALIDADE >= CURRENT_TIMESTAMP AND E.PUBLICO = 'Paciente' "
        "AND E.DATA <= :ATENDIMENTO AND NOT EXISTS (SELECT 1 FROM QUESTIONARIO Q WHERE Q.USUARIO = :PACIENTE "
        "AND Q.ENQUETE = E.INDICE AND (COALESCE(E.FREQUENCIA, 0) <= 0 OR Q.DATA > CURRENT_DATE - E.FREQUENCIA)) "
        "ORDER BY E.ORDEM, E.INDICE"));
    st.param(QStringLiteral("ATENDIMENTO")).setValue(QDateTime(dataAtendimento, QTime(23, 59, 59)));
    st.param(QStringLiteral("PACIENTE")).setValue(codigopac);
    st.execute();
    QList<int> enquetes;
    while (st.next())
        enquetes << st.value(0).toInt();
    return enquetes;
}

bool PerguntaEnquetes(QWidget& dono, int codigopac, const QDate& dataAtendimento)
{
    const QList<int> enquetes = EnquetesPendentes(codigopac, dataAtendimento);
    if (enquetes.isEmpty())
        return true;
    auto* form = dono.findChild<TFormQuestao*>(QStringLiteral("FormQuestao"), Qt::FindDirectChildrenOnly);
    if (!form)
        form = new TFormQuestao(&dono);
    for (const int enquete : enquetes) {
        const QVariantMap e = agenda::Linha(*Dados, QStringLiteral("SELECT * FROM ENQUETE WHERE INDICE = :I"),
                                            {{QStringLiteral("I"), enquete}});
        // The first two answers always; the others only when given.
        QStringList respostas;
        for (int nivel = 1; nivel <= 10; ++nivel) {
            const QVariant texto = e.value(QStringLiteral("NIVEL%1").arg(nivel));
            if (nivel > 2 && (texto.isNull() || texto.toString().trimmed().isEmpty()))
                continue;
            respostas << QStringLiteral("&%1 - ").arg(nivel <= 2 ? nivel - 1 : nivel) + texto.toString().trimmed();
        }
        form->Enquete = enquete;
        form->Usuario = codigopac;
        form->DataOpi = dataAtendimento.toString(QStringLiteral("dd/MM/yyyy"));
        form->Pergunta->setText(e.value(QStringLiteral("TITULO")).toString());
        form->PoeRespostas(respostas);
        if (ui::Modal::exec(*form) != QDialog::Accepted) {
            ui::Dialogs::error(QStringLiteral("É Obrigatório o Preenchimento do Questionário..."));
            return false;
        }
    }
    return true;
}
