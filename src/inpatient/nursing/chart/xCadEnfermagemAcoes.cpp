// The bottom bar: include, change, delete, confirm and cancel on the tab shown, the
// refusals of the read-only tabs, the first diarist note copied from the admission, the
// stay warning and the sepsis notice after a note is saved, and the audit box.
#include <QTabWidget>

#include "core/xMostraAuditoria.h"
#include "data/xDados.h"
#include "data/xIndicacaoSepse.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xRegrasEvolucao.h"
#include "inpatient/nursing/xRotaSepse.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::DefineAcoesAba(QWidget* aba, AcoesBarraEnfermagem acoes)
{
    d_->acoesAbas_.insert(aba, std::move(acoes));
}

bool TCad_Enfermagem::AbaSomenteLeitura() const
{
    // The physician page control decides, whatever top tab is shown.
    QWidget* medica = d_->PageControl2->currentWidget();
    const char* mensagem = nullptr;
    if (medica && medica == d_->TabInterconsultas)
        mensagem = "Está aba é somente para visualização das interconsultas\rFavor selecionar a aba correta antes de "
                   "tentar incluir\rum registro";
    else if (medica && medica == d_->tsLaudo)
        mensagem = "Está aba é somente para visualização de Resultado de Exames\rFavor selecionar a aba correta antes "
                   "de tentar incluir\rum registro";
    else if (medica && medica == d_->TabCCIH)
        mensagem = "Está aba é somente para visualização da CCIH\rFavor selecionar a aba correta antes de tentar "
                   "incluir\rum registro";
    if (!mensagem)
        return false;
    ui::Dialogs::information(QString::fromUtf8(mensagem));
    return true;
}

ui::DBRichEdit* TCad_Enfermagem::EditorDaAba() const
{
    QWidget* aba = AbaAtiva();
    if (!aba)
        return nullptr;
    for (ui::DBRichEdit* e : EditoresEvolucao())
        if (aba->isAncestorOf(e))
            return e;
    return nullptr;
}

void TCad_Enfermagem::IncluirClick()
{
    if (AbaSomenteLeitura())
        return;
    const auto acoes = d_->acoesAbas_.constFind(AbaAtiva());
    if (acoes != d_->acoesAbas_.constEnd() && acoes->Incluir) {
        acoes->Incluir();
        return;
    }
    if (CodigoCPS() <= 0)
        return;
    if (!Evolucao->active())
        Evolucao->open();
    Evolucao->append();
    if (d_->PageControl1->currentWidget() == d_->TabMedica && d_->PageControl2->currentWidget() == d_->TabDiarista) {
        const int notas = db::scalar(*Evolucao->database(),
                                     QStringLiteral("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPO = '2'"),
                                     {{"C", CodigoCPS()}}, Evolucao->transaction())
                              .toInt();
        if (notas == 0) {
            db::Statement q(*Evolucao->database(), Evolucao->transaction());
            q.setSql(QStringLiteral("SELECT FIRST 1 MOTIVO, HISTORICO, USOMEDICACAO, SUSPEITADIAG, PLANODIAG, PLANOTERAP\n"
                                    "FROM ADMISSAOMEDICA WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"));
            q.param("CODIGOCPS").setValue(CodigoCPS());
            q.execute();
            if (q.next()) {
                using WS_UNIDADE::texto;
                const TextosAdmissao a{texto(q.value(0)), texto(q.value(1)), texto(q.value(2)),
                                       texto(q.value(3)), texto(q.value(4)), texto(q.value(5))};
                q.close();
                const QString copia = TextoCopiaAdmissao(a);
                if (!copia.isEmpty() && ui::Dialogs::ask(QStringLiteral("Deseja Copiar Admissão para Primeira Evolução?")))
                    Evolucao->field(QStringLiteral("CONTEUDO")).setValue(copia);
            }
        }
    }
    if (ui::DBRichEdit* editor = EditorDaAba())
        editor->setFocus();
    else if (d_->PageControl1->currentWidget() == d_->Controle)
        FocaSinaisVitais();
}

void TCad_Enfermagem::AlterarClick()
{
    if (AbaSomenteLeitura())
        return;
    const auto acoes = d_->acoesAbas_.constFind(AbaAtiva());
    if (acoes != d_->acoesAbas_.constEnd() && acoes->Alterar) {
        acoes->Alterar();
        return;
    }
    if (!Evolucao->active() || Evolucao->isEmpty())
        return;
    Evolucao->edit();
    if (ui::DBRichEdit* editor = EditorDaAba())
        editor->setFocus();
}

