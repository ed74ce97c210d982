// An appointment found again by its number (typed or read from the receipt's bar code),
// and the current appointment linked to an existing attendance record.
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/agenda/xRegMarcacao.h"

namespace {

const QString kReassociacao = QStringLiteral("Reassociação de Marcação/CPS");

// The appointment dataset on one appointment only, its number bound.
void abreSoANumero(db::DataSet& m, int numero)
{
    // Swaps the WHERE line of the agenda's query for a search by number. It relies on that clause
    // standing at index 4 of the SQL text, so a line added or removed above it must be matched
    // here. The dataset is closed first, the parameter is bound once the new text names it, and
    // the controls are off meanwhile so that the grid does not follow each step.
    m.disableControls();
    m.close();
    m.sql().setLine(4, QStringLiteral("WHERE MARCACAO.NUMERO = :NUMERO_PROTOCOLO"));
    m.param(QStringLiteral("NUMERO_PROTOCOLO")).setValue(numero);
    m.open();
    m.enableControls();
}

}  // namespace

void TRegMarcacao::montaNumero()
{
    // The lambda drops the checked flag that triggered carries; connected directly, the flag would
    // arrive as doBotao.
    ui::connect(BuscarMarcaoporCdigo1, &QAction::triggered, this, [this] { BuscarMarcaoporCdigo1Click(); });
    ui::connect(SpeedButton23, &QToolButton::clicked, this, [this] { SpeedButton23Click(); });
    ui::connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

void TRegMarcacao::recarregaAgenda()
{
    // With the remembered day made null it differs from the selected one, so w_DataClick does not
    // take the agenda as already loaded when the date has not changed.
    AgendaData = QDate();
    w_DataClick();
}

void TRegMarcacao::SpeedButton23Click()
{
    BuscarMarcaoporCdigo1Click(true);
}

// Looks in the loaded rows first. Otherwise it opens the appointment by number, sets date,
// procedure, unit and doctor from it, reloads the agenda and narrows it to that appointment again.
// The flag only changes the prompt.
void TRegMarcacao::BuscarMarcaoporCdigo1Click(bool doBotao)
{
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(
        doBotao ? QStringLiteral("Passe o leitor ou Digite o número do protocolo de marcação")
                : QStringLiteral("Digite o número do protocolo de marcação"),
        QStringLiteral("Número"), QString());
    const QString texto = resposta.value_or(QString()).trimmed();
    if (texto.isEmpty())
        return;
    bool numero = false;
    // The conversion fails for letters and also for numbers beyond the range of int, such as
    // 3000000000; both are refused.
    const int protocolo = texto.toInt(&numero);
    if (!numero)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("O valor digitado não é um número válido!"));

    db::DataSet& m = *Dados->Marcacao;
    // When the number is already in the grid the cursor just moves there and the filters stay as
    // they are.
    if (m.active() && m.locate(QStringLiteral("NUMERO"), protocolo))
        return;
    abreSoANumero(m, protocolo);
    if (m.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Marcação não encontrada!"));
        // The dataset is narrowed to a number that does not exist, so the agenda is loaded again
        // to bring the day back.
        recarregaAgenda();
        return;
    }
    // Copied out before the filters are touched, because the reload below replaces the row they
    // come from.
    const QDate dia = m.field(QStringLiteral("DATA")).asDateTime().date();
    const QString procedimento = m.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    const int unidade = m.field(QStringLiteral("UNIDADENEGOCIO")).asInteger();
    const int medico = m.field(QStringLiteral("A_MEDICOS")).asInteger();
    w_Data->setSelectedDate(dia);
    if (!procedimento.isEmpty()) {
        // setChecked does not emit clicked, so the handler is called by hand. It runs before the
        // combo box is set, and findData gives -1, meaning no selection, for a code that is not in
        // the list.
        CheckBoxProc->setChecked(true);
        CheckBoxProcClick();
        DBLookupComboBoxProc->setCurrentIndex(DBLookupComboBoxProc->findData(procedimento));
    }
    if (unidade > 0) {
        CheckBoxUnidade->setChecked(true);
        CheckBoxUnidadeClick();
        w_Unidade->setCurrentIndex(w_Unidade->findData(unidade));
    }
    w_Codigo->setText(QString::number(medico));
    // Setting the text does not make the field lose focus, so its exit handler is called directly
    // to take in the doctor.
    w_CodigoExit();
    recarregaAgenda();
    w_Data->setFocus();
    // The grid shows the found appointment alone.
    abreSoANumero(m, protocolo);
    DBGrid1->setFocus();
    // The question about registering is asked only where production by unit is on and the
    // appointment is still there after the second opening.
    if (!ProducaoPorUnidadeAtiva || m.isEmpty())
        return;
    perguntaRegistroDaUnidade();
}

