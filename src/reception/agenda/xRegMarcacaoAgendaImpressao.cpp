// "Imprimir Agenda por Profissional": the agenda the book shows (the chosen professional's
// day with the grid's condition and order), in the report the professional and the kind of
// book call for.
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QToolButton>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/ui/FlowLayout.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/xRelMarcacao.h"
#include "reception/xRelMarcacaoInterno.h"
#include "reception/xRelMarcacaoLaudo.h"
#include "reception/xRelMarcacaoRetrato.h"

namespace {
namespace WS_UNIDADE {

// The agenda's line `indice` without its leading `palavra`; the values its parameters
// hold go into `valores`.
QString linhaDaAgenda(db::DataSet& m, int indice, const char* palavra, QVariantMap& valores)
{
    // A query with fewer lines yields an empty text. Otherwise, "WHERE MARCACAO.DATA = :DATA" with
    // the word WHERE returns "MARCACAO.DATA = :DATA" and adds the value of DATA to valores, so the
    // report can run the condition by itself.
    QString linha = m.sql().lines().size() > indice ? m.sql().line(indice).trimmed() : QString();
    linha.remove(QRegularExpression(QStringLiteral("^") + QString::fromLatin1(palavra) + QStringLiteral("\\s+"),
                                    QRegularExpression::CaseInsensitiveOption));
    for (int i = 0; i < m.params().count(); ++i) {
        const db::Param& p = m.params().at(i);
        // Parameters that this line doesn't mention are left out. Calls for different lines may
        // share one map, which then gathers the values of them all.
        if (linha.contains(QLatin1Char(':') + p.name(), Qt::CaseInsensitive))
            valores.insert(p.name(), p.value());
    }
    return linha;
}

}  // namespace WS_UNIDADE
}  // namespace

void TRegMarcacao::montaImpressaoAgenda()
{
    // Both widgets are created on Tela1 and move into the print row only if that row exists and is
    // laid out by a FlowLayout.
    SpeedButton6 = nomeia(new QToolButton(Tela1), "SpeedButton6");
    SpeedButton6->setText(QStringLiteral("Imprimir Agenda por Profissional"));
    SpeedButton6->setToolTip(QStringLiteral("Imprimir Agenda por Profissional"));
    CheckBox1 = nomeia(new QCheckBox(QStringLiteral("Direto p/ Impressora"), Tela1), "CheckBox1");
    // Beside the print by plan, first in its row.
    if (auto* fila = Tela1->findChild<QWidget*>(QStringLiteral("PanelImpressosAgenda"));
        fila && dynamic_cast<ui::FlowLayout*>(fila->layout())) {
        // The static_cast relies on the dynamic_cast in the condition above, which has already
        // established the layout's type.
        auto* linha = static_cast<ui::FlowLayout*>(fila->layout());
        linha->insertWidget(0, SpeedButton6);
        linha->insertWidget(1, CheckBox1);
    }
    ui::connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
}

// Edits and posts every listed slot that has no patient, except those with STATUS 4 or with ESTADO
// "Ï" or "B". It works on the rows now loaded in Marcacao and ends on the slot that was current
// before.
void TRegMarcacao::regravaHorariosSemPaciente()
{
    db::DataSet& m = *Dados->Marcacao;
    // The position is remembered by NUMERO, because a row index could point to another slot once
    // the agenda has been read again. With an empty agenda it stays invalid and nothing is
    // restored.
    const QVariant atual = m.isEmpty() ? QVariant() : m.field(QStringLiteral("NUMERO")).value();
    // The rows are chosen first: a post may read the agenda again.
    QVariantList numeros;
    for (m.first(); !m.eof(); m.next()) {
        const QString estado = m.field(QStringLiteral("ESTADO")).asString();
        if (m.field(QStringLiteral("PACIENTE")).asString().isEmpty() && m.field(QStringLiteral("STATUS")).asInteger() != 4 &&
            estado != QStringLiteral("\u00CF") && estado != QLatin1String("B"))
            numeros << m.field(QStringLiteral("NUMERO")).value();
    }
    for (const QVariant& numero : numeros) {
        // A slot that is no longer in the agenda after an earlier post is passed over.
        if (!m.locate(QStringLiteral("NUMERO"), numero))
            continue;
        m.edit();
        // The field receives its own value, so the row is written again with the same patient
        // text.
        m.field(QStringLiteral("PACIENTE")).setValue(m.field(QStringLiteral("PACIENTE")).value());
        limpaRetornoDoCadastro();
        m.post();
    }
    // Back to the slot the user stood on.
    if (atual.isValid())
        m.locate(QStringLiteral("NUMERO"), atual);
}

