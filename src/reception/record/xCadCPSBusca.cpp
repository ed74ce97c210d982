// Going to another attendance by its key, by the patient's name, by guide number or from
// the requested-exams list; the appointment book of the attendance and the worklist.
#include <algorithm>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

// Takes the record to another attendance by reopening the header dataset CPS1 under a different
// WHERE clause. The searches collect a key (typed code, patient look-up, guide number or the row
// of the exams list) and hand moveCabecalho a lambda that does the reopening. Where the typed key
// may match nothing, the same lambda warns and reopens on a fallback attendance, so the empty
// result is dealt with inside the move. The last two handlers stay on the current attendance: one
// checks its appointment link, the other passes its code to the worklist.
const QString kNaChave = QStringLiteral("WHERE CPS1.CODIGOCPS = :CODIGOCPS");

// The active test comes first, so isEmpty is asked only of an open dataset.
bool vazio(const db::DataSet& cps)
{
    return !cps.active() || cps.isEmpty();
}

}  // namespace

void TCad_CPS::BotaoCodigoClick()
{
    // The question about items in edit comes before the prompt, while the account being left is
    // still the one shown.
    ofereceItensEmEdicao(
        QStringLiteral("Atenção. Você esta saindo da conta atual\nExiste item de Procedimento em Edição..\n"));
    // Read before the header is reopened: this is the code to go back to when the typed one is not
    // found.
    const QString anterior = priv->DBEdit1->text().trimmed();
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!resposta)
        return;
    // Text that is not a number, or that overflows, leaves numero false; zero and negatives are
    // turned away too. " 1234 " is trimmed and goes on as 1234, while "12a" ends here with the
    // header untouched.
    bool numero = false;
    const qint64 chave = resposta->trimmed().toLongLong(&numero);
    if (!numero || chave <= 0)
        return;
    db::DataSet& cps = *Dados->CPS1;
    moveCabecalho([&] {
        reabreCabecalho(kNaChave, {{QStringLiteral("CODIGOCPS"), chave}});
        if (!vazio(cps))
            return;
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        qint64 volta = anterior.toLongLong();
        if (!priv->lbFiltro->text().isEmpty()) {
            // The newest attendance the active filter admits.
            db::DataSet& lista = *Dados->CPSPesquisa;
            // Starting from 0 tells an empty list apart: nothing exceeds it and volta keeps the
            // earlier code. Codes 410, 455 and 432 give 455, whatever order the list is in.
            qint64 maior = 0;
            // Bound controls are detached while the loop walks the list, and must be attached
            // again before leaving the block.
            lista.disableControls();
            for (lista.first(); !lista.eof(); lista.next())
                maior = std::max(maior, lista.field(QStringLiteral("CODIGOCPS")).value().toLongLong());
            lista.enableControls();
            if (maior > 0)
                volta = maior;
        }
        reabreCabecalho(kNaChave, {{QStringLiteral("CODIGOCPS"), volta}});
    });
}

void TCad_CPS::BotaoNomeClick()
{
    ofereceItensEmEdicao(
        QStringLiteral("Atenção. Você esta saindo da conta atual,\nExiste item de Procedimento em Edição.\n"));
    if (!ConsultaAPac)
        CriaConsultaAPac();
    ConsultaAPac->setWindowTitle(QStringLiteral("Cadastro de CPS"));
    // The look-up window is kept between calls, so its result is reset first; otherwise a "1" left
    // by an earlier choice would count as a choice now.
    ConsultaAPac->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*ConsultaAPac);
    const qint64 chave = ConsultaAPac->Resultado->text() == QLatin1String("1")
                             ? static_cast<qint64>(ConsultaAPac->CodigoCPSno())
                             : 0;
    if (chave == 0)
        return;
    // The pages are brought up to date only after the move, when CPS1 already holds the chosen
    // attendance.
    moveCabecalho([&] { reabreCabecalho(kNaChave, {{QStringLiteral("CODIGOCPS"), chave}}); });
    AtualizarPageControl();
}

void TCad_CPS::DBGrid4DblClick()
{
    if (vazio(*priv->Exames))
        return;
    // Copied out before the move, so the lambda does not depend on where the exams list stands by
    // then.
    const QVariant chave = priv->Exames->field(QStringLiteral("CODIGOCPS")).value();
    moveCabecalho([&] { reabreCabecalho(kNaChave, {{QStringLiteral("CODIGOCPS"), chave}}); });
}

void TCad_CPS::SpeedButton13Click()
{
    // The guide number is compared as typed, as text and without trimming; cancelling or an empty
    // answer ends here.
    const std::optional<QString> guia = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Nº da Guia..."));
    if (!guia || guia->isEmpty())
        return;
    db::DataSet& cps = *Dados->CPS1;
    moveCabecalho([&] {
        reabreCabecalho(QStringLiteral("WHERE CPS1.A_GUIA = :A_GUIA"), {{QStringLiteral("A_GUIA"), *guia}});
        if (!vazio(cps))
            return;
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        // GEN_ID with step 0 reads the generator without advancing it, giving the last code handed
        // out. That code may have no row, for example after an abandoned insertion, and then the
        // highest stored code is used.
        reabreCabecalho(QStringLiteral("WHERE CPS1.CODIGOCPS = GEN_ID(GEN_CPS1, 0)"), {});
        if (vazio(cps))
            reabreCabecalho(QStringLiteral("WHERE CPS1.CODIGOCPS = (SELECT MAX(CODIGOCPS) FROM CPS1)"), {});
    });
}

void TCad_CPS::SpeedButton18Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!vazio(cps) && !cps.field(QStringLiteral("MARCACAO")).isNull()) {
        // A null result means the appointment the attendance points to no longer has a row, and
        // only then is the question asked.
        const QVariant existe =
            db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT NUMERO FROM MARCACAO WHERE NUMERO = :NUMERO"),
                       {{QStringLiteral("NUMERO"), cps.field(QStringLiteral("MARCACAO")).value()}},
                       Dados->conexoes().TransFatura);
        if (existe.isNull() &&
            ui::Dialogs::message(ui::Confirmation,
                                 QStringLiteral("Não Existe Marcação Associada a este Atendimento\n"
                                                "Provavelmente o registro de marcação foi excluido\n"
                                                "Deseja realizar a desassociação com o Atendimento?"),
                                 {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes) {
            // Only a header at rest needs edit(); one already being edited or inserted takes the
            // change as it is.
            if (cps.state() == db::State::Browse)
                cps.edit();
            cps.field(QStringLiteral("MARCACAO")).clear();
            cps.post();
        }
    }
    // The appointment book opens in the same MDI area as the record, so it is skipped while the
    // record has no subwindow or is outside an area. It opens whatever was answered above.
    if (priv->janela_ && priv->janela_->mdiArea())
        TRegMarcacao::Abre(*priv->janela_->mdiArea());
}

void TCad_CPS::Button5Click()
{
    db::DataSet& cps = *Dados->CPS1;
    if (!vazio(cps))
        Dados->WorklistDCM4CHEE(cps.field(QStringLiteral("CODIGOCPS")).asInteger());
}
