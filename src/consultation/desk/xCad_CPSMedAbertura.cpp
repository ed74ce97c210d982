// Opening the attendance of an appointment: finding it by the link both records carry,
// creating it when the reception has not, and the arrival at the office on the double
// click, with the consultation item of the installations that bill it from the desk.
#include <QDateTime>
#include <QLineEdit>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xLancaItemConta.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

int TCad_CPSMed::LocalizaCPSMarcacao()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || marc.isEmpty())
        return 0;
    const QVariant numero = marc.field(QStringLiteral("NUMERO")).value();
    const QVariant paciente = marc.field(QStringLiteral("CODIGOPAC")).value();
    const QVariant codigo = db::scalar(*dados_.conexoes().Fatura,
                                       QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE CODIGOPAC = :CODIGOPAC "
                                                      "AND MARCACAO = :MARCACAO ORDER BY CODIGOCPS"),
                                       {{QStringLiteral("CODIGOPAC"), paciente}, {QStringLiteral("MARCACAO"), numero}},
                                       dados_.conexoes().TransFatura);
    if (codigo.isNull())
        return 0;
    dados_.PosicionaNaChave(*dados_.CPS1, codigo);
    return codigo.toInt();
}

// What the appointment and the parameters hold decides the path: without a patient it just reopens
// CPSAMEV; with AtendMedicoSpd at "S" it lists the patient's attendances and inserts nothing;
// otherwise it takes the linked attendance or creates one. The detail datasets close first, so
// they do not stay open on the previous attendance.
void TCad_CPSMed::AbreAtendimentoMarcacao()
{
    for (db::DataSet* ds : {dados_.CPS6, dados_.CPS2, dados_.CPS3, dados_.CPS7, d_->CPSAMEV, d_->CPSOBS})
        ds->close();
    if (const auto& fecha = Ganchos_CPSMed().FechaAtendimentoAnterior)
        fecha(*this);
    db::DataSet& cps1 = *dados_.CPS1;
    // Pending changes are dropped here, whereas iniciaDaAgenda posts them. A caller that wants
    // them kept has to post before calling.
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.cancel();

    db::DataSet& marc = *dados_.Marcacao;
    const int paciente = marc.active() && !marc.isEmpty() ? marc.field(QStringLiteral("CODIGOPAC")).asInteger() : 0;
    if (paciente == 0) {
        reabreCPSAMEV(ProfissionalDaMesa());
        return;
    }
    if (ValorParametro("AtendMedicoSpd") == QLatin1String("S")) {
        cps1.close();
        // The dataset is closed before its condition line is replaced, and the parameter is set
        // after the line that names it.
        cps1.sql().setLine(4, QStringLiteral("WHERE CPS1.CODIGOPAC = :CODIGOPAC"));
        cps1.param(QStringLiteral("CODIGOPAC")).setValue(paciente);
        cps1.open();
        if (cps1.isEmpty()) {
            ui::Dialogs::warning(QStringLiteral("Paciente não possui ainda nenhum atendimento"));
            d_->PageControl5->setCurrentWidget(d_->TabSheet13);
        }
        reabreCPSAMEV(ProfissionalDaMesa());
        return;
    }
    if (LocalizaCPSMarcacao() != 0)
        return;

    const QVariant numero = marc.field(QStringLiteral("NUMERO")).value();
    // The search above found no attendance of this patient under the number, so a record still
    // carrying it is not this patient's. Clearing it leaves the number to the record inserted
    // below.
    dados_.ExecutaSQL(QStringLiteral("UPDATE CPS1 SET MARCACAO = NULL WHERE MARCACAO = :NUMERO"),
                      {{QStringLiteral("NUMERO"), numero}});
    if (!cps1.active())
        cps1.open();
    cps1.append();
    cps1.field(QStringLiteral("MARCACAO")).setValue(numero);
    cps1.field(QStringLiteral("CONVENIO")).setValue(marc.field(QStringLiteral("CONVENIO")).value());
    cps1.field(QStringLiteral("CODIGOPAC")).setValue(paciente);
    // itemConsulta launches a missing item only when CODIGOPLA is 2, so an attendance created here
    // gets none while it stays at 1.
    cps1.field(QStringLiteral("CODIGOPLA")).setValue(1);
    cps1.field(QStringLiteral("MEDRESP")).setValue(marc.field(QStringLiteral("A_MEDICOS")).value());
    cps1.field(QStringLiteral("PRINCIPAL")).setValue(marc.field(QStringLiteral("CODIGOAMB")).value());
    // A value already present after the append is kept. The fallback is read from the row Medicos
    // stands on, so that dataset has to be positioned beforehand.
    if (cps1.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty() && dados_.Medicos->active() &&
        !dados_.Medicos->isEmpty())
        cps1.field(QStringLiteral("ESPECIALIDADE")).setValue(dados_.Medicos->field(QStringLiteral("ESPECIAL")).value());
    cps1.post();
    // The key this insert produced: a search by patient, date, procedure and professional
    // could find another attendance written meanwhile by another workstation.
    const QVariant chave = cps1.returnedValues().value(QStringLiteral("CODIGOCPS"));
    const QString tempo = ValorParametro("TempoAtend").trimmed();
    if (!tempo.isEmpty()) {
        d_->w_TempoAtend->setText(tempo);
        d_->TimerTempoAtend->start();
    }
    // Without a returned key there is nothing to link or to look for, and CPS1 stays where the
    // post left it.
    if (!chave.isNull()) {
        // The appointment points to its attendance too, so both links hold.
        dados_.ExecutaSQL(QStringLiteral("UPDATE MARCACAO SET CODIGOCPS = :CODIGOCPS WHERE NUMERO = :NUMERO"),
                          {{QStringLiteral("CODIGOCPS"), chave}, {QStringLiteral("NUMERO"), numero}});
        // The update went straight to the database; the refresh brings CODIGOCPS into the open
        // row, where DBGrid1DblClick reads it.
        marc.refresh();
        dados_.PosicionaNaChave(cps1, chave);
    }
    reabreCPSAMEV(ProfissionalDaMesa());
}