// Chooses among four reports, and the first match wins: the portrait one for a professional whose
// TRANSPORTE is "S", the general one when the book is not for exams, and for exams either the
// Laudo or the Interno one, according to the AgendaSol parameter. Each is prepared, given its
// footer and then printed or previewed.
void TRegMarcacao::SpeedButton6Click()
{
    namespace u = WS_UNIDADE;
    if (w_Medicos->currentIndex() < 0) {
        ui::Dialogs::information(
            QStringLiteral("Para Imprimir o relatório é necessário\rprimeiro selecionar um Profissional"));
        w_Medicos->setFocus();
        throw db::Abort();
    }
    const bool direto = CheckBox1->isChecked();
    // The printer or preview choice is read once and applied here, so all the reports obey the
    // check box alike.
    const auto imprime = [direto](report::Report& r) {
        if (direto)
            r.print();
        else
            r.preview();
    };
    // The footer provider may not be installed, and calling an empty std::function would throw; a
    // default footer is used then.
    const RodapeFichasMarcacao rodape =
        TextoRodapeFichasMarcacao() ? TextoRodapeFichasMarcacao()() : RodapeFichasMarcacao{};
    const auto moldura = [&rodape](TRelMolduraMarcacao& r) {
        r.w_Rodape1->caption = rodape.nomeEmpresa;
        r.w_Rodape2->caption = rodape.site;
    };
    db::DataSet& m = *Dados->Marcacao;
    const QDate dia = w_Data->selectedDate();
    QVariantMap valores;
    const QString condicao = u::linhaDaAgenda(m, 4, "WHERE", valores);

    const bool transporte = PesquisaMed && PesquisaMed->active() && !PesquisaMed->isEmpty() &&
                            PesquisaMed->field(QStringLiteral("TRANSPORTE")).asString() == QLatin1String("S");
    if (transporte) {
        // This report lives for a single print, while the others are created on first use and
        // kept. It is also the one that is handed the agenda's ORDER BY line.
        TRelMarcacaoRetrato retrato(*Dados);
        retrato.Prepara(condicao, valores, dia, dia, u::linhaDaAgenda(m, 5, "ORDER BY", valores));
        moldura(retrato);
        imprime(retrato);
        return;
    }

    if (!EMarcacaoDeExames(windowTitle())) {
        if (!RelMarcacao)
            RelMarcacao = std::make_shared<TRelMarcacao>(*Dados);
        const bool mudaTitulo = ValorParametro("MudarTituloRelMarcacao").trimmed() == QLatin1String("S");
        if (mudaTitulo && windowTitle() == QLatin1String("Marcacao de Consultas"))
            RelMarcacao->w_Titulo->caption = QStringLiteral("Listagem de Atendimento");
        RelMarcacao->Prepara(condicao, valores, dia, dia);
        moldura(*RelMarcacao);
        // Set on every print, because the kept report would otherwise hold the choice of the
        // previous one.
        RelMarcacao->xTelefone = BoxTelefone->isChecked();
        imprime(*RelMarcacao);
        if (mudaTitulo && windowTitle() == QStringLiteral("Marcação de Consultas"))
            RelMarcacao->w_Titulo->caption = QStringLiteral("Relatório de Marcação de Consulta");
        return;
    }

    // The rewrite comes before the report is prepared, so the report is built after the posts. The
    // condition was copied earlier and does not depend on the current row.
    if (ValorParametro("SemDicomMarcacaoExames").trimmed() == QLatin1String("S"))
        regravaHorariosSemPaciente();
    if (!RelMarcacaoLaudo)
        RelMarcacaoLaudo = std::make_shared<TRelMarcacaoLaudo>(*Dados);
    if (ValorParametro("AgendaSol").trimmed() != QLatin1String("S")) {
        RelMarcacaoLaudo->Prepara(condicao, valores, dia, dia);
        moldura(*RelMarcacaoLaudo);
        imprime(*RelMarcacaoLaudo);
        return;
    }
    if (!RelMarcacaoInterno)
        RelMarcacaoInterno = std::make_shared<TRelMarcacaoInterno>(*Dados);
    // PreparaHoje takes no arguments: neither the agenda's condition nor the calendar's date is
    // passed to this report.
    RelMarcacaoInterno->PreparaHoje();
    moldura(*RelMarcacaoInterno);
    imprime(*RelMarcacaoInterno);
}