void TRegMarcacao::perguntaRegistroDaUnidade()
{
    db::DataSet& m = *Dados->Marcacao;
    // Puts the patient dataset on the appointment's patient; the birth date, card number and
    // mother's name in the question are read from it.
    Dados->FixaPaciente(m.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& p = *Dados->Paciente;
    QString texto = QStringLiteral("Gostaria de Registrar o Atendimento?\rPaciente: ") + m.field(QStringLiteral("PACIENTE")).asString()
                    + QStringLiteral("\rNasc.: ") + p.field(QStringLiteral("NASC")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral("\rCNS: ") + p.field(QStringLiteral("MATRICULA")).asString() + QStringLiteral("\rMãe: ")
                    + p.field(QStringLiteral("MAE")).asString() + QStringLiteral("\rProcedimento(s): \r")
                    + m.field(QStringLiteral("GRUPOSUS")).asString() + m.field(QStringLiteral("CODIGOAMB")).asString()
                    + QStringLiteral(" - ") + m.field(QStringLiteral("A_NOME1")).asString();
    db::Statement procs(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    procs.setSql(QStringLiteral("SELECT P.PROCEDIEMNTO, S.A_NOME FROM MARCACAO_PROC P "
                                "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.ID_SERVICO) "
                                "WHERE P.ID_MARCACAO = :NUMERO ORDER BY P.ID_MARCACAOPROC"));
    procs.param(QStringLiteral("NUMERO")).setValue(m.field(QStringLiteral("NUMERO")).asInteger());
    procs.execute();
    // Adds one line for each procedure of the appointment. The left join keeps a procedure whose
    // service is not found, with an empty name.
    while (procs.next())
        texto += u'\r' + procs.value(0).toString() + QStringLiteral(" - ") + procs.value(1).toString();
    procs.close();
    if (!ui::Dialogs::ask(texto))
        return;
    // The registration accepts a patient with an identity: a temporary "-" is put in and
    // taken out again whatever the registration did. One column by one statement: the
    // mark neither runs the registry's checks of the rest of the record nor stamps it.
    const qint64 codigopac = m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    const auto identidade = [&p, codigopac](const QVariant& valor) {
        Dados->ExecutaSQL(QStringLiteral("UPDATE PACIENTE SET IDENTIDADE = :IDENTIDADE WHERE CODIGOPAC = :CODIGOPAC"),
                          {{QStringLiteral("IDENTIDADE"), valor}, {QStringLiteral("CODIGOPAC"), codigopac}});
        // Refreshed so that the dataset shows the value just written by SQL, but only in Browse,
        // leaving an edit in progress alone.
        if (p.active() && p.state() == db::State::Browse)
            p.refresh();
    };
    const bool provisoria = p.field(QStringLiteral("IDENTIDADE")).asString().trimmed().isEmpty();
    if (provisoria)
        identidade(QStringLiteral("-"));
    try {
        RegistraroAtendimento1Click();
    } catch (...) {
        // Only the temporary mark is removed; an identity entered during the registration stays.
        // The guard keeps an error in this cleanup from replacing the one that is being passed on.
        if (provisoria && p.field(QStringLiteral("IDENTIDADE")).asString() == QLatin1String("-"))
            ui::guarded([&] { identidade(QVariant()); });
        throw;
    }
    // The registration may have left the patient dataset elsewhere or out of date, so it is
    // positioned again before the mark is looked for.
    Dados->FixaPaciente(m.field(QStringLiteral("CODIGOPAC")).asString());
    if (provisoria && p.field(QStringLiteral("IDENTIDADE")).asString() == QLatin1String("-"))
        identidade(QVariant());
}

void TRegMarcacao::SpeedButton2Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // Created at the first use and kept for later searches.
    if (!ConsultaAPac)
        ConsultaAPac = std::make_unique<TConsultaAPac>(this);
    ConsultaAPac->setWindowTitle(QStringLiteral("Cadastro de CPS"));
    // Reset before each search, because the window is reused and a "1" from an earlier choice
    // would make a cancelled search look accepted.
    ConsultaAPac->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*ConsultaAPac);
    if (ConsultaAPac->Resultado->text() != QLatin1String("1"))
        return;
    const int codigocps = int(ConsultaAPac->CodigoCPSno());
    db::DataSet& cps = *Dados->CPS1;
    Dados->PosicionaNaChave(cps, codigocps);
    if (cps.isEmpty())
        return;
    // The right is asked once and serves twice: it allows a record of another doctor and one
    // already linked. It does not lift the patient check, so a record of another patient is
    // refused to everyone.
    const bool podeReassociar = VerificaAcesso(kReassociacao, 0, 0, 0, QStringLiteral("P"));
    const int numero = m.field(QStringLiteral("NUMERO")).asInteger();
    if (cps.field(QStringLiteral("MEDRESP")).asInteger() != m.field(QStringLiteral("A_MEDICOS")).asInteger() && !podeReassociar)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Médico da marcação está diferente do Profissional da Conta!"));
    if (cps.field(QStringLiteral("CODIGOPAC")).asLargeInt() != m.field(QStringLiteral("CODIGOPAC")).asLargeInt())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("C.P.S. inconsistente. Paciente Diferente"));
    const auto associa = [&cps, numero] {
        if (cps.state() == db::State::Browse)
            cps.edit();
        cps.field(QStringLiteral("MARCACAO")).setValue(numero);
        cps.post();
    };
    const int ligada = cps.field(QStringLiteral("MARCACAO")).asInteger();
    // A record already linked to this same appointment also comes this way, since only a number
    // above 0 is tested, not which one.
    if (ligada > 0) {
        if (podeReassociar) {
            ui::Dialogs::information(QStringLiteral("A marcação será  Associada a outra CPS(Atendimento! )"));
            associa();
            return;
        }
        const QVariantMap outra = agenda::Linha(
            *Dados,
            QStringLiteral("SELECT M.A_MEDICOS, MD.A_NOME AS NOMEMEDICO, M.CODIGOPAC, M.PACIENTE, M.DATA, M.HORA "
                           "FROM MARCACAO M LEFT JOIN MEDICOS MD ON (MD.A_MEDICOS = M.A_MEDICOS) WHERE M.NUMERO = :NUMERO"),
            {{QStringLiteral("NUMERO"), ligada}});
        // A column missing from the row gives an empty text, so the message can still be built
        // when the doctor's name is not found.
        const auto valor = [&outra](const char* coluna) { return outra.value(QString::fromLatin1(coluna)).toString(); };
        ui::Dialogs::refuse(
            ui::Information,
            QStringLiteral("CPS nº: ") + QString::number(codigocps) + QStringLiteral(" já associado a uma marcação nº: ")
                + QString::number(ligada) + u'\r' + QStringLiteral("Profissional:") + valor("A_MEDICOS")
                + QStringLiteral("- ") + valor("NOMEMEDICO") + u'\r' + QStringLiteral("Paciente:") + valor("CODIGOPAC")
                + QStringLiteral("- ") + valor("PACIENTE") + u'\r' + QStringLiteral("Data:")
                + outra.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")) + u'\r'
                + QStringLiteral("Horario:") + outra.value(QStringLiteral("HORA")).toTime().toString(QStringLiteral("hh:mm"))
                + u'\r' + QStringLiteral("Impossível reassociar"));
    }
    associa();
    recarregaAgenda();
}