void TCad_CPSMed::w_CPSClick()
{
    AbreAtendimentoMarcacao();
}

// Needs CPS1 standing on an attendance. It works with two codes: the desk's professional becomes
// MEDRESP of the attendance, while medicoatualsistema goes on the consultation item.
void TCad_CPSMed::itemConsulta()
{
    db::DataSet& cps1 = *dados_.CPS1;
    const int medico = dados_.medicoatualsistema.toInt();
    const int codigoMesa = ProfissionalDaMesa();
    // Null is tested apart, so an empty MEDRESP enters the block whatever number asInteger gives
    // for it.
    if (cps1.field(QStringLiteral("MEDRESP")).asInteger() != codigoMesa ||
        cps1.field(QStringLiteral("MEDRESP")).isNull()) {
        if (codigoMesa <= 0) {
            ui::Dialogs::error(QStringLiteral("E-3108 -> Erro na modificação do profissional"));
            // The abort is not caught in DBGrid1DblClick either, so the double click ends here,
            // before the appointment's status changes.
            throw db::Abort();
        }
        cps1.edit();
        cps1.field(QStringLiteral("MEDRESP")).setValue(codigoMesa);
        cps1.post();
    }
    db::DataSet& itens = *dados_.CPS2;
    // Reopening reads the items afresh, so the search below does not miss one written since the
    // last opening.
    itens.close();
    itens.open();
    if (ValorParametro("PerfilSemItemConsultaSUS") == QLatin1String("S"))
        return;
    if (!dados_.Convenio->active() || dados_.Convenio->isEmpty() ||
        dados_.Convenio->field(QStringLiteral("FROMCONVENIO")).asString().trimmed() != QLatin1String("10"))
        return;
    QString codigo = ValorParametro("CodigoConsultaMed").trimmed();
    if (codigo.isEmpty())
        codigo = ValorParametro("PerfilConsultaUrgenciaSUS") == QLatin1String("S") ? QStringLiteral("0301060029")
                                                                         : QStringLiteral("0301060096");
    // The ten digits are split as the items store them: "0301060096" gives group "03" and code
    // "01060096". A configured CodigoConsultaMed has to follow the same layout to match.
    const QString grupo = codigo.left(2);
    const QString amb = codigo.mid(2, 8);
    bool achou = false;
    for (itens.first(); !itens.eof(); itens.next()) {
        if (itens.field(QStringLiteral("GRUPOSUS")).asString().trimmed() != grupo ||
            itens.field(QStringLiteral("CODIGOAMB")).asString().trimmed() != amb)
            continue;
        achou = true;
        // An existing item is corrected rather than launched twice, and it is written only if the
        // professional differs. The loop stops at the first match.
        if (itens.field(QStringLiteral("A_MEDICOS")).asInteger() != medico) {
            itens.edit();
            itens.field(QStringLiteral("A_MEDICOS")).setValue(medico);
            itens.post();
        }
        break;
    }
    if (achou || cps1.field(QStringLiteral("CODIGOPLA")).asInteger() != 2)
        return;
    LancaItemConta(dados_, grupo, amb, medico, true);
}

