// The end of an attendance on the desk: its checks, the conclusion of the attendance and
// of its appointment, the end time, the automatic discharge, the follow-up justification
// and the record's signature; and the way back (unprotect, put back, pause from the list).
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xInfoANS.h"
#include "consultation/xConclusaoAtendimento.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "data/xServicoAssinatura.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

using Libera = TRegrasAtendimento::LiberaEdicao;
using Liberacao = TRegrasAtendimento::Liberacao;

// The open test comes first so that isEmpty is asked only of an open set. Nearly every step of the
// conclusion leans on this before reading a field.
bool linha(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// A null pointer or a row that is not in edit is passed over, so the caller can list its sets
// without testing each one.
void gravaSeEditando(db::DataSet* ds)
{
    if (ds && editando(*ds))
        ds->post();
}

// The trimmed plain text of a record text, as the record sheet shows it.
QString textoDe(const db::Field& campo)
{
    // The stored rich text is reduced to its plain words before trimming. A field that holds only
    // formatting or blanks therefore counts as empty, which the discharge report check relies on.
    if (campo.isNull())
        return {};
    return richtext::plainTextOfRtf(ui::DBRichEdit::storedValue(campo)).trimmed();
}

bool centavoOuMais(db::DataSet* ds, const char* campo)
{
    // A missing set, a closed or empty one, an unknown field and a null all count as no amount.
    // Only the current row is read, nothing is summed: 0,00 gives false and 0,01 gives true.
    if (!ds || !linha(*ds))
        return false;
    const db::Field* f = ds->findField(QString::fromLatin1(campo));
    return f && !f->isNull() && f->asCurrency() >= util::Currency::parse(QStringLiteral("0,01"));
}

// One write of the attendance with the before-edit rule lifted as the step requires.
template <class F>
void escreve(db::DataSet& cps1, Liberacao liberacao, F&& atribui)
{
    // The object lifts the rule for as long as it lives, so it must stand before edit() and last
    // until after post(). If the row was already in edit, its pending values are saved together
    // with the new ones.
    Libera libera(liberacao);
    if (!editando(cps1))
        cps1.edit();
    atribui();
    cps1.post();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::criaConclusao()
{
    // Read once per desk: an absent parameter requires the diagnosis.
    d_->xExigeCIDAtendimentoProf = ValorParametro("ExigeCIDAtendimentoProf");
    ui::connect(d_->BotaoConcluirAtendimento, &QPushButton::clicked, this, &TCad_CPSMed::BotaoConcluirAtendimentoClick);
    ui::connect(d_->BotaoDesproteger, &QPushButton::clicked, this, &TCad_CPSMed::BotaoDesprotegerClick);
    // Both entries are appended to the agenda's own popup, so they act on the appointment selected
    // there, unlike the two buttons above, which act on the attendance.
    d_->ColocarPronturioemAtendimentoNovamente1 = d_->PopupAgenda->addAction(QStringLiteral("&Desproteger Prontuário"));
    d_->ColocarPronturioemAtendimentoNovamente1->setObjectName(QStringLiteral("ColocarPronturioemAtendimentoNovamente1"));
    d_->ColocaroAtendimentoemPausa1 = d_->PopupAgenda->addAction(QStringLiteral("Colocar o &Atendimento em Pausa"));
    d_->ColocaroAtendimentoemPausa1->setObjectName(QStringLiteral("ColocaroAtendimentoemPausa1"));
    ui::connect(d_->ColocarPronturioemAtendimentoNovamente1, &QAction::triggered, this,
                &TCad_CPSMed::ColocarPronturioemAtendimentoNovamente1Click);
    ui::connect(d_->ColocaroAtendimentoemPausa1, &QAction::triggered, this, &TCad_CPSMed::ColocaroAtendimentoemPausa1Click);
}

// The checks run before ESTADO is written, and each one that fails returns with the attendance
// still open. Pending edits are posted in step 5, though, so a refusal from step 6 on comes after
// the user's typing has been saved.
void TCad_CPSMed::BotaoConcluirAtendimentoClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!linha(cps1))
        return;
    // 1. The diagnosis, unless the installation lets it go.
    if (d_->xExigeCIDAtendimentoProf != QLatin1String("N") && cps1.field(QStringLiteral("A_CID")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("É necessário o preenchimento do CID\rAntes de concluir o atendimento"));
        d_->w_CID10->setFocus();
        return;
    }
    // 2. Conduct and destination of an open emergency attendance.
    if (ValorParametro("SolicitaAdicConclusao") != QLatin1String("S") &&
        cps1.field(QStringLiteral("CODIGOPLA")).asString().trimmed() == QLatin1String("2") &&
        cps1.field(QStringLiteral("ESTADO")).asInteger() != 4) {
        // Leaving this dialog without accepting ends the conclusion before anything is saved or
        // the timer is touched. An attendance already in state 4 is not asked again.
        if (ui::Modal::exec(TConclusaoAtendimento::Instancia(dados_, this)) != QDialog::Accepted)
            return;
    }
    // 3. From here on the refresh of the lists rests, whatever happens.
    d_->AtualizaTempo->stop();
    struct Religa {
        QTimer* t;
        ~Religa() { t->start(); }
    } religa{d_->AtualizaTempo};
    // The obstetric record on screen keeps what was typed in it.
    if (ExistePagina(d_->tsObstetra) && PaginaRegistro() == d_->tsObstetra) {
        if (const auto& grava = Ganchos_CPSMed().GravaAvaliacaoObstetrica)
            grava(*this);
    }

    // 4. The desk's professional.
    db::DataSet& pesquisa = *dados_.PesquisaMed;
    if (linha(pesquisa)) {
        const int medico = pesquisa.field(QStringLiteral("A_MEDICOS")).asInteger();
        // findData gives -1 for a professional missing from the combo box. The selection then
        // stays as it was, but the code box and MedicoDaMesa still take the new code.
        const int i = d_->w_Medicos->findData(medico);
        if (i >= 0)
            d_->w_Medicos->setCurrentIndex(i);
        d_->w_Codigo->setText(QString::number(medico));
        MedicoDaMesa = medico;
    }
    // 5. Pending work saved.
    gravaSeEditando(d_->RegistroPaciente);
    // Unlike the other sets, an unfinished fee item is dropped and not saved, so it cannot satisfy
    // the consumption check of step 6.
    if (editando(*dados_.CPS2))
        dados_.CPS2->cancel();
    if (editando(cps1)) {
        cps1.post();
        // Read back after the post so that the checks and writes below work on the row as the
        // database now holds it.
        cps1.refresh();
    }
    gravaSeEditando(d_->CPSAMEV);
    gravaSeEditando(d_->CPSImpresso);

    // 6. The consumption of a professional who bills.
    const bool faturista = linha(pesquisa) && pesquisa.field(QStringLiteral("FATURISTA")).asString() == QLatin1String("S");
    // The set has to be open before the emptiness test that follows can say anything about the
    // patient's items.
    if (!dados_.CPS2->active())
        dados_.CPS2->open();
    if (faturista && dados_.CPS2->isEmpty()) {
        ui::Dialogs::information(
            QStringLiteral("É necessário o preenchimento do consumo do paciente\rAntes de concluir o atendimento"));
        // The page is brought up first, so that the grid is on screen when it receives the focus
        // and the user can type the missing item at once.
        MostraPaginaRegistro(d_->TelaConsumo);
        d_->GridProcedimento->setFocus();
        return;
    }
    // Opened for step 9, where centavoOuMais would take a closed set for one without any amount.
    if (!dados_.CPS3->active())
        dados_.CPS3->open();
    // 8. The discharge report.
    if (d_->xMostrarAlta == QLatin1String("S") && linha(pesquisa) &&
        pesquisa.field(QStringLiteral("BRANCO")).asString() != QLatin1String("S") &&
        textoDe(cps1.field(QStringLiteral("REALTORIOALTA"))).isEmpty()) {
        // Reached only for a professional whose BRANCO is not S, with the parameter on and a
        // report without visible text. The row was already posted above, so nothing typed is lost
        // by returning.
        ui::Dialogs::error(
            QStringLiteral("É necessário o preenchimento do campo relatório de alta médica\rAntes de concluir o atendimento"));
        return;
    }
    // 9. The health-agency fields of a billed private attendance.
    if (d_->xansobrigatorio.trimmed().isEmpty() || d_->xansobrigatorio.trimmed() == QLatin1String("0")) {
        // The type comes from the attendance's own insurance row. It is trimmed so that padding
        // does not spoil the comparison with 10 below, the value that exempts the attendance from
        // this check.
        const QString tipoPlano =
            db::scalar(*dados_.conexoes().Fatura,
                       QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                       {{QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value()}},
                       dados_.conexoes().TransFatura)
                .toString()
                .trimmed();
        // One amount of a cent or more is enough, and the tests stop at the first one found. An
        // attendance with no amount in any of the three places passes without the agency fields.
        const bool cobrado = centavoOuMais(dados_.CPS2, "VALOR") || centavoOuMais(dados_.CPS3, "TOTAL") ||
                             centavoOuMais(&cps1, "LIQUIDO");
        if (tipoPlano != QLatin1String("10") && cobrado && !CamposANSCompletos(cps1)) {
            ui::Dialogs::information(
                QStringLiteral("É necessário o preenchimento dos Campos da ANS\rAntes de concluir o atendimento"));
            // The dialog asks the four of them; the conclusion goes on once they are all there.
            if (!PedeCamposANS())
                return;
        }
    }
    // Code and type are copied now because the reloads below can leave the attendance set on
    // another row or on none. The later steps compare with this copy to find their way back.
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    // Writes only if the state is not 4 yet, so calling it after the appointment branch has
    // already concluded the attendance changes nothing.
    auto conclui = [&] {
        if (cps1.field(QStringLiteral("ESTADO")).asInteger() != 4)
            escreve(cps1, Liberacao::Tudo, [&] { cps1.field(QStringLiteral("ESTADO")).setValue(4); });
    };
    // 10. With its appointment.
    const int numero = cps1.field(QStringLiteral("MARCACAO")).asInteger();
    if (numero != 0) {
        db::DataSet& marc = *dados_.Marcacao;
        marc.close();
        // The WHERE clause sits on a fixed line of the appointment query, and this swaps it so
        // that the query brings just one appointment. Anyone who adds or removes a line in that
        // SQL must adjust the index here and in BotaoDesprotegerClick.
        marc.sql().setLine(4, QStringLiteral("WHERE MARCACAO.NUMERO = :NUMERO"));
        marc.param(QStringLiteral("NUMERO")).setValue(numero);
        marc.open();
        if (marc.isEmpty()) {
            ui::Dialogs::warning(QStringLiteral("Marcacao não Encontrado"));
        } else {
            // The attendance is saved before the appointment. If this write is refused, the
            // exception leaves the appointment as it was, and it is not shown as finished with its
            // attendance still open.
            escreve(cps1, Liberacao::Tudo, [&] { cps1.field(QStringLiteral("ESTADO")).setValue(4); });
            marc.edit();
            marc.field(QStringLiteral("STATUS")).setValue(4);
            marc.field(QStringLiteral("HORA2")).setValue(QDateTime::currentDateTime());
            marc.post();
            if (faturista && ValorParametro("NaoPerguntarRemarcarCons") != QLatin1String("S") &&
                ui::Dialogs::ask(QStringLiteral("Deseja remarcar uma consulta?"), ui::Information)) {
                // CheckBox6Click hides the calendar panel while this box is ticked, and rebooking
                // needs the calendar to pick a day.
                d_->CheckBox6->setChecked(false);
                d_->MarcacaoOrigem.reset();
                armaMovimento(Movimento::Remarcar, false);
            }
            // The agenda was narrowed to a single appointment above, so it is loaded again for the
            // professional and the chosen day as its page is shown.
            d_->PageControl5->setCurrentWidget(d_->TabSheet13);
            carregaAgenda(ProfissionalDaMesa(), d_->w_Data->selectedDate(), true, d_->Periodo);
        }
        // This matters when the appointment was not found: after the warning the attendance is
        // concluded all the same. In the other case its state is already 4.
        conclui();
    } else {
        // 11. Without one.
        if (d_->PageControl11->currentWidget() != d_->pagListapaciente)
            ui::Dialogs::warning(QStringLiteral("Atendimento finalizado sem Marcação do Atendimento"));
        if (tipo == 1 || tipo == 2) {
            // The main window goes back to its lists first. The reload further down comes after
            // the post, so that the list of the matching type reads the concluded state.
            JanelaPrincipal().VoltaAsListas();
            if (cps1.field(QStringLiteral("ESTADO")).asInteger() != 4) {
                if (!editando(cps1))
                    cps1.edit();
                cps1.field(QStringLiteral("ESTADO")).setValue(4);
                cps1.post();
            }
            if (tipo == 1)
                JanelaPrincipal().RecarregaConsultorio();
            else
                JanelaPrincipal().RecarregaEmergencia();
        }
    }
    // The steps above may have moved or emptied the attendance set. Without this the end time and
    // the discharge could be written to another patient's row.
    if (!linha(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
        dados_.PosicionaNaChave(cps1, codigocps);
    // 12. The end time.
    if (cps1.field(QStringLiteral("DATAHORAMED2")).isNull())
        escreve(cps1, Liberacao::Tudo,
                [&] { cps1.field(QStringLiteral("DATAHORAMED2")).setValue(QDateTime::currentDateTime()); });
    // 13. The automatic discharge.
    if (((tipo == 1 && ValorParametro("altaeletivo") == QLatin1String("S")) ||
         (tipo == 2 && ValorParametro("altaemergencia") == QLatin1String("S"))) &&
        cps1.field(QStringLiteral("DATASAIDA")).isNull()) {
        escreve(cps1, Liberacao::Tudo, [&] {
            // The clock is read once for both fields, so midnight cannot fall between them. The
            // date is stored at 00:00 and the time on 30/12/1899, the zero day of Delphi dates: a
            // discharge on 10 March at 14:35 becomes 10 March 00:00 and 30/12/1899 14:35.
            const QDateTime agora = QDateTime::currentDateTime();
            cps1.field(QStringLiteral("DATASAIDA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
            cps1.field(QStringLiteral("HORASAIDA")).setValue(QDateTime(QDate(1899, 12, 30), agora.time()));
            cps1.field(QStringLiteral("MOTIVO")).setValue(QStringLiteral("1"));
            cps1.field(QStringLiteral("TIPOALTATISS")).setValue(QStringLiteral("12"));
            cps1.field(QStringLiteral("TIPOSAIDA")).setValue(5);
            // An E already in CONFIA is kept and anything else becomes P. ReabreAtendimento
            // follows the same rule when it takes the discharge back.
            if (cps1.field(QStringLiteral("CONFIA")).asString() != QLatin1String("E"))
                cps1.field(QStringLiteral("CONFIA")).setValue(QStringLiteral("P"));
        });
    }
    // 14. The follow-up consultation's justification.
    if (cps1.field(QStringLiteral("PRENATAL")).asString().trimmed() == QLatin1String("2")) {
        std::optional<QString> resumo =
            ui::Dialogs::inputQuery(QStringLiteral("Breve resumo p/ justificar consulta de seguimento."), QString());
        // Cancelling and confirming a blank text both bring the question back, so the step cannot
        // be skipped. After the loop the value is sure to exist, which is why it can be
        // dereferenced below. It replaces whatever OBSCPS held.
        while (!resumo || resumo->trimmed().isEmpty())
            resumo = ui::Dialogs::inputQuery(QStringLiteral("Breve resumo de justificar consulta de seguimento."), QString());
        escreve(cps1, Liberacao::Tudo, [&] { cps1.field(QStringLiteral("OBSCPS")).setValue(*resumo); });
    }
    if (!dados_.SomenteEletivo)
        carregaAgenda(ProfissionalDaMesa(), d_->w_Data->selectedDate(), true, d_->Periodo);
    // The agenda reload may have moved the set again, and both the gynaecology hook and the
    // signature read the attendance from its current row.
    if (!linha(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
        dados_.PosicionaNaChave(cps1, codigocps);
    // 17. The gynaecology record.
    if (ExistePagina(d_->tsGinecologista)) {
        if (const auto& grava = Ganchos_CPSMed().GravaGinecologia)
            grava(*this, codigocps);
    }
    // 18. The record's signature.
    assinaConclusao();
}

// Describes the current attendance row as it stands, so it must be called with the set on the
// right attendance. Only the patient's name and CPF are fetched separately; if that row is missing
// both stay empty, and assinaConclusao decides whether that is acceptable.
DocumentoAssinatura TCad_CPSMed::DocumentoConclusao()
{
    using WS_UNIDADE::textoDe;
    db::DataSet& cps1 = *dados_.CPS1;
    const QString codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asString();
    const QVariant paciente = cps1.field(QStringLiteral("CODIGOPAC")).value();
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    s.setSql(QStringLiteral("SELECT A_NOME, A_CPF FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"));
    s.param(QStringLiteral("CODIGOPAC")).setValue(paciente);
    s.execute();
    QString nome, cpf;
    if (s.next()) {
        nome = s.value(0).toString();
        // Trimmed so that a CPF made only of blanks counts as missing in the test made before
        // signing.
        cpf = s.value(1).toString().trimmed();
    }
    s.close();
    DocumentoAssinatura d;
    d.tipo = TipoDocumentoAssinatura::Atendimento;
    d.tabela = QStringLiteral("ATENDIMENTO");
    d.chave = codigocps;
    d.profissional = cps1.field(QStringLiteral("MEDRESP")).asString();
    d.data = cps1.field(QStringLiteral("A_DATAFAT")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    d.codicocps = codigocps;
    d.paciente = nome;
    // The six texts go in as plain words, each behind its label, and an empty one keeps its label:
    // a complaint alone starts as Queixa:dor, Exames:, and so on. Labels and order are part of the
    // text handed over for signature, so changing them changes what is signed.
    d.texto = QStringLiteral("Queixa:") + textoDe(cps1.field(QStringLiteral("ATENDIMENTO"))) + QStringLiteral(", Exames:") +
              textoDe(cps1.field(QStringLiteral("EXAME"))) + QStringLiteral(", Conclusão/Suspeita Diagnóstica:") +
              textoDe(cps1.field(QStringLiteral("DIAGNOSTICO"))) + QStringLiteral(", Tratamento/Conduta Terapeutica:") +
              textoDe(cps1.field(QStringLiteral("TRATAMENTO"))) + QStringLiteral(", Alta Médica:") +
              textoDe(cps1.field(QStringLiteral("REALTORIOALTA"))) +
              QStringLiteral(", Principais Resultados de Provas Diagnosticadas:") +
              textoDe(cps1.field(QStringLiteral("RESULTADO")));
    d.filename = QStringLiteral("ATENDIMENTO MÉDICO");
    d.prontuario = codigocps;
    d.registro = codigocps;
    d.cpfPaciente = cpf;
    d.matriculaPaciente = cps1.field(QStringLiteral("MATRICULA")).asString().trimmed();
    d.membroProntuario = QStringLiteral("medicalRecord");
    d.leiaute = LeiautePacoteAssinatura::Linhas;
    return d;
}

void TCad_CPSMed::assinaConclusao()
{
    using WS_UNIDADE::editando;
    ServicoAssinatura& servico = ServicoDeAssinatura();
    db::DataSet& cps1 = *dados_.CPS1;
    // An installation without the signature service, or without its token function, concludes
    // attendances unsigned and without a message.
    if (!servico.instalado() || !servico.BuscaTokenProntuario)
        return;
    // A filled HASH marks the record as signed, so concluding a second time does not sign it
    // again.
    if (!cps1.field(QStringLiteral("HASH")).asString().trimmed().isEmpty())
        return;
    const QString tokenAssinatura = servico.BuscaTokenProntuario();
    // No usable token, shown by a blank answer or the word Erro, ends the step quietly. By now the
    // conclusion itself is already saved.
    if (tokenAssinatura.trimmed().isEmpty() || tokenAssinatura == QLatin1String("Erro"))
        return;
    const DocumentoAssinatura documento = DocumentoConclusao();
    // One of the two identifications is enough; only when both are empty does the user get the
    // warning and the record stay unsigned.
    if (documento.cpfPaciente.isEmpty() && documento.matriculaPaciente.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Necessário CPF do paciente e ou Matricula do Paciente"));
        return;
    }
    // The flag is up from the post until the service returns. The guard holds a reference to it
    // and lowers it on every way out, exceptions included.
    d_->assinando = true;
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{d_->assinando};
    if (editando(cps1))
        cps1.post();
    // The same test as above, repeated on the row after the post and just before the service is
    // called. This time the user is told why nothing is signed.
    if (!cps1.field(QStringLiteral("HASH")).asString().trimmed().isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Prontuário já foi assinado digitalmente anteriormente"));
        return;
    }
    // Nothing thrown here reaches the caller: an Abort ends silently and any other error is shown.
    // The attendance stays concluded either way, only without its signature.
    try {
        // The client stores and commits a hash the service returns; a refusal it reports
        // itself leaves HASH empty.
        servico.Assina(documento, this);
    } catch (const db::Abort&) {
    } catch (const std::exception& e) {
        ui::Dialogs::information(QStringLiteral("Atenção ocorreu um na consulta - ") + QString::fromUtf8(e.what()));
    }
}

bool TCad_CPSMed::ReabreAtendimento(int codigocps, bool retiraAlta)
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    // The set is moved only if it is not already on this attendance. False is returned only when
    // the attendance cannot be found; a discharge too old to withdraw still gives true.
    if (!linha(cps1) || cps1.field(QStringLiteral("CODIGOCPS")).asInteger() != codigocps)
        dados_.PosicionaNaChave(cps1, codigocps);
    if (!linha(cps1))
        return false;
    // Only the refusal of a concluded attendance is lifted: a billed or date-locked one
    // stays closed with the rule's message.
    Libera libera(Liberacao::Concluido);
    cps1.edit();
    // State and end time go back together, because the conclusion fills the end time only when it
    // is empty and would otherwise keep the old one.
    cps1.field(QStringLiteral("ESTADO")).setValue(3);
    cps1.field(QStringLiteral("DATAHORAMED2")).clear();
    if (retiraAlta && !cps1.field(QStringLiteral("DATASAIDA")).isNull()) {
        const QString p = ValorParametro("limitediasalta").trimmed();
        const int limite = p.isEmpty() ? 60 : p.toInt();
        const QDate saida = cps1.field(QStringLiteral("DATASAIDA")).asDate();
        // With the default of 60 days, a discharge of 1 March can be withdrawn up to 30 April,
        // when today less 60 is exactly 1 March. On 1 May the result is 2 March and it is refused.
        // The attendance is reopened in both cases; only the discharge stays.
        if (QDate::currentDate().addDays(-limite) > saida) {
            ui::Dialogs::error(QStringLiteral("Impossivel Retirar Alta!\rNão é possivel por alta já existia a + de ") +
                               QString::number(limite) + QStringLiteral(" dias!") + QStringLiteral("\r") +
                               QStringLiteral("Parametro associado \"limitediasalta\""));
        } else {
            // The same parameter decides whether the conclusion dialog asks for conduct and
            // destination. Where it does, the old answers are removed along with the discharge.
            if (ValorParametro("SolicitaAdicConclusao") != QLatin1String("S")) {
                cps1.field(QStringLiteral("CONDUTA")).clear();
                cps1.field(QStringLiteral("DESTINOALTA")).clear();
            }
            // The same fields that the automatic discharge fills. With DATASAIDA empty again, the
            // next conclusion can write a new discharge.
            for (const char* c : {"DATASAIDA", "HORASAIDA", "MOTIVO", "TIPOALTATISS", "TIPOSAIDA"})
                cps1.field(QString::fromLatin1(c)).clear();
            if (cps1.field(QStringLiteral("CONFIA")).asString() != QLatin1String("E"))
                cps1.field(QStringLiteral("CONFIA")).clear();
        }
    }
    cps1.post();
    return true;
}

void TCad_CPSMed::BotaoDesprotegerClick()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!DesprotegeAtendimentoAtual())
        return;
    // Zero means an attendance without an appointment, for which only the patient list below has
    // to be read again.
    const int numero = cps1.field(QStringLiteral("MARCACAO")).asInteger();
    if (numero > 0) {
        db::DataSet& marc = *dados_.Marcacao;
        marc.close();
        marc.sql().setLine(4, QStringLiteral("WHERE MARCACAO.NUMERO = :NUMERO"));
        marc.param(QStringLiteral("NUMERO")).setValue(numero);
        marc.open();
        if (!marc.isEmpty()) {
            marc.edit();
            // The appointment goes back to 3, the same number ReabreAtendimento writes in the
            // attendance's ESTADO, so the two keep telling the same story.
            marc.field(QStringLiteral("STATUS")).setValue(3);
            marc.post();
        }
    }
    // Reopened last, after the appointment is saved, so the list reads the new situation.
    d_->ListaPaciente->close();
    d_->ListaPaciente->open();
}

void TCad_CPSMed::ColocarPronturioemAtendimentoNovamente1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!linha(marc))
        return;
    // Only a finished appointment, status 4, has anything to unprotect.
    if (marc.field(QStringLiteral("STATUS")).asInteger() != 4) {
        ui::Dialogs::information(QStringLiteral("O Prontuário se encontra ainda em Aberto\rNão é necessario desproteger o mesmo"));
        return;
    }
    // For an appointment on the 10th, the 10th and the 11th are accepted and from the 12th on the
    // request is refused. Users whose LiberaAcessoTotal is S skip the time limit.
    if (BuscaParametroUsuario(QStringLiteral("LiberaAcessoTotal"), QStringLiteral("S")) != QLatin1String("S") &&
        QDate::currentDate() >= marc.field(QStringLiteral("DATA")).asDate().addDays(2)) {
        ui::Dialogs::error(QStringLiteral("O prazo máximo para modifição do Prontuário\rfoi expirado!"));
        return;
    }
    const int codigocps = marc.field(QStringLiteral("CODIGOCPS")).asInteger();
    // The attendance is reopened first, and the appointment changes only if that worked. An
    // appointment with no attendance code skips this part. The false keeps a discharge already
    // given in place.
    if (codigocps > 0 && !ReabreAtendimento(codigocps, false))
        return;
    marc.edit();
    marc.field(QStringLiteral("STATUS")).setValue(3);
    marc.field(QStringLiteral("HORA2")).clear();
    marc.post();
}

void TCad_CPSMed::ColocaroAtendimentoemPausa1Click()
{
    using namespace WS_UNIDADE;
    db::DataSet& marc = *dados_.Marcacao;
    if (!linha(marc))
        return;
    const db::Field& status = marc.field(QStringLiteral("STATUS"));
    // A null status becomes -1 so that it is not mistaken for 0, which is one of the refused
    // situations.
    const int s = status.isNull() ? -1 : status.asInteger();
    if (s == 0 || s == 1 || s == 2 || s == 4) {
        ui::Dialogs::information(QStringLiteral("O atendimento não esta em andamento\rvocê não pode colocar em pausa"));
        return;
    }
    marc.edit();
    marc.field(QStringLiteral("STATUS")).setValue(6);
    // A paused appointment has not ended, so its end time is emptied along with the change to
    // status 6.
    marc.field(QStringLiteral("HORA2")).clear();
    marc.post();
}
