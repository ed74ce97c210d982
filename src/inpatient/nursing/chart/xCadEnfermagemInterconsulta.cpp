// "Interconsultas" of the physician tab: the interconsultation requests of the
// attendance, pending or answered, and their conclusion by the specialist.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xColunasGrade.h"
#include "inpatient/nursing/xItemContaEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

constexpr int LinhaCondicao = 6;

}  // namespace WS_UNIDADE
}  // namespace

// The dataset comes first because the grid and both text boxes bind to xInterconsulta. Nothing is
// opened here: AbreInterconsultas does the loading, and it reads the radio buttons created below,
// so it must not run before they exist.
void TCad_Enfermagem::CriaInterconsultas()
{
    Interconsulta = new db::DataSet(dados_.CPS1->database(), dados_.CPS1->transaction(), this);
    Interconsulta->setObjectName(QStringLiteral("Interconsulta"));
    Interconsulta->sql().setLines({
        "SELECT E2.SEQUENCIA, E2.A_NOTAMED, E2.A_DATA1, E2.A_DRENO, E1.CODIGOCPS, E2.PROGRAMADO, E1.A_MEDICOS,",
        "M.A_NOME AS NOMEMEDICO, E1.RESULTADO, E2.DATACOLETA, E2.URGENTE, E2.ESPECIALIDADE, E1.JUSTIFICATIVA,",
        "ES.NOME AS NOMEESPECIALIDADE, P.A_NOME AS NOMEPACIENTE, C.CODIGOPAC, E2.USERCOLETA",
        "FROM EXAMES2 E2 INNER JOIN EXAMES1 E1 ON (E1.A_NOTAMED = E2.A_NOTAMED)",
        "INNER JOIN CPS1 C ON (C.CODIGOCPS = E1.CODIGOCPS) INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)",
        "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = E1.A_MEDICOS) LEFT JOIN ESPECIALIDADE ES ON (ES.CODESP = E2.ESPECIALIDADE)",
        "WHERE E1.CODIGOCPS = :CODIGOCPS AND C.DATASAIDA IS NULL",
        "ORDER BY E2.A_DATA1, E2.USERCOLETA",
    });
    // The query joins several tables, but a post writes back just these two columns of EXAMES2. An
    // edited RESULTADO is not saved this way; ConcluirInterconsulta writes it to EXAMES1 with its
    // own statement.
    Interconsulta->modifySql() = QStringLiteral(
        "UPDATE EXAMES2 SET DATACOLETA = :DATACOLETA, USERCOLETA = :USERCOLETA WHERE SEQUENCIA = :OLD_SEQUENCIA");
    auto depois = [this](db::DataSet& i) {
        // The key is taken before the list is reopened, because closing the dataset loses the
        // current row.
        const QVariant chave = i.isEmpty() ? QVariant() : i.field(QStringLiteral("SEQUENCIA")).value();
        i.transaction()->commitWork();
        AbreInterconsultas();
        // The row may have left the list: under "Pendentes", a request that has just received a
        // USERCOLETA no longer matches the filter. The result of the search is not used, so that
        // case passes quietly.
        if (!chave.isNull())
            Interconsulta->locate(QStringLiteral("SEQUENCIA"), chave);
    };
    Interconsulta->afterPost = depois;
    xInterconsulta = new db::DataSource(Interconsulta, this);

    // Without the tab the widgets become children of the chart itself, and the layout block
    // further down is skipped.
    QWidget* pagina = d_->TabInterconsultas ? d_->TabInterconsultas : this;
    auto* escolha = new QGroupBox(QStringLiteral("Interconsultas"), pagina);
    auto* le = new QHBoxLayout(escolha);
    d_->InterPendentes = new QRadioButton(QStringLiteral("Pendentes"), escolha);
    d_->InterPendentes->setObjectName(QStringLiteral("InterPendentes"));
    // Checked before toggled is connected, so setting the default choice does not run the query.
    d_->InterPendentes->setChecked(true);
    d_->InterAvaliados = new QRadioButton(QStringLiteral("Já Avaliados"), escolha);
    d_->InterAvaliados->setObjectName(QStringLiteral("InterAvaliados"));
    d_->InterTodos = new QRadioButton(QStringLiteral("Todos"), escolha);
    d_->InterTodos->setObjectName(QStringLiteral("InterTodos"));
    for (QRadioButton* r : {d_->InterPendentes, d_->InterAvaliados, d_->InterTodos}) {
        le->addWidget(r);
        // Moving from one choice to another emits toggled twice, once for the button going off and
        // once for the one going on. Testing ligado reloads the list once per change.
        ui::connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            if (ligado)
                AbreInterconsultas();
        });
    }
    d_->Button1 = new QPushButton(QStringLiteral("Concluir Interconsulta"), pagina);
    d_->Button1->setObjectName(QStringLiteral("Button1"));
    le->addWidget(d_->Button1);
    d_->DBGridInterconsulta = new ui::DBGrid(xInterconsulta, pagina);
    d_->DBGridInterconsulta->setObjectName(QStringLiteral("DBGridInterconsulta"));
    d_->DBGridInterconsulta->setEditingEnabled(false);
    AdicionaColunasEnf(*d_->DBGridInterconsulta, {{"A_NOTAMED", "Id", 50},           {"A_DATA1", "Data", 110},
                   {"CODIGOCPS", "Atendimento", 70},  {"PROGRAMADO", "Programado p/", 110},
                   {"NOMEMEDICO", "Profissional Solicitante", 180}, {"DATACOLETA", "Realizado em", 110},
                   {"URGENTE", "Urgente!", 50},       {"NOMEESPECIALIDADE", "Especialidade", 150},
                   {"NOMEPACIENTE", "Nome Paciente", 200}, {"USERCOLETA", "Avaliado por", 70}});
    d_->w_Justificativa = new ui::DBRichEdit(xInterconsulta, QStringLiteral("JUSTIFICATIVA"), pagina);
    d_->w_Justificativa->setObjectName(QStringLiteral("w_Justificativa"));
    d_->w_Justificativa->setReadOnly(true);
    // Unlike the justification, this box is not made read-only: the specialist types the answer
    // here, and ConcluirInterconsulta reads it back from the widget.
    d_->w_ResultadoInterconsulta = new ui::DBRichEdit(xInterconsulta, QStringLiteral("RESULTADO"), pagina);
    d_->w_ResultadoInterconsulta->setObjectName(QStringLiteral("w_ResultadoInterconsulta"));
    if (d_->TabInterconsultas) {
        // The cast is unchecked, so the tab's layout has to be a QVBoxLayout. The stretch of 1
        // shares the free height between the grid and the two texts.
        auto* l = static_cast<QVBoxLayout*>(d_->TabInterconsultas->layout());
        l->addWidget(escolha);
        l->addWidget(d_->DBGridInterconsulta, 1);
        l->addWidget(new QLabel(QStringLiteral("Justificativa para a Solicitação"), pagina));
        l->addWidget(d_->w_Justificativa, 1);
        l->addWidget(new QLabel(QStringLiteral("Resultado da Interconsulta"), pagina));
        l->addWidget(d_->w_ResultadoInterconsulta, 1);
    }
    ui::connect(d_->Button1, &QPushButton::clicked, this, [this] { ConcluirInterconsulta(); });
}