// An appointment with CODIGOCPS goes through the whole arrival: position, start mark, item,
// evolution sheet, status and page. One without it skips to the choice of page at the end.
void TCad_CPSMed::DBGrid1DblClick()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || marc.isEmpty())
        return;
    db::DataSet& cps1 = *dados_.CPS1;
    if (!marc.field(QStringLiteral("CODIGOCPS")).isNull()) {
        db::DataSet& pesquisa = *dados_.PesquisaMed;
        if (!pesquisa.active())
            pesquisa.open();
        pesquisa.first();
        // OFTALMO is read from this row further down, so the cursor has to be on the professional
        // in medicoatualsistema first.
        if (pesquisa.field(QStringLiteral("A_MEDICOS")).asString() != dados_.medicoatualsistema)
            pesquisa.locate(QStringLiteral("A_MEDICOS"), dados_.medicoatualsistema.toInt());

        // CPS1 can be empty after this, which is why the steps that touch the attendance test
        // isEmpty again.
        dados_.PosicionaNaChave(cps1, marc.field(QStringLiteral("CODIGOCPS")).value());
        if (!cps1.isEmpty())
            MarcaInicioMedico();
        if (!cps1.isEmpty() && d_->xClassificacaoRisco == QLatin1String("S") && dados_.medicoatualsistema != QLatin1String("0") &&
            !dados_.medicoatualsistema.isEmpty())
            itemConsulta();

        const int paciente = marc.field(QStringLiteral("CODIGOPAC")).asInteger();
        garanteFolhaEvolucao(paciente, ProfissionalDaMesa());
        // The patient codes have to agree before anything is written, so a link to another
        // patient's attendance does not change the appointment.
        if (!cps1.isEmpty() && paciente == cps1.field(QStringLiteral("CODIGOPAC")).asInteger()) {
            const db::Field& status = marc.field(QStringLiteral("STATUS"));
            // Only null or 2 moves to 3. A row at 4, which DataSourceDataChange treats as
            // attended, keeps its status when it is opened again.
            if (status.isNull() || status.asInteger() == 2) {
                marc.edit();
                marc.field(QStringLiteral("STATUS")).setValue(3);
                // The first arrival time is kept on later passes. 30 December 1899 is day zero of
                // the Delphi date count, so the value carries just the time of day.
                if (marc.field(QStringLiteral("HORA1")).isNull())
                    marc.field(QStringLiteral("HORA1")).setValue(QDateTime(QDate(1899, 12, 30), QTime::currentTime()));
                marc.post();
                if (cps1.field(QStringLiteral("MARCACAO")).value() != marc.field(QStringLiteral("NUMERO")).value()) {
                    cps1.edit();
                    cps1.field(QStringLiteral("MARCACAO")).setValue(marc.field(QStringLiteral("NUMERO")).value());
                    cps1.post();
                }
            }
        }
        d_->PageControl5->setCurrentWidget(d_->TabSheet12);
        MostraPaginaRegistro(d_->Tela3);
        const bool oftalmo = BuscaParametroUsuario(QStringLiteral("oftalmoUsuario"), QStringLiteral("S")) == QLatin1String("S") ||
                             (pesquisa.active() && pesquisa.field(QStringLiteral("OFTALMO")).asString() == QLatin1String("S"));
        if (oftalmo) {
            MostraPaginaRegistro(d_->telaultimosatend);
        } else if (IniUser && IniUser->readString(QStringLiteral("atendmedico"), QStringLiteral("mostrartelaemergencia"))
                                  .toUpper() == QLatin1String("NAO")) {
            escondePagina(d_->Tela3);
            MostraPaginaRegistro(d_->TabAnamnese);
            // The patient's text is only a starting point: it is copied when the sheet's field is
            // empty, so what was already written there stays. FixaPaciente comes before
            // dados_.Paciente is read.
            if (d_->CPSAMEV->active() && !d_->CPSAMEV->isEmpty() && d_->CPSAMEV->field(QStringLiteral("ANAMENESE")).asString().isEmpty()) {
                dados_.FixaPaciente(QString::number(paciente));
                d_->CPSAMEV->edit();
                d_->CPSAMEV->field(QStringLiteral("ANAMENESE")).setValue(dados_.Paciente->field(QStringLiteral("ANAMNESE")).value());
                d_->CPSAMEV->post();
            }
        }
    }
    // This runs for both kinds of appointment and after the pages shown above, so its choice comes
    // last. A visible tsObstetra goes before the IrParaAbaF11 setting.
    if (ExistePagina(d_->tsObstetra) && d_->PageControl1->isTabVisible(d_->PageControl1->indexOf(d_->tsObstetra)))
        MostraPaginaRegistro(d_->tsObstetra);
    else if (BuscaParametroUsuario(QStringLiteral("IrParaAbaF11"), QStringLiteral("S")) == QLatin1String("S"))
        MostraPaginaRegistro(d_->telaultimosatend);
}