void TCad_Enfermagem::ExcluirClick()
{
    if (AbaSomenteLeitura())
        return;
    const auto acoes = d_->acoesAbas_.constFind(AbaAtiva());
    if (acoes != d_->acoesAbas_.constEnd() && acoes->Excluir) {
        acoes->Excluir();
        return;
    }
    if (!Evolucao->active() || Evolucao->isEmpty())
        return;
    if (ui::Dialogs::ask(QStringLiteral("Excluir Registro?")))
        Evolucao->remove();
}

void TCad_Enfermagem::ConfirmarClick()
{
    if (assinando)
        return;
    const auto acoes = d_->acoesAbas_.constFind(AbaAtiva());
    if (acoes != d_->acoesAbas_.constEnd() && acoes->Confirmar) {
        acoes->Confirmar();
        return;
    }
    if (!WS_UNIDADE::editando(*Evolucao))
        return;
    VerificaDiarias();
    Evolucao->post();
    VerificaSepse();
}

void TCad_Enfermagem::NaoConfirmarClick()
{
    const auto acoes = d_->acoesAbas_.constFind(AbaAtiva());
    if (acoes != d_->acoesAbas_.constEnd() && acoes->Cancelar) {
        acoes->Cancelar();
        return;
    }
    if (!WS_UNIDADE::editando(*Evolucao))
        return;
    if (ui::Dialogs::ask(QStringLiteral("Cancelar Atualizações no Registro?"))) {
        Evolucao->cancel();
        if (Evolucao->active())
            Evolucao->refresh();
    }
}

void TCad_Enfermagem::VerificaDiarias()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (Evolucao->field(QStringLiteral("TIPO")).asString() != QLatin1String("2") || cps1.isEmpty() ||
        cps1.field(QStringLiteral("CODIGOPLA")).asInteger() != 3)
        return;
    // The attendance's own plan, not whichever one the shared list stands on.
    const QVariant familia = db::scalar(*Evolucao->database(),
                                        QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                                        {{"C", cps1.field(QStringLiteral("CONVENIO")).asInteger()}},
                                        Evolucao->transaction());
    if (!familia.isNull() && familia.toInt() == 10)
        return;
    DiariasInternamento d;
    d.diarias = cps1.field(QStringLiteral("DIARIA")).asInteger();
    d.prorrogadas = db::scalar(*Evolucao->database(),
                               QStringLiteral("SELECT COALESCE(SUM(DIARIAS), 0) FROM PRORROGACAO WHERE CODIGOCPS = :C"),
                               {{"C", CodigoCPS()}}, Evolucao->transaction())
                        .toInt();
    const QDate admissao = cps1.field(QStringLiteral("A_DATAFAT")).asDate();
    const QDate nota = Evolucao->field(QStringLiteral("DATAHORA")).asDate();
    d.internados = admissao.isValid() && nota.isValid() ? int(admissao.daysTo(nota)) : 0;
    if (const std::optional<QString> aviso = AvisoDiariasInternamento(d))
        ui::Dialogs::warning(*aviso);
}

void TCad_Enfermagem::VerificaSepse()
{
    const int nivel = NivelSepse(UltimaAvaliacaoSepse(*Evolucao->database(), Evolucao->transaction(), CodigoCPS(), true));
    if (!IndicaSepse(nivel))
        return;
    if (!d_->RotaSepse)
        d_->RotaSepse = new TRotaSepse(this);
    ui::Modal::exec(*d_->RotaSepse);
}

void TCad_Enfermagem::AuditoriaClick()
{
    if (!Evolucao->active() || Evolucao->isEmpty())
        return;
    auto campo = [this](const char* nome) { return Evolucao->field(QString::fromLatin1(nome)).asString(); };
    auto data = [this](const char* nome) {
        const db::Field& f = Evolucao->field(QString::fromLatin1(nome));
        return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    };
    MostraAuditoria(campo("USER1"), campo("USER2"), data("DATA1"), data("DATA2"), campo("IP"), campo("VERSAO"),
                    campo("IP1"), campo("VERSAO1"));
}