// Reloads the list for the current attendance and the chosen radio button. The condition is
// rebuilt whole on every call, so the filters of earlier choices do not pile up.
void TCad_Enfermagem::AbreInterconsultas()
{
    Interconsulta->close();
    QString condicao = QStringLiteral(
        "WHERE E1.CODIGOCPS = :CODIGOCPS AND C.DATASAIDA IS NULL AND ((E2.GRUPOSUS = '03' AND E2.CODIGOAMB = '01010170') "
        "OR (E2.GRUPOSUS = '02' AND E2.CODIGOAMB = '05010032'))");
    if (d_->InterPendentes->isChecked())
        condicao += QStringLiteral(" AND E2.USERCOLETA IS NULL");
    else if (d_->InterAvaliados->isChecked())
        condicao += QStringLiteral(" AND E2.USERCOLETA IS NOT NULL");
    Interconsulta->sql().setLine(WS_UNIDADE::LinhaCondicao, condicao);
    Interconsulta->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
    Interconsulta->open();
}

// Concludes the selected request, or just shows the specialist's notes if it is already concluded.
// The path for a pending one is: copy the row, make its patient current, start the note, charge if
// the insurer calls for it, write the answer, then confirm the note. A failure from the charge
// onwards undoes the work and is passed on.
void TCad_Enfermagem::ConcluirInterconsulta()
{
    db::DataSet& i = *Interconsulta;
    if (!i.active() || i.isEmpty() || i.field(QStringLiteral("CODIGOCPS")).asInteger() <= 0)
        return;
    // The row is copied into locals first, because the cancel and the reloading further down take
    // the dataset away from these values.
    const int sequencia = i.field(QStringLiteral("SEQUENCIA")).asInteger();
    const int pedido = i.field(QStringLiteral("A_NOTAMED")).asInteger();
    const int codigocps = i.field(QStringLiteral("CODIGOCPS")).asInteger();
    const QString codigopac = i.field(QStringLiteral("CODIGOPAC")).asString();
    const QString nome = i.field(QStringLiteral("NOMEPACIENTE")).asString();
    const bool concluida = !i.field(QStringLiteral("USERCOLETA")).isNull();
    // The answer is read from the widget in two forms: the RTF goes to EXAMES1, and the plain text
    // goes to the note and the clipboard. Both must be taken before i.cancel(), which drops
    // unsaved typing.
    const QByteArray resposta = d_->w_ResultadoInterconsulta->rtf();
    const QString texto = d_->w_ResultadoInterconsulta->toPlainText();
    if (!concluida && !ui::Dialogs::ask(QStringLiteral("Deseja efetuar a evolução do especialista?")))
        return;

    // The requesting attendance becomes the current one.
    JanelaPrincipal().MostraNomePaciente(nome + QStringLiteral(", Atendimento:") + QString::number(codigocps));
    JanelaPrincipal().FixaPacienteAtual(codigocps);
    dados_.FixaPaciente(codigopac);
    JanelaPrincipal().MostraFotoPaciente();
    // An answered request is not written again: no question was asked, and the method ends after
    // filtering the notes to the specialist's.
    if (concluida) {
        ConfirmarClick();
        if (d_->CheckBox18)
            d_->CheckBox18->setChecked(false);
        FiltraEvolucao(QStringLiteral("2"), QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='2'))"));
        return;
    }
    // The answer typed in the box may have put the list in edit. That edit is dropped, since the
    // statements below do the saving from the copies.
    if (i.state() != db::State::Browse)
        i.cancel();
    // CPS1 has to stand on this attendance, because the CONVENIO that decides the charge is read
    // from its current row.
    dados_.PosicionaNaChave(*dados_.CPS1, codigocps);
    d_->PageControl1->setCurrentWidget(d_->TabMedica);
    d_->PageControl2->setCurrentWidget(d_->TabMedEspecialista);
    if (d_->CheckBox18)
        d_->CheckBox18->setChecked(false);
    FiltraEvolucao(QStringLiteral("2"), QStringLiteral("AND ((TIPOMED IS NULL) OR (TIPOMED='2'))"));

    // The specialist's note is started first: a refusal of its rules stops here, with
    // nothing written.
    IncluirClick();
    if (Evolucao->state() != db::State::Insert)
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet& cps2 = *dados_.CPS2;
    db::Transaction* t = Evolucao->transaction();
    QVariant cobranca;
    // Set after LancaItemContaEnf returns, so a charge that fails halfway is not taken for one
    // that exists.
    bool cobrou = false;
    try {
        const int familia = db::scalar(*Evolucao->database(),
                                       QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                                       {{"C", cps1.field(QStringLiteral("CONVENIO")).asInteger()}}, t)
                                .toInt();
        // Just this group leads to a charge; for other insurers cobrou stays false, and so neither
        // the removal in the handler nor the final message applies.
        if (familia == 10) {
            const QString medico = dados_.medicoatualsistema;
            const QVariant especialidade = db::scalar(
                *Evolucao->database(), QStringLiteral("SELECT ESPECIAL FROM MEDICOS WHERE A_MEDICOS = :M"),
                {{"M", medico.toInt()}}, t);
            // The returned value is kept as the key of the new account item; the handler uses it
            // as INDICE to delete that item.
            cobranca = LancaItemContaEnf(cps2, {codigocps, QStringLiteral("03"), QStringLiteral("01010170"),
                                                QDate::currentDate(), HoraDoDiaConta(QTime::currentTime()),
                                                medico.toInt(), especialidade, false});
            cobrou = true;
        }
        // RESULTADO belongs to the whole order in EXAMES1, hence A_NOTAMED, while the date and
        // user below mark the single item in EXAMES2 by SEQUENCIA.
        db::exec(*Evolucao->database(), QStringLiteral("UPDATE EXAMES1 SET RESULTADO = :R WHERE A_NOTAMED = :N"),
                 {{"R", resposta}, {"N", pedido}}, t);
        db::exec(*Evolucao->database(),
                 QStringLiteral("UPDATE EXAMES2 SET DATACOLETA = :D, USERCOLETA = :U WHERE SEQUENCIA = :S"),
                 {{"D", QDateTime::currentDateTime()}, {"U", dados_.UsuarioLogado()}, {"S", sequencia}}, t);
        Evolucao->field(QStringLiteral("CONTEUDO")).setValue(QStringLiteral("Avaliação: ") + texto);
        ConfirmarClick();
        // A note still not in Browse was not saved. Throwing here sends that case through the same
        // undoing as a database error.
        if (Evolucao->state() != db::State::Browse)
            throw db::Abort();
    } catch (...) {
        // Nothing of the conclusion stays: the request is still pending and uncharged.
        if (cps2.state() == db::State::Insert || cps2.state() == db::State::Edit)
            cps2.cancel();
        // Open edits are cancelled before the rollback, so neither dataset keeps a half-made
        // record that a later post could send.
        if (Evolucao->state() == db::State::Insert || Evolucao->state() == db::State::Edit)
            Evolucao->cancel();
        t->rollbackWork();
        // The rollback takes back uncommitted work only, so the charge is also deleted by its key,
        // with a commit of its own. If the row is already gone, the DELETE matches nothing.
        if (cobrou && !cobranca.isNull()) {
            db::exec(*Evolucao->database(), QStringLiteral("DELETE FROM CPS2 WHERE INDICE = :I"), {{"I", cobranca}}, t);
            t->commitWork();
            if (cps2.active())
                cps2.refresh();
        }
        AbreInterconsultas();
        throw;
    }
    // The whole answer goes to the clipboard, for the note of another system.
    QApplication::clipboard()->setText(texto);
    // The request now has a USERCOLETA, so it leaves "Pendentes" and shows under "Já Avaliados".
    AbreInterconsultas();
    if (cobrou)
        ui::Dialogs::information(QStringLiteral("Cobrança Efetuada com sucesso!"));
}