void TCad_CPSMed::Action1Execute()
{
    iniciaPeloAtalho(true);
}

void TCad_CPSMed::Action2Execute()
{
    iniciaPeloAtalho(false);
}

// Returns true only after IniciaAtendimento has run, so callers can use the result to decide
// whether to go on.
bool TCad_CPSMed::iniciaDaAgenda()
{
    db::DataSet& marc = *dados_.Marcacao;
    if (!marc.active() || marc.isEmpty() || marc.field(QStringLiteral("CODIGOPAC")).asInteger() == 0) {
        ui::Dialogs::information(QStringLiteral("Selecione Primeiro um Paciente na Agenda"));
        return false;
    }
    db::DataSet& cps1 = *dados_.CPS1;
    if (cps1.state() == db::State::Edit || cps1.state() == db::State::Insert)
        cps1.post();
    IniciaAtendimento();
    d_->PageControl5->setCurrentWidget(d_->TabSheet12);
    return true;
}

void TCad_CPSMed::Action4Execute()
{
    if (iniciaDaAgenda())
        d_->BotaoConcluirAtendimento->click();
}

// Shows the page first, then hands over to the KitProcedimento hook if one is registered; without
// it, the desk's own handler for exams or consumption runs.
void TCad_CPSMed::iniciaPeloAtalho(bool exames)
{
    if (!iniciaDaAgenda())
        return;
    MostraPaginaRegistro(exames ? d_->AbaExames : d_->TelaConsumo);
    if (const auto& kit = Ganchos_CPSMed().KitProcedimento)
        kit(*this, exames);
    else if (exames)
        PacoteExameClick();
    else
        SpeedButton9Click();
}
