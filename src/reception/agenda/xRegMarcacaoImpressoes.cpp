// The book's prints of the loaded agenda and of the selected appointment: the agenda by
// plan (or the attended list, or the patient identification sheet), the agenda
// configuration, the plan summary and the patient's attendance history.
#include <QAction>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "core/xObrigatoriosConvenio.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/reports/xFichaATDBRUQ.h"
#include "reception/xFichasMarcacaoBlocos.h"
#include "reception/xMostraProntuario.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/xRelConfigAGENDA.h"
#include "reception/xRelMarcacao2.h"
#include "reception/xRelMarcacaoRetrato2.h"

namespace {
namespace WS_UNIDADE {

// Turns the open appointment dataset, its current row and its filter, into printed or previewed
// reports. montaImpressoes has to run first: it creates the buttons and the check box and connects
// the four commands. Each handler reads its input through the helpers in WS_UNIDADE or from the
// query behind the professional list, and stops with a message when a plan or patient it needs is
// not there. The reports and the record viewer are created on first use and kept, so whatever the
// last use left in them has to be set again. SpeedButton17Click chooses among three reports by
// installation parameters, and its identification sheet branch may also change the appointment's
// status.
RodapeFichasMarcacao rodapes()
{
    // TextoRodapeFichasMarcacao() hands back a callable that may be unset; the second pair of
    // parentheses runs it. Without one the footers come from a default-built structure.
    return TextoRodapeFichasMarcacao() ? TextoRodapeFichasMarcacao()() : RodapeFichasMarcacao{};
}

// The appointment dataset's filter line without its WHERE, and the values it binds.
QString condicaoDaAgenda(db::DataSet& m, QVariantMap& valores)
{
    // The filter is found by position: index 4, the fifth line of the SQL, must hold the whole
    // WHERE clause. Rearranging the lines of that SQL breaks the prints. With four lines or fewer
    // the condition is empty and no value is collected.
    QString condicao = m.sql().lines().size() > 4 ? m.sql().line(4).trimmed() : QString();
    condicao.remove(QRegularExpression(QStringLiteral("^WHERE\\s+"), QRegularExpression::CaseInsensitiveOption));
    for (int i = 0; i < m.params().count(); ++i) {
        const db::Param& p = m.params().at(i);
        // Parameters that serve another part of the SQL are left out, so the report gets values
        // just for the names its condition mentions.
        if (condicao.contains(QLatin1Char(':') + p.name(), Qt::CaseInsensitive))
            valores.insert(p.name(), p.value());
    }
    return condicao;
}

// A line of the professional list in the configuration's own names.
QString nomesDaConfiguracao(QString linha, const char* palavra)
{
    // Trimmed first because the pattern is anchored at the start; an indented "  WHERE M.X = 1"
    // would otherwise keep its keyword.
    linha = linha.trimmed();
    linha.remove(QRegularExpression(QStringLiteral("^") + QString::fromLatin1(palavra) + QStringLiteral("\\s+"),
                                    QRegularExpression::CaseInsensitiveOption));
    // The aliases of the list's query become full table names. The word boundary protects longer
    // names: "M.NOME" turns into "MEDICOS.NOME", while "ITEM.NOME" stays, since no boundary
    // precedes its M.
    linha.replace(QRegularExpression(QStringLiteral("\\bM\\.")), QStringLiteral("MEDICOS."));
    linha.replace(QRegularExpression(QStringLiteral("\\bE\\.")), QStringLiteral("ESPECIALIDADE."));
    return linha;
}

// No dataset, a closed one and an empty one all give an empty string, so callers need a single
// isEmpty() test before they use the value.
QString campo(const char* nome)
{
    db::DataSet* m = Dados->Marcacao;
    if (!m || !m->active() || m->isEmpty())
        return {};
    return m->field(QString::fromLatin1(nome)).asString().trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

// Tela1, Tela2 and the two menu actions must exist before this runs, as the new controls are
// parented to the pages and the actions are connected here.
void TRegMarcacao::montaImpressoes()
{
    SpeedButton17 = new QToolButton(Tela1);
    SpeedButton17->setObjectName(QStringLiteral("SpeedButton17"));
    SpeedButton17->setText(QStringLiteral("Imprimir Agenda por Convênio"));
    SpeedButton17->setToolTip(QStringLiteral("Imprimir Agenda por Convênio"));
    CheckBox2 = new QCheckBox(QStringLiteral("Direto p/ Impressora"), Tela1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    // Without the panel or its layout the button and the check box still exist as children of
    // Tela1 and are still connected; they are just not placed in a layout.
    if (auto* painel = Tela1->findChild<QWidget*>(QStringLiteral("PanelImpressosAgenda")); painel && painel->layout()) {
        painel->layout()->addWidget(SpeedButton17);
        painel->layout()->addWidget(CheckBox2);
    }
    BtConfigAgenda = new QPushButton(QStringLiteral("Imprimir Configuração da Agenda "), Tela2);
    BtConfigAgenda->setObjectName(QStringLiteral("BtConfigAgenda"));
    if (Tela2->layout())
        Tela2->layout()->addWidget(BtConfigAgenda);
    ui::connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
    ui::connect(BtConfigAgenda, &QPushButton::clicked, this, [this] { BtConfigAgendaClick(); });
    ui::connect(InformaessoConvnio1, &QAction::triggered, this, [this] { InformaessoConvnio1Click(); });
    ui::connect(ExibirPronturio1, &QAction::triggered, this, [this] { ExibirPronturio1Click(); });
}

// The order of the tests is the precedence: "Acumpuntura" wins over the identification sheet, and
// the sheet wins over the agenda by plan. The first two branches return, so one click gives one
// report.
void TRegMarcacao::SpeedButton17Click()
{
    namespace u = WS_UNIDADE;
    const bool direto = CheckBox2->isChecked();
    const auto imprime = [direto](report::Report& r) {
        if (direto)
            r.print();
        else
            r.preview();
    };
    const RodapeFichasMarcacao rodape = u::rodapes();
    db::DataSet& m = *Dados->Marcacao;
    const QDate dia = w_Data->selectedDate();

    if (ValorParametro("Acumpuntura").trimmed() == QLatin1String("S")) {
        if (!RelMarcacaoRetrato2)
            RelMarcacaoRetrato2 = std::make_shared<TRelMarcacaoRetrato2>(*Dados);
        QVariantMap valores;
        const QString condicao = u::condicaoDaAgenda(m, valores);
        // The selected day is passed as both ends of the period, so the print covers that single
        // day.
        RelMarcacaoRetrato2->Prepara(condicao, valores, dia, dia);
        RelMarcacaoRetrato2->w_Rodape1->caption = rodape.nomeEmpresa;
        RelMarcacaoRetrato2->w_Rodape2->caption = rodape.site;
        imprime(*RelMarcacaoRetrato2);
        return;
    }

    const QString ficha = ValorParametro("FichaPostoSaude").trimmed();
    // Either parameter turns the sheet on, but company type "4" overrules both: FichaPostoSaude =
    // "1" with TIPOEMPRESA = "4" falls through to the agenda by plan.
    const bool fichaIdentificacao = (ficha == QLatin1String("1") || ficha == QLatin1String("S") ||
                                     ValorParametro("FichaPostoSaude2").trimmed() == QLatin1String("S")) &&
                                    CampoFichaMarcacao(Dados->Empresas, "TIPOEMPRESA").trimmed() != QLatin1String("4");
    if (fichaIdentificacao) {
        const QString codigopac = u::campo("CODIGOPAC");
        // Stops before the UPDATE below, so a row without a patient code keeps its status.
        if (codigopac.isEmpty()) {
            ui::Dialogs::error(QStringLiteral("Impossivel Imprimir, Paciente sem codigo."));
            return;
        }
        if (!FichaATDBRUQ)
            FichaATDBRUQ = std::make_shared<TFichaATDBRUQ>();
        // The report object outlives the click, so its patient dataset may still be open on the
        // previous patient; it is closed before the parameter changes.
        FichaATDBRUQ->Pac->close();
        FichaATDBRUQ->Pac->param(QStringLiteral("codigopac")).setValue(codigopac.toInt());
        // Decided once, before the UPDATE moves the status from 1 to 2. The test after printing
        // needs this stored answer, because the refreshed row would then show 2.
        const bool registra = ValorParametro("ImpFichaIdentEGeraAted").trimmed() == QLatin1String("S") &&
                              m.field(QStringLiteral("STATUS")).asInteger() == 1;
        if (registra) {
            // Straight to the row with the change stamp, so that the audit tells who did it.
            Dados->ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET STATUS = 2, USER2 = :USUARIO, DATAUSER2 = :AGORA, "
                                             "IP1 = :IP, VERSAO1 = :VERSAO WHERE NUMERO = :NUMERO"),
                              {{QStringLiteral("USUARIO"), UsuarioEmUso()},
                               {QStringLiteral("AGORA"), QDateTime::currentDateTime()},
                               {QStringLiteral("IP"), IPLocal.left(16)},
                               {QStringLiteral("VERSAO"), VersaoPrograma.left(20)},
                               {QStringLiteral("NUMERO"), m.field(QStringLiteral("NUMERO")).asInteger()}});
            // The UPDATE bypassed the dataset, whose copy of the row still has the old status. In
            // any state but Browse the refresh is skipped, so that a row being edited is not
            // reread.
            if (m.state() == db::State::Browse)
                m.refresh();
        }
        FichaATDBRUQ->w_Rodape1->caption = rodape.nomeEmpresa + QLatin1Char(' ') + rodape.site;
        imprime(*FichaATDBRUQ);
        // Comes after the sheet was printed or previewed, and just for the print that registered
        // the attendance: printing the same row again finds STATUS 2 and skips it.
        if (registra && RegistraAtendimentoAposFicha)
            RegistraAtendimentoAposFicha();
        return;
    }

    if (!RelMarcacao2)
        RelMarcacao2 = std::make_shared<TRelMarcacao2>(*Dados);
    const bool mudaTitulo = ValorParametro("MudarTituloRelMarcacao").trimmed() == QLatin1String("S");
    if (mudaTitulo && windowTitle() == QLatin1String("Marcacao de Consultas"))
        RelMarcacao2->w_Titulo->caption = QStringLiteral("Listagem de Atendimento");
    QVariantMap valores;
    const QString condicao = u::condicaoDaAgenda(m, valores);
    RelMarcacao2->Prepara(condicao, valores, dia, dia);
    RelMarcacao2->w_Rodape1->caption = rodape.nomeEmpresa;
    RelMarcacao2->w_Rodape2->caption = rodape.site;
    imprime(*RelMarcacao2);
    if (mudaTitulo && windowTitle() == QStringLiteral("Marcação de Consultas"))
        RelMarcacao2->w_Titulo->caption = QStringLiteral("Relatório de Marcação de Consulta");
}

void TRegMarcacao::BtConfigAgendaClick()
{
    namespace u = WS_UNIDADE;
    if (!RelConfigAGENDA)
        RelConfigAGENDA = std::make_shared<TRelConfigAGENDA>(*Dados);
    const QStringList& linhas = IBQuery1->sql().lines();
    // As with the agenda, the clauses are found by position: index 2 of the professional query is
    // the WHERE and index 3 the ORDER BY. A line that is not there gives an empty text.
    const QString condicao = linhas.size() > 2 ? u::nomesDaConfiguracao(linhas[2], "WHERE") : QString();
    const QString ordem = linhas.size() > 3 ? u::nomesDaConfiguracao(linhas[3], "ORDER BY") : QString();
    QVariantMap valores;
    for (int i = 0; i < IBQuery1->params().count(); ++i) {
        const db::Param& p = IBQuery1->params().at(i);
        if (condicao.contains(QLatin1Char(':') + p.name(), Qt::CaseInsensitive))
            valores.insert(p.name(), p.value());
    }
    RelConfigAGENDA->Prepara(condicao, valores, ordem);
    const RodapeFichasMarcacao rodape = u::rodapes();
    RelConfigAGENDA->w_Rodape1->caption = rodape.nomeEmpresa;
    RelConfigAGENDA->w_Rodape2->caption = rodape.site;
    // This report opens in preview whatever CheckBox2 says; the direct print option belongs to
    // SpeedButton17Click.
    RelConfigAGENDA->preview();
}

void TRegMarcacao::InformaessoConvnio1Click()
{
    const QString convenio = WS_UNIDADE::campo("CONVENIO");
    // Covers both an agenda without a current row and a row without a plan.
    if (convenio.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Escolha um registro com convênio definido"));
        return;
    }
    ImprimeObrigatoriosConvenio(convenio.toInt());
}

void TRegMarcacao::ExibirPronturio1Click()
{
    const QString codigopac = WS_UNIDADE::campo("CODIGOPAC");
    if (codigopac.isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Escolha um registro com Paciente definido"));
        return;
    }
    // Built once with the book as its parent and reused, which is why the fields below are set on
    // each opening.
    if (!MostraProntuario)
        MostraProntuario = std::make_unique<TMostraProntuario>(*Dados, this);
    MostraProntuario->Marcacao = codigopac;
    // What a session's view left behind is not this patient's.
    MostraProntuario->xCodigocps.clear();
    // Null date and time, so the view does not keep the ones of an earlier opening.
    MostraProntuario->Data = QDate();
    MostraProntuario->Hora = QTime();
    ui::Modal::exec(*MostraProntuario);
}
